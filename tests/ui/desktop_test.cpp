// The main window as a desktop program: Qt's own texts in Chinese, message boxes that show their
// whole caption, a smallest window that keeps every control reachable, Enter in an input, the
// guide on a desktop without a help viewer, and a second copy that brings the first forward.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/qt/about_window.h"
#include "app/qt/help.h"
#include "app/qt/instance_raiser.h"
#include "app/qt/main_window.h"
#include "characters/qt/character_tab.h"
#include "chart/qt/chart_tab.h"
#include "naming/qt/naming_tab.h"
#include "platform/files.h"
#include "scoring/qt/score_tab.h"
#include "ui/application.h"

namespace tovi::ui {
namespace {

namespace fs = std::filesystem;

// Answers every message box that opens with OK and remembers the last one's caption and text.
class MessageAnswerer {
  public:
    // Polls for an active modal box from the event loop the box itself runs, so the answerer must
    // exist before the call that opens the box. A call that blocks in exec() then returns within a
    // few milliseconds of the box showing.
    MessageAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                ++count;
                box->accept();
            }
        });
        // The timer repeats, so boxes that open one after another are each answered; a tick with
        // no message box open changes nothing.
        timer_.start(5);
    }
    // Both stay empty when no box opened, so a comparison with an expected text also fails if the
    // message never came.
    QString title, text;
    int count = 0;

  private:
    QTimer timer_;
};

// Stands in for the browser. QDesktopServices calls the slot by its name, which is why the class
// needs Q_OBJECT and the moc include at the end of the file.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    std::vector<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// Gives each test an empty folder of its own. Windows are locals of the test bodies, so they are
// destroyed before TearDown removes the folder they work in.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart; a folder left by an
        // earlier process with the same id is cleared first.
        dir = fs::temp_directory_path() / ("tovi-desk-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts a main window on the test folder, without the single-copy and debugger checks. Uses
    // EXPECT because ASSERT cannot be used in a function that returns a value; a failed start is
    // reported, but the window is still returned.
    std::unique_ptr<MainWindow> start() {
        auto w = std::make_unique<MainWindow>();
        StartupOptions options;
        options.singleInstance = false;
        options.refuseDebugger = false;
        options.directory = dir.string() + "/";
        EXPECT_TRUE(w->initMainWindow(options));
        return w;
    }
    fs::path dir;
};

TEST_F(DesktopTest, QtsOwnButtonsAndMenusAreChinese) {
    ASSERT_TRUE(qtTranslationsLoaded()) << "Qt's Chinese translations are not installed";
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("友情提示："), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

    QLineEdit edit;
    // The caller owns this menu. Being declared after `edit`, it is destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // The shortcut follows a tab in the action's text and is cut off: "复制(&C)\tCtrl+C" becomes
        // "复制(&C)". Otherwise "Ctrl" would count as a leftover English word below.
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts) {
        // Three letters in a row mark an untranslated text; a single mnemonic letter such as the C
        // in "(&C)" is allowed.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))))
            << text.toStdString();
    }
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("复制")));
}

TEST_F(DesktopTest, MessageBoxesShowTheirWholeCaption) {
    for (const QString& title :
         {QStringLiteral("友情提示："), QString(), QStringLiteral("一个相当长的提示标题文字")}) {
        QMessageBox box(QMessageBox::NoIcon, title, QStringLiteral("好"), QMessageBox::Ok);
        box.show();
        QApplication::processEvents();
        // Read back from the box rather than taken from `title`, because an empty caption is
        // replaced and the width has to fit what is really shown.
        const QString shown = box.windowTitle();
        if (title.isEmpty()) {
            EXPECT_EQ(shown, QStringLiteral("Tovi宝宝取名系统"));  // never a window class name
        }
        // The caption is measured in a font half as large again as the box's own, rounded down: 13
        // pixels become 19. The box must be wider than that text by at least 100 pixels.
        QFont frameFont = box.font();
        frameFont.setPixelSize(frameFont.pixelSize() * 3 / 2);
        EXPECT_GE(box.width(), QFontMetrics(frameFont).horizontalAdvance(shown) + 100)
            << shown.toStdString();
        box.close();
    }
}

