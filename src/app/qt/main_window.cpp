#include "app/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <future>
#include <initializer_list>
#include <utility>

#include "app/main_title.h"
#include "app/qt/about_window.h"
#include "app/qt/birth_date_sync.h"
#include "app/qt/help.h"
#include "app/qt/instance_raiser.h"
#include "characters/qt/character_tab.h"
#include "chart/qt/chart_tab.h"
#include "content/qt/articles_tab.h"
#include "favourites/qt/favourites_controller.h"
#include "naming/qt/naming_tab.h"
#include "platform/debugger.h"
#include "platform/gbk.h"
#include "platform/installation.h"
#include "platform/instance_lock.h"
#include "platform/program_directory.h"
#include "scoring/qt/score_tab.h"
#include "ui/controls.h"
#include "ui/svg_icon.h"
#include "ui/window_memory.h"

namespace tovi::ui {
namespace {

constexpr int kToolbarHeight = 33;
constexpr int kStatusBarHeight = 25;

// A timer of the window; the background services give it its period when they start.
QTimer* makeTimer(QObject* parent, const QString& name) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    return timer;
}

// The widget that holds a tab control's pages. A page made as its child is added without being
// moved: a move under the skin's style sheet restyles the whole page, and every drop-down on it
// builds its list then.
QWidget* tabPageParent(QTabWidget* tabs) {
    if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return stack;
    return tabs;
}

// Sets a control's geometry, keeping its bottom edge inside its parent's `maxBottom`.
void place(QWidget* widget, const Rect& r, int maxBottom) {
    const int height = std::clamp(maxBottom - r.top, 0, r.height);
    widget->setGeometry(r.left, r.top, r.width, height);
}

QIcon programIcon() {
    return svgIcon(QStringLiteral(":/icons/app.svg"));
}

}  // namespace

void applySkin(const std::string& directory) {
    QFile skin(QString::fromStdString(fileInDirectory(directory, "china.she")));
    if (!skin.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    const QString sheet = QString::fromUtf8(skin.readAll());
    if (qApp->styleSheet() != sheet) qApp->setStyleSheet(sheet);
}

MainWindow::MainWindow(HiddenTabs hiddenTabs)
    : builtInTexts_(std::async(std::launch::async, [] {
          return BuiltInTexts{loadCharacterTables(), loadArticleTexts()};
      })) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(QStringLiteral("Tovi-宝宝取名系统"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kDesignWidth, kDesignHeight);

    buildToolbar();

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("高级选择夹1"));
    tabs->setDocumentMode(false);
    naming = new NamingTab(tables_, tabPageParent(tabs));
    tabs->addTab(naming, QStringLiteral("宝宝取名"));
    // Empty stand-ins keep the tab bar whole until the tabs themselves are built.
    for (const QString& title : {QStringLiteral("生辰八字"), QStringLiteral("名字评分"),
                                 QStringLiteral("汉字五行"), QStringLiteral("取名知识")}) {
        tabs->addTab(new QWidget(tabPageParent(tabs)), title);
    }
    tabs->setCurrentIndex(0);
    // The chart tab's leap month, minute, unknown hour, birthplace and summer time also serve
    // the naming filter.
    naming->birthChoices = [this] {
        buildHiddenTabs();
        return chart->birthTexts();
    };
    favourites_ = new FavouritesController(tables_, this);
    favourites_->attachNaming(naming);
    connect(favourites_, &FavouritesController::reportWanted, this, &MainWindow::showScoreOf);
    // A click on a proposed name opens its report for the same birth date and hour (the tabs
    // share their calendar choice already).
    connect(naming, &NamingTab::proposalChosen, this,
            [this](const QString& surname, const QString& givenName, const QString& verse,
                   const QString& poem) {
                buildHiddenTabs();
                score->setVerse(givenName, verse, poem);
                score->surname->setText(surname);
                score->givenName->setText(givenName);
                score->year->setCurrentText(naming->year->currentText());
                score->month->setCurrentText(naming->month->currentText());
                score->day->setCurrentText(naming->day->currentText());
                score->hour->setCurrentText(naming->hour->currentText());
                tabs->setCurrentWidget(score);
                score->scoreName();
            });
    // Enter in a one-line input runs its tab's button (the character query tab does so itself).
    for (QLineEdit* edit : naming->findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::returnPressed, naming->start, &QPushButton::click);
    }

    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("状态条_新闻"));
    statusBar->setSizeGripEnabled(false);
    auto* info = new QLabel(QStringLiteral("  系统信息："), statusBar);
    info->setFixedWidth(80);
    statusBar->addWidget(info);
    newsSection = new QLabel(statusBar);
    statusBar->addWidget(newsSection, 1);

    newsPanel = new QWidget(this);
    newsPanel->setObjectName(QStringLiteral("新闻背景画板"));
    newsLink = new QLabel(newsPanel);
    newsLink->setObjectName(QStringLiteral("新闻显示链接框"));
    newsLink->setGeometry(layout_.newsLinkLeft, 0, 0, 19);

    newsCheckTimer = makeTimer(this, QStringLiteral("时钟_定时检查新闻文件"));
    newsScrollTimer = makeTimer(this, QStringLiteral("时钟_新闻滚动时钟"));
    memoryReleaseTimer = makeTimer(this, QStringLiteral("时钟_内存释放"));
    updateCheckTimer = makeTimer(this, QStringLiteral("时钟_升级检测"));
    applyLayout();
    if (hiddenTabs == HiddenTabs::WithWindow) {
        setWindowIcon(programIcon());
        buildHiddenTabs();
    } else {
        firstPaintPending_ = true;
    }
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!firstPaintPending_) return;
    // The window is on screen with its first tab: the rest follows as soon as this paint is done.
    firstPaintPending_ = false;
    if (readCaptionAfterPaint_) {
        readCaptionAfterPaint_ = false;
        followCaption(std::async(std::launch::async, [directory = settingsDirectory_] {
                          return mainTitle(directory);
                      }).share());
    }
    QTimer::singleShot(0, this, [this] {
        // Drawn at every size the window system keeps, the icon would cost the paint as much as
        // a control.
        setWindowIcon(programIcon());
        buildHiddenTabs();
        favourites();
    });
}

