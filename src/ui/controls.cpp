#include "ui/controls.h"

#include <QDate>
#include <QPalette>

#include "platform/gbk.h"
#include "ui/font_families.h"

namespace tovi::ui {

QString fromGbk(std::string_view gbk) {
    return QString::fromStdString(utf8FromGbkLenient(gbk));
}

std::string toGbk(const QString& text) {
    return gbkFromUtf8Lenient(text.toStdString(), "?");
}

QString displayText(std::string_view gbk) {
    QString text = fromGbk(gbk);
    // Only the pair is replaced; a lone CR or LF passes through unchanged.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QFont songFont(int pixelSize) {
    static const QStringList families = installedFamily(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")});
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    // A negative width stands for the text's own width, measured once here; a longer text set
    // later does not widen the label.
    if (w < 0) w = l->sizeHint().width();
    l->setGeometry(x, y, w, h);
    return l;
}

QComboBox* dropDown(QWidget* parent, const QString& name, const QStringList& items,
                    int defaultIndex, int x, int y, int w, int h) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // Set after the items: on an empty box the index would be lost, and adding items would then
    // select the first.
    box->setCurrentIndex(defaultIndex);
    box->setMaxVisibleItems(15);
    box->setGeometry(x, y, w, h);
    return box;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                    int h) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setGeometry(x, y, w, h);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                    int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

namespace {

// Returns the type it was given, so sideMarginResultBox needs no cast to reach its own box.
template <typename Box>
Box* setUpResultBox(Box* box, const QString& name, int fontPixels, const QColor& background) {
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(songFont(fontPixels));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, QColor(40, 30, 20));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    // The rule selects by object name, so it relies on the name set above. Type selectors match
    // subclasses too, which covers SideMarginBox.
    box->setStyleSheet(
        QStringLiteral("QPlainTextEdit#%1 { background-color: %2; }").arg(name, background.name()));
    return box;
}

}  // namespace

QPlainTextEdit* resultBox(QWidget* parent, const QString& name, int fontPixels,
                          const QColor& background) {
    return setUpResultBox(new QPlainTextEdit(parent), name, fontPixels, background);
}

SideMarginBox* sideMarginResultBox(QWidget* parent, const QString& name, int fontPixels,
                                   const QColor& background) {
    auto* box = setUpResultBox(new SideMarginBox(parent), name, fontPixels, background);
    // The margins beside the text show the box's own background, the colour of the text's.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    box->setPalette(palette);
    return box;
}

void SideMarginBox::setSideMargin(int pixels) {
    if (pixels == side_) return;
    side_ = pixels;
    setViewportMargins(pixels, 0, pixels, 0);
}

QStringList birthYearItems() {
    // Worked out at each call: in 2025 the list runs from 1980 to 2035, 56 entries.
    return numberItems(1980, QDate::currentDate().year() + 10);
}

QStringList numberItems(int first, int last) {
    QStringList items;
    // Both ends are included; a first number above the last gives an empty list.
    for (int n = first; n <= last; ++n) items << QString::number(n);
    return items;
}

}  // namespace tovi::ui