TEST_F(DesktopTest, SmallestWindowKeepsEveryControlReachable) {
    auto w = start();
    w->show();
    // Deliberately asks for less than the minimum; the window must refuse to shrink that far.
    w->resize(400, 300);
    QApplication::processEvents();
    EXPECT_GE(w->width(), kMinimumWidth);
    EXPECT_GE(w->height(), kMinimumHeight);
    w->resize(kMinimumWidth, kMinimumHeight);
    QApplication::processEvents();
    // The geometry checks below only mean something at exactly the smallest size, so the test
    // stops here if the window has another one.
    ASSERT_EQ(w->size(), QSize(kMinimumWidth, kMinimumHeight));

    // Every toolbar button shows in full (no overflow menu).
    for (QAction* action : w->toolbar->actions()) {
        QWidget* button = w->toolbar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->text().toStdString();
        EXPECT_TRUE(w->toolbar->rect().contains(button->geometry()))
            << action->text().toStdString();
    }
    // Every input, button and result box of every tab lies inside its page and has a size.
    for (int tab = 0; tab < w->tabs->count(); ++tab) {
        // Each page is brought to the front and its events handled before measuring, so that its
        // layout is current.
        w->tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        QWidget* page = w->tabs->widget(tab);
        // The article box's right edge follows the resize rules to the page's frame, a few
        // pixels past its inner edge; anything further out could not be reached.
        const QRect visible = page->rect().adjusted(0, 0, 4, 4);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // findChildren also returns the inner parts of compound widgets. Only controls the
            // user works with are checked, and the parts inside combo boxes and scroll areas are
            // skipped below, since the outer widget is measured instead.
            const bool interactive =
                qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                qobject_cast<QComboBox*>(control) || qobject_cast<QPlainTextEdit*>(control);
            if (!interactive || !control->isVisibleTo(page) ||
                control->parentWidget()->inherits("QComboBox") ||
                control->parentWidget()->inherits("QAbstractScrollArea")) {
                continue;
            }
            // A control's own position is relative to its parent, so it is mapped to the page:
            // (10, 20) inside a group at (100, 50) becomes (110, 70).
            const QRect r(control->mapTo(page, QPoint(0, 0)), control->size());
            EXPECT_TRUE(visible.contains(r)) << w->tabs->tabText(tab).toStdString() << " "
                                             << control->objectName().toStdString();
            EXPECT_GE(r.height(), 20) << control->objectName().toStdString();
        }
    }
    const QRect client = w->rect();
    EXPECT_TRUE(client.contains(w->statusBar->geometry()));
}

TEST_F(DesktopTest, EnterInAnInputRunsItsTabsButton) {
    auto w = start();
    // Not all inputs are filled in here; should a button answer with a message box, this closes it
    // so that keyClick can return.
    MessageAnswerer answers;
    struct Case {
        QLineEdit* edit;
        QPushButton* button;
    };
    // Several inputs may share one button, so each case pairs an input with the button that Enter
    // in it must run.
    const Case cases[] = {
        {w->naming->surname, w->naming->start}, {w->chart->year, w->chart->query},
        {w->chart->hour, w->chart->query},      {w->score->surname, w->score->start},
        {w->score->givenName, w->score->start}, {w->characters->input, w->characters->query},
    };
    w->naming->surname->setText(QStringLiteral("王"));
    w->score->givenName->setText(QStringLiteral("子涵"));
    w->characters->input->setText(QStringLiteral("明"));
    for (const Case& c : cases) {
        const QString before =
            c.button == w->characters->query ? w->characters->result->toPlainText() : QString();
        // A new spy for each case, so the count covers this one key press even when the previous
        // case used the same button.
        QSignalSpy clicked(c.button, &QPushButton::clicked);
        QTest::keyClick(c.edit, Qt::Key_Return);
        if (c.button == w->characters->query) {
            // The character query answers Enter itself.
            EXPECT_NE(w->characters->result->toPlainText(), before);
        } else {
            EXPECT_EQ(clicked.count(), 1) << c.edit->objectName().toStdString();
        }
    }
    EXPECT_FALSE(w->naming->names->toPlainText().contains(QStringLiteral("古人云")));
}