void MainWindow::followCaption(std::shared_future<std::string> title) {
    if (title.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        setWindowTitle(fromGbk(title.get()));
        return;
    }
    setWindowTitle(fromGbk(mainTitleStem()));
    auto* poll = new QTimer(this);
    poll->setInterval(5);
    connect(poll, &QTimer::timeout, this, [this, poll, title = std::move(title)] {
        if (title.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        setWindowTitle(fromGbk(title.get()));
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

void MainWindow::buildHiddenTabs() {
    if (hiddenTabsBuilt()) return;
    QWidget* parent = tabPageParent(tabs);
    chart = new ChartTab(parent);
    score = new ScoreTab(tables_, parent);
    characters = new CharacterTab(tables_, parent);
    articles = new ArticlesTab(articleTexts_, parent);
    const int current = tabs->currentIndex();
    int index = 1;
    for (QWidget* page : std::initializer_list<QWidget*>{chart, score, characters, articles}) {
        QWidget* standIn = tabs->widget(index);
        const QString title = tabs->tabText(index);
        tabs->removeTab(index);
        tabs->insertTab(index, page, title);
        delete standIn;
        ++index;
    }
    tabs->setCurrentIndex(current);

    birthDates_ = new BirthDateSync(naming, chart, score, this);
    score->birthChoices = [this] { return chart->birthTexts(); };
    connect(articles->splitter, &SplitterBar::moved, this,
            [this](int left, int) { onSplitterMoved(left); });
    favourites_->attachScoring(score);
    const std::pair<QWidget*, QPushButton*> tabButtons[] = {{chart, chart->query},
                                                            {score, score->start}};
    for (const auto& [page, button] : tabButtons) {
        for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
            connect(edit, &QLineEdit::returnPressed, button, &QPushButton::click);
        }
    }
    applyLayout();
    if (started_) restoreInputs();
}

void MainWindow::buildToolbar() {
    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("工具条1"));
    toolbar->setIconSize(QSize(24, 24));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    struct Button {
        const char16_t* text;
        const char* icon;
    };
    static const Button buttons[] = {
        {u"宝宝取名", "naming"},     {u"生辰八字", "chart"},    {u"名字评分", "score"},
        {u"汉字五行", "characters"}, {u"取名知识", "articles"}, {u"关于我们", "about"},
        {u"使用帮助", "help"},       {u"收藏夹", "favourites"},
    };
    int position = 0;
    for (const Button& b : buttons) {
        QAction* action =
            toolbar->addAction(svgIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(b.icon))),
                               QString::fromUtf16(b.text));
        connect(action, &QAction::triggered, this, [this, position] { onToolbarClick(position); });
        if (position < kFavouritesButton) {
            // The buttons carry their text and show no tooltip (an action's tooltip defaults to
            // it).
            toolbar->widgetForAction(action)->installEventFilter(this);
        }
        ++position;
    }
    // The favourites button comes after the seven and must fit beside them in the narrowest
    // window: it shows its icon, and its name as a tooltip.
    QAction* favourites = toolbar->actions().at(kFavouritesButton);
    favourites->setToolTip(QStringLiteral("收藏夹：收藏的名字、对比、打印和导出"));
    if (auto* b = qobject_cast<QToolButton*>(toolbar->widgetForAction(favourites)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && watched->parent() == toolbar) return true;
    return QWidget::eventFilter(watched, event);
}

bool MainWindow::initMainWindow(const StartupOptions& options) {
    // 1. A program under a debugger ends quietly; a developer can allow it explicitly.
    if (options.refuseDebugger && debuggerAttached() &&
        !qEnvironmentVariableIsSet("TOVI_ALLOW_DEBUGGER")) {
        return false;
    }
    // 2. One copy per user.
    //    The running copy's window comes to the front; this copy says so and ends.
    if (options.singleInstance) {
        const std::string socket = instanceSocketPath(kInstanceName);
        if (acquireInstanceLock(kInstanceName) == InstanceLock::HeldElsewhere) {
            askRunningCopyToRaise(socket);
            QMessageBox box(QMessageBox::NoIcon, QString(),
                            QStringLiteral("已经有一个程序在运行中"), QMessageBox::Ok);
            box.exec();
            return false;
        }
        new InstanceRaiser(socket, this);
    }
    // 3. The program folder, and the folder of the user's settings and record store.
    auto withSeparator = [](std::string dir) {
        if (!dir.empty() && dir.back() != kPathSeparator) dir += kPathSeparator;
        return dir;
    };
    directory_ = withSeparator(options.directory.empty() ? programDirectory() : options.directory);
    settingsDirectory_ =
        options.settingsDirectory.empty() ? directory_ : withSeparator(options.settingsDirectory);
    // 4. The skin: a style sheet beside the program; absent or unreadable means the default look.
    applySkin(directory_);
    // 5. The caption with the installed version. Reading it opens the record store, whose key
    //    derivation takes one processor core for about as long as building the window: a
    //    window painted after building runs it on a second thread from its first paint on and
    //    shows the caption's stem until then; the version joins the caption when the read ends.
    if (options.mainTitle.valid()) {
        followCaption(options.mainTitle);
    } else if (firstPaintPending_) {
        setWindowTitle(fromGbk(mainTitleStem()));
        readCaptionAfterPaint_ = true;
    } else {
        setWindowTitle(fromGbk(mainTitle(settingsDirectory_)));
    }
    // 6-8. The built-in tables, the opening text and the articles.
    if (builtInTexts_.valid()) {
        BuiltInTexts texts = builtInTexts_.get();
        tables_ = std::move(texts.tables);
        articleTexts_ = std::move(texts.articles);
    }
    naming->names->setPlainText(
        displayText(gbk("    古人云：“赐子千金，不如教子一艺；教子一艺，不如赐子好名。”\r\n")));
    // The favourites beside config.ini, unless the first paint is awaited.
    favourites_->setFolder(settingsDirectory_);
    if (!firstPaintPending_) favourites();
    // 9. The stored inputs. The tabs' birth dates follow the chart tab's afterwards; on a first
    // start (no config.ini) they all show today's date.
    firstStart_ = !QFileInfo::exists(QString::fromStdString(configPath(settingsDirectory_)));
    started_ = true;
    restoreInputs();
    // The window's size and place as the user left it, from a file of the user's own; the
    // design size on a first start.
    useWindowMemory(
        QString::fromStdString(fileInDirectory(settingsDirectory_, kWindowMemoryFileName)));
    restoreWindowPlace(this, QStringLiteral("main"));
    followWindowPlace(this, QStringLiteral("main"));

    // 10. The background services, on the timers that start with the window.
    if (services == nullptr) {
        services = new BackgroundServices({newsPanel, newsLink, newsCheckTimer, newsScrollTimer,
                                           memoryReleaseTimer, updateCheckTimer},
                                          settingsDirectory_, options.services, this);
    }
    newsCheckTimer->start();
    memoryReleaseTimer->start();
    if (options.startUpdater) updateCheckTimer->start();
    return true;
}

QWidget* MainWindow::settingControl(SettingControl control) const {
    using C = SettingControl;
    if (!hiddenTabsBuilt()) {
        switch (control) {
            case C::ChartYear:
            case C::ChartMonth:
            case C::ChartDay:
            case C::ChartHour:
            case C::ChartMethod:
            case C::ScoreSurname:
            case C::ScoreGiven:
            case C::ScoreCalendar:
            case C::ScoreYear:
            case C::ScoreMonth:
            case C::ScoreDay:
            case C::ScoreHour:
                return nullptr;
            default:
                break;
        }
    }
    switch (control) {
        case C::Sex:
            return naming->sex;
        case C::NameLength:
            return naming->nameLength;
        case C::Surname:
            return naming->surname;
        case C::Year:
            return naming->year;
        case C::Month:
            return naming->month;
        case C::Day:
            return naming->day;
        case C::Hour:
            return naming->hour;
        case C::ChartYear:
            return chart->year;
        case C::ChartMonth:
            return chart->month;
        case C::ChartDay:
            return chart->day;
        case C::ChartHour:
            return chart->hour;
        case C::ScoreSurname:
            return score->surname;
        case C::ScoreGiven:
            return score->givenName;
        case C::ScoreCalendar:
            return score->calendar;
        case C::ScoreYear:
            return score->year;
        case C::ScoreMonth:
            return score->month;
        case C::ScoreDay:
            return score->day;
        case C::ScoreHour:
            return score->hour;
        case C::Filter:
            return naming->filter;
        case C::MinimumScore:
            return naming->minimumScore;
        case C::ChartMethod:
            return chart->method;
    }
    return nullptr;
}

void MainWindow::connectSettings() {
    for (const SettingKey& key : settingKeys()) {
        const SettingControl control = key.control;
        QWidget* widget = settingControl(control);
        if (widget == nullptr || std::find(connectedControls_.begin(), connectedControls_.end(),
                                           control) != connectedControls_.end()) {
            continue;
        }
        connectedControls_.push_back(control);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            const SettingForm form = key.form;
            connect(box, &QComboBox::currentIndexChanged, this, [this, control, form](int index) {
                saveSetting(settingsDirectory_, control, settingValueForIndex(form, index));
            });
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            connect(edit, &QLineEdit::textChanged, this, [this, control](const QString& text) {
                saveSetting(settingsDirectory_, control, toGbk(text));
            });
        } else if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
            connect(tick, &QCheckBox::toggled, this, [this, control](bool checked) {
                saveSetting(settingsDirectory_, control,
                            settingValueForIndex(SettingForm::Tick, checked ? 1 : 0));
            });
        }
    }
}

