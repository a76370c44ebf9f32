#include "services/qt/background_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QMessageBox>
#include <QUrl>
#include <algorithm>

#include "platform/detached_work.h"
#include "platform/program_files.h"
#include "platform/window_tools.h"
#include "services/memory_release.h"
#include "services/news_feed.h"
#include "services/qt/worker_mailbox.h"
#include "services/update_launcher.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

void setPeriod(QTimer* timer, int period) {
    if (period <= 0) {
        timer->stop();
    } else if (!timer->isActive() || timer->interval() != period) {
        timer->start(period);
    }
}

}  // namespace

BackgroundServices::BackgroundServices(const ServiceControls& controls, std::string directory,
                                       ServiceOptions options, QObject* parent)
    : QObject(parent),
      c_(controls),
      directory_(std::move(directory)),
      options_(std::move(options)),
      mailbox_(std::make_shared<WorkerMailbox>(this)),
      releasing_(std::make_shared<std::atomic<bool>>(false)) {
    if (options_.releaseTool.empty()) options_.releaseTool = releaseToolPath();
    ticker_.checkPeriod = options_.news.firstCheck;
    ticker_.linkLeft = c_.newsLink->x();

    c_.newsCheckTimer->setInterval(options_.news.firstCheck);
    c_.newsScrollTimer->setInterval(0);
    c_.memoryReleaseTimer->setInterval(options_.memoryRelease);
    c_.updateCheckTimer->setInterval(options_.updateCheck);
    c_.updateCheckTimer->setSingleShot(true);
    connect(c_.newsCheckTimer, &QTimer::timeout, this, &BackgroundServices::onNewsCheck);
    connect(c_.newsScrollTimer, &QTimer::timeout, this, &BackgroundServices::onNewsScroll);
    connect(c_.memoryReleaseTimer, &QTimer::timeout, this, &BackgroundServices::onMemoryRelease);
    connect(c_.updateCheckTimer, &QTimer::timeout, this, &BackgroundServices::onUpdateCheck);
    // The caption is plain text in a link; the address is kept in the ticker, never in markup.
    c_.newsLink->setTextFormat(Qt::RichText);
    c_.newsLink->setOpenExternalLinks(false);
    connect(c_.newsLink, &QLabel::linkActivated, this, &BackgroundServices::onNewsLinkClicked);
}

BackgroundServices::~BackgroundServices() {
    // Workers still running finish on their own; what they post from now on is dropped.
    mailbox_->close();
}

NewsContext BackgroundServices::newsContext() const {
    return {directory_, options_.news, c_.newsPanel->width(),
            QFontMetrics(c_.newsPanel->font()).horizontalAdvance(QLatin1Char('A'))};
}

void BackgroundServices::onNewsCheck() {
    // The check timer stays stopped while a fetch runs, so fetches never overlap.
    ticker_.checkPeriod = 0;
    c_.newsCheckTimer->stop();
    if (fetching_) return;
    fetching_ = true;
    runDetached([mailbox = mailbox_, url = newsFeedUrl(directory_), ticker = ticker_,
                 context = newsContext(), this]() mutable {
        applyFetchedNews(ticker, fetchNews(url, context.directory), context);
        mailbox->post([this, ticker = std::move(ticker)]() mutable {
            fetching_ = false;
            onNewsStepDone(std::move(ticker));
        });
    });
}

void BackgroundServices::onNewsScroll() {
    if (advancing_) return;
    // The box's place as the window shows it: a resize parks it at the strip's new width.
    ticker_.linkLeft = c_.newsLink->x();
    ticker_.linkWidth = c_.newsLink->width();
    if (ticker_.linkLeft + ticker_.linkWidth > 0) {
        scrollNews(ticker_, newsContext());  // a plain move: no record store
        c_.newsLink->move(ticker_.linkLeft, c_.newsLink->y());
        c_.newsLink->update();
        return;
    }
    // The item has left the strip: the next one needs the record store.
    advancing_ = true;
    c_.newsScrollTimer->stop();
    runDetached([mailbox = mailbox_, ticker = ticker_, context = newsContext(), this]() mutable {
        scrollNews(ticker, context);
        mailbox->post([this, ticker = std::move(ticker)]() mutable {
            advancing_ = false;
            onNewsStepDone(std::move(ticker));
        });
    });
}

void BackgroundServices::onNewsStepDone(NewsTicker ticker) {
    ticker_ = std::move(ticker);
    applyTicker();
}

void BackgroundServices::applyTicker() {
    // An item with an address is a link; one without is plain text.
    const QString caption = fromGbk(ticker_.caption);
    const QString html = ticker_.address.empty()
                             ? caption.toHtmlEscaped()
                             : QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped());
    if (c_.newsLink->text() != html) {
        c_.newsLink->setText(html);
        c_.newsLink->raise();
    }
    // The box is never narrower than its caption: Chinese characters are wider than two "A"s
    // in most fonts, and a cut box would hide the headline's end.
    const int captionWidth =
        caption.isEmpty() ? 0 : QFontMetrics(c_.newsLink->font()).horizontalAdvance(caption) + 2;
    ticker_.linkWidth = std::max(ticker_.linkWidth, captionWidth);
    c_.newsLink->setGeometry(ticker_.linkLeft, c_.newsLink->y(), ticker_.linkWidth,
                             c_.newsLink->height());
    c_.newsLink->update();
    setPeriod(c_.newsScrollTimer, ticker_.scrollPeriod);
    setPeriod(c_.newsCheckTimer, ticker_.checkPeriod);
    if (ticker_.storeFailed) {
        ticker_.storeFailed = false;
        c_.newsScrollTimer->stop();
        c_.newsCheckTimer->stop();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("友情提示："),
                        QStringLiteral("数据库打开失败，请重新运行软件！"), QMessageBox::Ok);
        box.exec();
        endProgram();
    }
}

void BackgroundServices::onNewsLinkClicked() {
    if (!isWebAddress(ticker_.address)) return;
    const QUrl url(fromGbk(std::string(trimmedAddress(ticker_.address))), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        QDesktopServices::openUrl(url);
    }
}

void BackgroundServices::onUpdateCheck() {
    c_.updateCheckTimer->stop();
    if (startUpdater(directory_) == UpdaterStart::Missing) {
        endProgram();
        return;
    }
    setTopmost(findWindow("", kUpdaterWindowClass, ""), true);
}

void BackgroundServices::onMemoryRelease() {
    // A pass still running keeps the next one from starting.
    if (releasing_->exchange(true)) return;
    runDetached([releasing = releasing_, tool = options_.releaseTool] {
        releaseMemory(tool);
        releasing->store(false);
    });
}

void BackgroundServices::endProgram() {
    if (options_.endProgram) {
        options_.endProgram();
    } else {
        QCoreApplication::exit(0);
    }
}

}  // namespace tovi::ui
