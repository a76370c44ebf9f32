#pragma once
// Building blocks shared by the main window's tabs: the program's fonts, its kinds of controls
// with their object names, and the conversions between the core's GBK texts and Qt's strings.
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace tovi::ui {

// GBK -> QString; bytes that form no GBK character become U+FFFD.
QString fromGbk(std::string_view gbk);
// QString -> GBK; a character that GBK lacks becomes "?", as an ANSI conversion would make it.
std::string toGbk(const QString& text);
// A GBK text with CR LF line breaks as the plain text a text box shows.
QString displayText(std::string_view gbk);

// 宋体 at a pixel size.
QFont songFont(int pixelSize);

// The background colours of the result boxes.
inline const QColor kResultYellow(255, 255, 236);
inline const QColor kQueryYellow(254, 254, 239);
inline const QColor kArticleYellow(255, 255, 247);

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = -1, int h = 20);
QComboBox* dropDown(QWidget* parent, const QString& name, const QStringList& items,
                    int defaultIndex, int x, int y, int w, int h = 24);
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                    int h = 24);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int x, int y,
                    int w, int h = 28);
// A read-only multi-line box with a vertical scroll bar, the given 宋体 size and background.
QPlainTextEdit* resultBox(QWidget* parent, const QString& name, int fontPixels,
                          const QColor& background);

// A result box whose text can be narrowed by equal blank margins at the sides only (a plain
// text box's own margin applies above the text as well).
class SideMarginBox : public QPlainTextEdit {
  public:
    explicit SideMarginBox(QWidget* parent) : QPlainTextEdit(parent) {}
    int sideMargin() const { return side_; }
    void setSideMargin(int pixels);

  private:
    int side_ = 0;
};

// resultBox as a SideMarginBox.
SideMarginBox* sideMarginResultBox(QWidget* parent, const QString& name, int fontPixels,
                                   const QColor& background);

// "1980" up to ten years past the current year: the year lists of the naming and scoring tabs.
QStringList birthYearItems();
QStringList numberItems(int first, int last);

}  // namespace tovi::ui
