#pragma once
// The share card as a picture for phone screens (1080 × 1440): one name large with its pinyin,
// meanings, verse, score and name check, or a shortlist of two to six names.
#include <QImage>
#include <QString>
#include <vector>

#include "scoring/share_card.h"

namespace tovi::ui {

inline constexpr int kCardWidth = 1080, kCardHeight = 1440;

QImage renderShareCard(const ShareCard& card);
QImage renderShortlistCard(const std::vector<ShareCard>& cards);

// Writes the picture as PNG to `path` through a temporary file that replaces it only when whole,
// so a failed write leaves nothing behind and an older file as it was. The reason on failure
// (for a message box), or the empty text.
QString savePng(const QImage& image, const QString& path);

}  // namespace tovi::ui
