#pragma once
// The "生成分享图" window: a preview of the share card, whether the birth data goes on it (off
// at first: it identifies the child), saving it as a PNG and copying its text for a chat.
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "scoring/share_card.h"

namespace tovi::ui {

class ShareCardDialog : public QDialog {
    Q_OBJECT
  public:
    // `cardsFor(withBirth)` gives one card for a single name, two to six for a shortlist.
    // `fileName` is the suggested file name, without folder.
    ShareCardDialog(std::function<std::vector<ShareCard>(bool withBirth)> cardsFor,
                    const QString& fileName, QWidget* parent = nullptr);

    QCheckBox* withBirth;
    QLabel* preview;
    QPushButton* save;      // "生成分享图": asks where, then writes the PNG
    QPushButton* copyText;  // "复制文字"
    QPushButton* close;

    // The picture and the text as they stand.
    const QImage& image() const { return image_; }
    QString text() const;
    // Writes the picture to `path`; the reason on failure, or the empty text.
    QString saveTo(const QString& path) const;

  private:
    void rebuild();

    std::function<std::vector<ShareCard>(bool)> cardsFor_;
    std::vector<ShareCard> cards_;
    QImage image_;
    QString fileName_;
};

}  // namespace tovi::ui
