#include "ui/application.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSpacerItem>
#include <QTranslator>
#include <cstdlib>

#include "ui/application_style.h"
#include "ui/font_families.h"
#ifdef _WIN32
#include <string>

#include "platform/window_tools.h"
#endif

// The icons are compiled into the static user-interface library; this pulls them into every
// program.
static void initIcons() {
    Q_INIT_RESOURCE(icons);
}

namespace tovi::ui {
namespace {

QString& defaultMessageCaption() {
    static QString caption;
    return caption;
}

bool& translationsLoaded() {
    static bool loaded = false;
    return loaded;
}

// Window frames draw the caption in a larger font than the box's text and put their buttons
// beside it; this much room keeps the caption from being cut.
constexpr int kFrameButtonsWidth = 150;
constexpr const char* kFittedProperty = "toviFitted";

// Fits every message box just before it is shown (it sizes itself in its show handler).
class MessageBoxFitter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) fitMessageBox(*box);
        }
        return false;
    }
};

#ifdef _WIN32
// Gives every top-level window, when it is first shown, the class name the other program looks
// for (the toolkit registers window classes of its own names on Windows).
class WindowClassMarker : public QObject {
  public:
    WindowClassMarker(QObject* parent, const char* windowClass)
        : QObject(parent), windowClass_(windowClass) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && !widget->property(kMarkedProperty).toBool()) {
                markWindowClass(WindowHandle(widget->winId()), windowClass_.c_str());
                widget->setProperty(kMarkedProperty, true);
            }
        }
        return false;
    }

  private:
    static constexpr const char* kMarkedProperty = "toviClassMarked";
    std::string windowClass_;
};
#endif

void loadQtTranslations() {
    auto* translator = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder)) {
        QApplication::installTranslator(translator);
        translationsLoaded() = true;
    } else {
        delete translator;
    }
}

}  // namespace

void preferX11Platform() {
#ifndef _WIN32
    if (std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
#endif
}

void setUpApplication(const char* windowClass, const QString& defaultCaption) {
    initIcons();
    static QPointer<QStyle> style;
    if (!style) {
        style = new ApplicationStyle;
        QApplication::setStyle(style);
    }
    QApplication::setApplicationName(QString::fromLatin1(windowClass));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QFont font;
    font.setFamilies(installedFamily({
#ifdef _WIN32
        // The Chinese font of every Chinese Windows.
        QStringLiteral("Microsoft YaHei"),
#endif
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei")}));
    font.setPixelSize(13);
    QApplication::setFont(font);
    if (!translationsLoaded()) loadQtTranslations();
    defaultMessageCaption() = defaultCaption;
    static MessageBoxFitter* fitter = nullptr;
    if (!fitter) {
        fitter = new MessageBoxFitter(qApp);
        qApp->installEventFilter(fitter);
    }
#ifdef _WIN32
    static WindowClassMarker* marker = nullptr;
    if (!marker) {
        marker = new WindowClassMarker(qApp, windowClass);
        qApp->installEventFilter(marker);
    }
#endif
}

std::jthread fillFontDatabase() {
    // The database's functions are thread-safe; asking for the families fills it.
    return std::jthread([] { (void)QFontDatabase::families(); });
}

bool qtTranslationsLoaded() {
    return translationsLoaded();
}

void fitMessageBox(QMessageBox& box) {
    if (box.windowTitle().isEmpty()) box.setWindowTitle(defaultMessageCaption());
    if (box.property(kFittedProperty).toBool()) return;
    box.setProperty(kFittedProperty, true);
    QFont titleFont = box.font();
    titleFont.setPixelSize(titleFont.pixelSize() > 0 ? titleFont.pixelSize() * 3 / 2 : 20);
    titleFont.setBold(true);
    const int width =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kFrameButtonsWidth;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        box.setMinimumWidth(width);
        return;
    }
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace tovi::ui