void MainWindow::restoreInputs() {
    if (birthDates_ != nullptr) birthDates_->setPaused(true);
    connectSettings();
    applySettings();
    if (!hiddenTabsBuilt()) {
        // Only the naming tab is built: it shows now the date and calendar the other tabs will
        // share (the calendar is stored as the scoring tab's).
        if (firstStart_) showDateOn(naming, QDate::currentDate());
        const std::string stored =
            settingFrom(readConfig(settingsDirectory_), SettingControl::ScoreCalendar);
        const int n = settingIndexFromValue(stored);
        if (!keepsDesignState(SettingControl::ScoreCalendar, stored) && (n == 0 || n == 1))
            naming->calendar->setCurrentIndex(n);
        return;
    }
    // The chart tab's and the naming tab's calendars are not stored: they take the scoring
    // tab's.
    chart->calendar->setCurrentIndex(score->calendar->currentIndex());
    naming->calendar->setCurrentIndex(score->calendar->currentIndex());
    birthDates_->setPaused(false);
    if (firstStart_) {
        birthDates_->showDate(QDate::currentDate());
    } else {
        birthDates_->fromChart();
    }
}

void MainWindow::applySettings() {
    const std::string config = readConfig(settingsDirectory_);
    for (const SettingKey& key : settingKeys()) {
        const std::string value = settingFrom(config, key.control);
        if (keepsDesignState(key.control, value)) continue;
        QWidget* widget = settingControl(key.control);
        if (widget == nullptr) continue;  // its tab is not built yet
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(fromGbk(value));
            continue;
        }
        if (auto* tick = qobject_cast<QCheckBox*>(widget)) {
            tick->setChecked(settingIndexFromValue(value) == 1);
            continue;
        }
        auto* box = qobject_cast<QComboBox*>(widget);
        const int n = settingIndexFromValue(value);
        if (key.form == SettingForm::Reduced) {
            if (n == 0 || n == 1) box->setCurrentIndex(n);  // any other number changes nothing
        } else {
            box->setCurrentIndex(n >= 0 && n < box->count() ? n : -1);
        }
    }
}