TEST_F(DesktopTest, AnEmptyCharacterQueryAsksForCharacters) {
    auto w = start();
    const QString before = w->characters->result->toPlainText();
    // Nothing at all, ordinary spaces, and the full-width space U+3000 must all count as empty
    // input.
    for (const QString& input : {QString(), QStringLiteral("   "), QStringLiteral("\u3000 ")}) {
        // Created anew in each round, so a message from the round before cannot satisfy the
        // checks.
        MessageAnswerer answers;
        w->characters->input->setText(input);
        w->characters->query->click();
        EXPECT_EQ(answers.text, QStringLiteral("请输入要查询的汉字"));
        EXPECT_EQ(answers.title, QStringLiteral("友情提示："));
        // A refused query must leave the earlier result in place.
        EXPECT_EQ(w->characters->result->toPlainText(), before);
    }
}

TEST_F(DesktopTest, HelpOpensTheGuideWithoutAHelpViewer) {
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "open");
    // Declared after `browser`, so the handler is unregistered before the object it points to is
    // destroyed, also when an ASSERT leaves the test early.
    const auto unset =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    const std::string directory = dir.string() + "/";
    const fs::path page = dir / kHtmlGuidePage;
    const fs::path helpFile = dir / kHelpFileName;

    // Nothing installed: the user learns where the guide belongs.
    {
        MessageAnswerer answers;
        EXPECT_EQ(openHelp(nullptr, directory), HelpShown::Message);
        EXPECT_TRUE(answers.text.contains(QStringLiteral("找不到使用说明")));
        EXPECT_TRUE(answers.text.contains(QString::fromStdString(page.string())));
    }
    // The help file alone, on a desktop without a viewer for it: the user is told where it is.
    ASSERT_TRUE(replaceFileAtomically(helpFile.string(), "ITSF"));
    // The outcome depends on the desktop running the test; where a viewer is installed, this step
    // is skipped.
    if (!desktopHasViewerFor(QString::fromStdString(helpFile.string()))) {
        MessageAnswerer answers;
        EXPECT_EQ(openHelp(nullptr, directory), HelpShown::Message);
        EXPECT_TRUE(answers.text.contains(QString::fromStdString(helpFile.string())));
        EXPECT_TRUE(browser.opened.empty());
    }
    // With the HTML pages beside it, the guide opens in the browser.
    fs::create_directories(page.parent_path());
    ASSERT_TRUE(replaceFileAtomically(page.string(), "<html></html>"));
    const HelpShown shown = openHelp(nullptr, directory);
    // Both outcomes accepted below open a file address, and back() needs at least one entry.
    ASSERT_FALSE(browser.opened.empty());
    if (shown == HelpShown::HtmlGuide) {
        EXPECT_EQ(browser.opened.back(),
                  QUrl::fromLocalFile(QString::fromStdString(page.string())));
    } else {
        EXPECT_EQ(shown, HelpShown::HelpFile);  // this desktop has a help viewer
    }
    // The toolbar's 使用帮助 takes the same road.
    browser.opened.clear();
    // Uses the same folder, so the guide page created above is found; the list was cleared, so the
    // one address comes from this click.
    auto w = start();
    w->onToolbarClick(6);
    EXPECT_EQ(browser.opened.size(), 1u);
}

