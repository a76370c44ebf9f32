/*
 * Builds the share window and keeps the cards, the picture drawn from them and the scaled preview
 * in step. The constructor lays out the controls and ends with rebuild(), which runs again on each
 * toggle of the birth box. Saving and copying read the stored image_ and cards_, so they give what
 * the preview shows.
 */
#include "scoring/qt/share_card_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "scoring/qt/share_card_image.h"
#include "ui/controls.h"

namespace tovi::ui {

ShareCardDialog::ShareCardDialog(std::function<std::vector<ShareCard>(bool)> cardsFor,
                                 const QString& fileName, QWidget* parent)
    : QDialog(parent), cardsFor_(std::move(cardsFor)), fileName_(fileName) {
    setObjectName(QStringLiteral("窗口_分享图"));
    setWindowTitle(QStringLiteral("分享图"));
    // The window deletes itself once closed, so it must be created with new and not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The height follows the card's 3:4 shape, 330 * 1440 / 1080 = 440, so the scaled preview is
    // not distorted.
    constexpr int kPreviewWidth = 330, kPreviewHeight = kPreviewWidth * kCardHeight / kCardWidth;
    setFixedSize(kPreviewWidth + 220, kPreviewHeight + 28);
    preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("标签_分享图预览"));
    preview->setGeometry(14, 14, kPreviewWidth, kPreviewHeight);
    preview->setScaledContents(true);
    const int x = kPreviewWidth + 30;
    withBirth = new QCheckBox(QStringLiteral("附上出生日期"), this);
    withBirth->setObjectName(QStringLiteral("选择框_附出生日期"));
    withBirth->setGeometry(x, 18, 180, 24);
    withBirth->setToolTip(
        QStringLiteral("出生日期时辰能让外人认出孩子，默认不放在图上；只发给家人时再勾选"));
    save =
        button(this, QStringLiteral("按钮_生成分享图"), QStringLiteral("生成分享图"), x, 60, 170);
    copyText =
        button(this, QStringLiteral("按钮_复制文字"), QStringLiteral("复制文字"), x, 100, 170);
    close = button(this, QStringLiteral("按钮_分享图关闭"), QStringLiteral("关闭"), x,
                   kPreviewHeight - 22, 170);
    auto* hint = label(this,
                       QStringLiteral("图片为1080×1440，适合手机查看；\n“复制文字”可直接粘贴到"
                                      "聊天里。"),
                       x, 144, 180, 60);
    hint->setWordWrap(true);
    connect(withBirth, &QCheckBox::toggled, this, &ShareCardDialog::rebuild);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(copyText, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(text()); });
    connect(save, &QPushButton::clicked, this, [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存分享图"),
                                                          folder + QLatin1Char('/') + fileName_,
                                                          QStringLiteral("PNG图片 (*.png)"));
        // An empty path means the file dialog was cancelled: nothing is written and no message
        // appears.
        if (path.isEmpty()) return;
        const QString failed = saveTo(path);
        if (!failed.isEmpty()) QMessageBox::warning(this, QStringLiteral("友情提示："), failed);
    });
    // Needs withBirth and preview to exist already, as rebuild() reads the one and fills the
    // other.
    rebuild();
}

void ShareCardDialog::rebuild() {
    cards_ = cardsFor_ ? cardsFor_(withBirth->isChecked()) : std::vector<ShareCard>();
    // Any count other than one, an empty list too, goes to the shortlist renderer; text() splits
    // the cases the same way.
    image_ = cards_.size() == 1 ? renderShareCard(cards_.front()) : renderShortlistCard(cards_);
    preview->setPixmap(QPixmap::fromImage(image_));
}

QString ShareCardDialog::text() const {
    const std::string gbk =
        cards_.size() == 1 ? shareCardText(cards_.front()) : shortlistText(cards_);
    return fromGbk(gbk);
}

QString ShareCardDialog::saveTo(const QString& path) const {
    // Writes the full-size picture, not the scaled preview.
    return savePng(image_, path);
}

}  // namespace tovi::ui