void MainWindow::onToolbarClick(int position) {
    if (position >= 0 && position <= 4) {
        buildHiddenTabs();
        tabs->setCurrentIndex(position);
    } else if (position == 5) {
        about_ = new AboutWindow(windowTitle(), readInstallationSettings(settingsDirectory_), this);
        about_->exec();
    } else if (position == 6) {
        openHelp(this, directory_);
    } else if (position == kFavouritesButton) {
        favourites_->showWindow();
    }
}

void MainWindow::showScoreOf(const Favourite& f) {
    buildHiddenTabs();
    // The report opens here: this window comes in front of the favourites window.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    score->surname->setText(fromGbk(f.surname));
    score->givenName->setText(fromGbk(f.givenName));
    score->calendar->setCurrentIndex(f.lunar ? 1 : 0);
    score->year->setCurrentText(fromGbk(f.yearText));
    score->month->setCurrentText(fromGbk(f.monthText));
    score->day->setCurrentText(fromGbk(f.dayText));
    score->hour->setCurrentText(fromGbk(f.hourText));
    // The date has reached the chart tab too; its further choices are the favourite's, which the
    // scoring tab takes for that date.
    chart->minute->setText(fromGbk(f.minuteText));
    chart->longitude->setText(fromGbk(f.longitudeText));
    chart->hourUnknown->setChecked(f.hourUnknown);
    chart->leap->setChecked(f.leap);
    chart->summerTime->setChecked(f.summerTime);
    tabs->setCurrentWidget(score);
    score->scoreName();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

void MainWindow::layoutMainWindow() {
    layout_.statusBar = {0, height() - kStatusBarHeight, width(), kStatusBarHeight};
    layout_ = tovi::layoutMainWindow(layout_, width(), height());
    applyLayout();
}

void MainWindow::onSplitterMoved(int position) {
    layout_ = tovi::onSplitterMoved(layout_, position);
    applyLayout();
}

void MainWindow::applyLayout() {
    const MainLayout& l = layout_;
    toolbar->setGeometry(0, 0, width(), kToolbarHeight);
    tabs->setGeometry(l.tabs.left, l.tabs.top, l.tabs.width, l.tabs.height);
    // The pages are the tab control less its tab bar and frame.
    const int page = std::max(0, l.tabs.height - tabs->tabBar()->sizeHint().height() - 4);
    place(naming->names, l.nameBox, page - 2);
    if (hiddenTabsBuilt()) {
        place(chart->resultGroup, l.chartGroup, page - 2);
        place(chart->result, l.chartBox, chart->resultGroup->height() - 6);
        place(score->resultGroup, l.scoreGroup, page - 2);
        place(score->result, l.scoreBox, score->resultGroup->height() - 6);
        place(characters->inputGroup, l.charInputGroup, page);
        place(characters->input, l.charInput, characters->inputGroup->height());
        place(characters->query, l.charButton, page);
        place(characters->resultGroup, l.charResultGroup, page - 2);
        place(characters->result, l.charResult, characters->resultGroup->height() - 6);
        place(articles->titles, l.articleList, page);
        place(articles->splitter, l.splitter, page);
        place(articles->article, l.articleBox, page);
    }
    statusBar->setGeometry(l.statusBar.left, l.statusBar.top, l.statusBar.width,
                           l.statusBar.height);
    newsSection->setFixedWidth(l.newsSectionWidth);
    newsPanel->setGeometry(l.newsPanel.left, l.newsPanel.top, l.newsPanel.width,
                           l.newsPanel.height);
    newsPanel->raise();
    newsLink->move(l.newsLinkLeft, newsLink->y());
    newsPanel->update();
}

}  // namespace tovi::ui
