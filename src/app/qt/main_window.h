#pragma once
// The main window: toolbar, the five tabs, the status bar with its news strip, and the timers of
// the background services. It runs the start-up sequence, keeps the inputs in config.ini and
// lays its controls out when it is resized.
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <array>
#include <future>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/qt/about_window.h"
#include "characters/character_tables.h"
#include "content/articles.h"
#include "content/settings.h"
#include "favourites/qt/favourites_controller.h"
#include "services/qt/background_services.h"

namespace tovi::ui {

class NamingTab;
class ChartTab;
class BirthDateSync;
class ScoreTab;
class CharacterTab;
class ArticlesTab;

// What start-up checks; the program checks everything, tests may run several windows in one
// process and in a folder of their own.
struct StartupOptions {
    bool refuseDebugger = true;  // end quietly when a debugger is attached
    bool singleInstance = true;  // take the per-user instance lock
    std::string directory;       // the program folder; empty means programDirectory()
    // The folder of config.ini, installation.ini and the record store; empty means the program
    // folder (a portable installation). An installation for every user gives each user one.
    std::string settingsDirectory;
    bool startUpdater = true;  // false where the package manager updates the program
    ServiceOptions services;   // the background services' periods and outside programs
    // The caption, when its reading was started elsewhere; the window shows the caption's stem
    // until it ends.
    std::shared_future<std::string> mainTitle;
};

// Sets the skin (china.she in `directory`, a style sheet) on the application; nothing when it is
// absent or unreadable, and nothing when that sheet is already set. Called before the window is
// built, every widget is styled once as it is made instead of again afterwards.
void applySkin(const std::string& directory);

inline constexpr const char* kInstanceName = "Tovi宝宝取名系统";
inline constexpr int kDesignWidth = 780;
inline constexpr int kDesignHeight = 553;
// The toolbar's favourites button, after the seven that open the tabs, About and help.
inline constexpr int kFavouritesButton = 7;
// The smallest window: the input rows keep their design places, the widest of them (the scoring
// tab's) needs the design width, and the result boxes keep a few lines.
inline constexpr int kMinimumWidth = kDesignWidth;
inline constexpr int kMinimumHeight = 400;

// When the four tabs behind the first are built: with the window (tests, and a window that is
// not shown at once), or just after the window's first paint, so that the program shows its
// window sooner; a use of those tabs before then builds them at once.
enum class HiddenTabs { WithWindow, AfterFirstPaint };

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(HiddenTabs hiddenTabs = HiddenTabs::WithWindow);

    // Builds the chart, scoring, character and articles tabs in place of their stand-ins, and
    // gives them their stored settings when the start-up sequence has run; nothing once built.
    void buildHiddenTabs();
    bool hiddenTabsBuilt() const { return chart != nullptr; }

    // The start-up sequence. False when the program must end now (a debugger is attached, or
    // another copy runs and the user has been told so).
    bool initMainWindow(const StartupOptions& options = {});

    void applySettings();
    void onToolbarClick(int position);
    void layoutMainWindow();
    void onSplitterMoved(int position);

    const std::string& directory() const { return directory_; }
    const std::string& settingsDirectory() const { return settingsDirectory_; }
    const MainLayout& currentLayout() const { return layout_; }
    // The About window while it is open (for the fade-in and for tests).
    AboutWindow* aboutWindow() const { return about_; }
    // The favourites window, made on first use.
    FavouritesWindow* favouritesWindow() { return favourites_->window(); }
    // The favourites, opened on first use once initMainWindow knows their folder (a window
    // painted after building opens them just after its first paint).
    FavouritesStore& favourites() { return favourites_->store(); }

    QToolBar* toolbar;
    QTabWidget* tabs;
    QStatusBar* statusBar;
    QLabel* newsSection;
    QWidget* newsPanel;
    QLabel* newsLink;
    QTimer* newsCheckTimer;
    QTimer* newsScrollTimer;
    QTimer* memoryReleaseTimer;
    QTimer* updateCheckTimer;
    NamingTab* naming;
    // The tabs behind the first: nullptr until buildHiddenTabs.
    ChartTab* chart = nullptr;
    ScoreTab* score = nullptr;
    CharacterTab* characters = nullptr;
    ArticlesTab* articles = nullptr;
    // The news ticker, update-check launcher and memory release; made by initMainWindow.
    BackgroundServices* services = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolbar();
    // Shows a favourite's name and birth data on the scoring tab and scores it.
    void showScoreOf(const Favourite& favourite);
    // Connects each stored control that exists and is not connected yet to its settings key.
    void connectSettings();
    // Restores the stored inputs of the tabs built so far and puts one birth date on them.
    void restoreInputs();
    // Shows the caption once `title` is read, and its stem until then.
    void followCaption(std::shared_future<std::string> title);
    // Places every control that follows the window's size; the tabs leave those to it.
    void applyLayout();
    QWidget* settingControl(SettingControl control) const;

    // The built-in tables and articles, read on a thread of their own while the window is built.
    struct BuiltInTexts {
        CharacterTables tables;
        std::array<std::string, kArticleCount> articles;
    };
    std::future<BuiltInTexts> builtInTexts_;
    CharacterTables tables_;
    std::array<std::string, kArticleCount> articleTexts_;
    std::string directory_;
    std::string settingsDirectory_;
    MainLayout layout_ = designLayout();
    QPointer<AboutWindow> about_;
    FavouritesController* favourites_;
    std::vector<SettingControl> connectedControls_;
    BirthDateSync* birthDates_ = nullptr;
    // Waiting for the first paint to build the hidden tabs, open the favourites and, when the
    // window was not given it, read the caption.
    bool firstPaintPending_ = false;
    bool readCaptionAfterPaint_ = false;
    bool started_ = false;     // initMainWindow has restored the inputs
    bool firstStart_ = false;  // there was no config.ini
};

}  // namespace tovi::ui
