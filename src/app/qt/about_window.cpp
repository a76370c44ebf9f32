#include "app/qt/about_window.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "app/layout.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

QLineEdit* greyBox(QWidget* parent, const QString& name, const QString& text, int x, int y) {
    auto* box = lineEdit(parent, name, text, x, y, 220, 20);
    box->setReadOnly(true);
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ececec; border: none; }"));
    return box;
}

// A caption label and its value; both are left out when the setting is empty.
void contactRow(QLabel* caption, QWidget* value, const std::string& setting) {
    caption->setVisible(!setting.empty());
    value->setVisible(!setting.empty());
}

}  // namespace

AboutWindow::AboutWindow(const QString& mainCaption, const InstallationSettings& settings,
                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("关于窗口"));
    setWindowTitle(QStringLiteral("关于我们"));
    setFixedSize(356, 351);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);

    version_ = label(this, QString(), 50, 8, 249, 24);
    version_->setObjectName(QStringLiteral("版本标签"));
    version_->setStyleSheet(QStringLiteral("color: #1d4ed8; font-weight: bold;"));
    version_->setAlignment(Qt::AlignCenter);

    auto* homeCaption = label(this, QStringLiteral("官    方："), 36, 51);
    homeCaption->setObjectName(QStringLiteral("标签5"));
    const QString home = QString::fromStdString(settings.homePage);
    const bool webAddress =
        home.startsWith(QStringLiteral("http://")) || home.startsWith(QStringLiteral("https://"));
    auto* link = label(
        this, webAddress ? QStringLiteral("<a href=\"%1\">%1</a>").arg(home.toHtmlEscaped()) : home,
        99, 49, 230, 20);
    link->setObjectName(QStringLiteral("超级链接框4"));
    link->setTextFormat(webAddress ? Qt::RichText : Qt::PlainText);
    link->setOpenExternalLinks(webAddress);
    contactRow(homeCaption, link, settings.homePage);

    auto* qqCaption = label(this, QStringLiteral("QQ："), 36, 74);
    qqCaption->setObjectName(QStringLiteral("标签8"));
    contactRow(qqCaption,
               greyBox(this, QStringLiteral("编辑框2"), QString::fromStdString(settings.contactQq),
                       99, 72),
               settings.contactQq);
    auto* mailCaption = label(this, QStringLiteral("邮    件："), 36, 98);
    mailCaption->setObjectName(QStringLiteral("标签3"));
    contactRow(mailCaption,
               greyBox(this, QStringLiteral("编辑框3"),
                       QString::fromStdString(settings.contactEmail), 99, 96),
               settings.contactEmail);

    auto* notice = new QPlainTextEdit(this);
    notice->setObjectName(QStringLiteral("编辑框1"));
    notice->setReadOnly(true);
    // The notice fits the box whole; the scroll bar shows only should a font need more room.
    notice->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    notice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the lines wrap
    notice->setGeometry(15, 120, 319, 72);
    notice->setFont(songFont(12));
    notice->document()->setDocumentMargin(2);
    notice->setPlainText(
        QStringLiteral("本程序受著作权法保护，保留一切权利。未经书面许可，不得复制、修改、"
                       "反编译、出租或传播本程序。第三方许可见 THIRD_PARTY_NOTICES。"));

    const QString maker = settings.makerName.empty() ? QStringLiteral("Tovi软件工作室 出品")
                                                     : QString::fromStdString(settings.makerName) +
                                                           QStringLiteral(" 出品");
    auto* makerLine = label(this, maker, 98, 194, 200, 15);
    makerLine->setObjectName(QStringLiteral("标签2"));
    makerLine->setAlignment(Qt::AlignCenter);

    auto* thanks = new QGroupBox(QStringLiteral("数据提供 强烈感谢："), this);
    thanks->setObjectName(QStringLiteral("分组框1"));
    thanks->setGeometry(6, 217, 338, 61);
    const QString works[] = {QStringLiteral("康熙字典"), QStringLiteral("四书五经"),
                             QStringLiteral("易经"), QStringLiteral("天书")};
    int x = 22;
    for (const QString& work : works) {
        label(thanks, work, x, 28, 70, 18)->setAlignment(Qt::AlignCenter);
        x += 78;
    }

    auto* close =
        button(this, QStringLiteral("关于窗口关闭按钮"), QStringLiteral("关闭"), 135, 288, 80, 24);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // initAboutWindow: the caption, then invisible until the fade-in starts.
    version_->setText(mainCaption);
    setWindowOpacity(0.0);
    fadeStep_ = 0;
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("关于窗口透明度渐增时钟"));
    timer_->setInterval(kFadeIntervalMs);
    connect(timer_, &QTimer::timeout, this, &AboutWindow::fadeInStep);
    timer_->start();
}

void AboutWindow::fadeInStep() {
    setWindowOpacity(fadeOpacity(fadeStep_) / 255.0);
    ++fadeStep_;
    if (fadeStep_ >= kFadeTicks) timer_->stop();
}

}  // namespace tovi::ui