TEST_F(DesktopTest, ASecondCopyBringsTheFirstForward) {
    const std::string socket = dir.string() + "/raise.sock";
    EXPECT_FALSE(askRunningCopyToRaise(socket));  // nobody listens yet
    QWidget first;
    first.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(first.isMinimized());
    // Created on the heap so that it can be deleted halfway through the test while the window
    // lives on.
    auto* raiser = new InstanceRaiser(socket, &first);
    ASSERT_TRUE(raiser->listening());
    bool answered = false;
    // The request comes from another thread because this one has to keep handling events, which
    // qWaitFor does, for the window to be raised.
    std::thread second([&] { answered = askRunningCopyToRaise(socket); });
    // EXPECT rather than ASSERT: leaving the test with the thread not yet joined would terminate
    // the program.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first.isMinimized(); }, 10000));
    // `answered` is a plain bool written by the thread, so it may be read only after the join.
    second.join();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(first.isVisible());

    // A stale socket file left by a crashed copy does not stop the next copy from listening.
    delete raiser;
    // An ordinary empty file takes the place of the leftover socket. A Unix socket cannot be bound
    // to a path that already exists, so the next copy has to deal with it first.
    ASSERT_TRUE(replaceFileAtomically(socket, ""));
    InstanceRaiser next(socket, &first);
    EXPECT_TRUE(next.listening());
}

TEST_F(DesktopTest, AnInstallationForEveryUserKeepsTheUsersFilesInTheUsersFolder) {
    const fs::path program = dir / "program";
    const fs::path user = dir / "user";
    fs::create_directories(program);
    fs::create_directories(user);
    ASSERT_TRUE(replaceFileAtomically((user / "installation.ini").string(),
                                      "[installation]\ncontact_qq=12345\n"));
    // Built by hand instead of with start(), because the program and settings folders differ here.
    MainWindow w;
    StartupOptions options;
    options.singleInstance = false;
    options.refuseDebugger = false;
    options.directory = program.string();
    // Given without a closing slash; settingsDirectory() is expected to return it with one.
    options.settingsDirectory = user.string();
    options.startUpdater = false;
    ASSERT_TRUE(w.initMainWindow(options));
    EXPECT_EQ(w.settingsDirectory(), user.string() + "/");
    EXPECT_FALSE(w.updateCheckTimer->isActive());  // the package manager updates
    EXPECT_TRUE(w.newsCheckTimer->isActive());     // the news still comes
    // Changing the surname is enough to save the settings: the file is looked for right after,
    // without waiting, and must be in the user's folder only.
    w.naming->surname->setText(QStringLiteral("李"));
    EXPECT_TRUE(fs::exists(user / "config.ini"));
    EXPECT_FALSE(fs::exists(program / "config.ini"));
    // The About window shows the user's installation settings.
    QString qq;
    // Set up before the click, since it has to run while onToolbarClick is still showing the About
    // window. It reads the field and closes the window; if no window is found, `qq` stays empty
    // and the comparison fails.
    QTimer::singleShot(100, [&] {
        if (AboutWindow* about = w.aboutWindow()) {
            qq = about->findChild<QLineEdit*>(QStringLiteral("编辑框2"))->text();
            about->close();
        }
    });
    w.onToolbarClick(5);
    EXPECT_EQ(qq, QStringLiteral("12345"));
}

TEST_F(DesktopTest, AboutLeavesOutEmptyContactRowsAndShowsTheNoticeWhole) {
    InstallationSettings settings;
    // Only the e-mail address is set, so the rows of the other contacts have nothing to show.
    settings.contactEmail = "info@example.com";
    AboutWindow about(QStringLiteral("Tovi宝宝取名系统-电脑取名软件 1.0"), settings);
    // isVisible() is false for every child of a window that is not shown, so the checks below
    // would prove nothing without this.
    about.show();
    QApplication::processEvents();
    for (const char* name : {"标签5", "超级链接框4", "标签8", "编辑框2"}) {
        auto* row = about.findChild<QWidget*>(QString::fromUtf8(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->isVisible()) << name;
    }
    for (const char* name : {"标签3", "编辑框3"}) {
        EXPECT_TRUE(about.findChild<QWidget*>(QString::fromUtf8(name))->isVisible()) << name;
    }
    auto* notice = about.findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->verticalScrollBar()->isVisible());
    // A hidden scroll bar alone could still mean cut-off text; a maximum of 0 shows that there is
    // nothing left to scroll to.
    EXPECT_EQ(notice->verticalScrollBar()->maximum(), 0)
        << notice->document()->size().height() << " in " << notice->viewport()->height();
    about.close();
}

}  // namespace
}  // namespace tovi::ui

#include "desktop_test.moc"
