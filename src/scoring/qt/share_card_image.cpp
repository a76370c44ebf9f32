/*
 * Paints the share cards with QPainter at fixed pixel positions and writes a finished picture as
 * PNG. Both renderers start with drawPage, which covers the whole image, and finish with
 * drawFooter. On a single card a running y carries each section below the one before, and long
 * text shrinks to its space; on a shortlist the row height comes from the number of names. The
 * helpers share one painter and do not restore its pen and font, so each drawing step sets what it
 * needs.
 */
#include "scoring/qt/share_card_image.h"

#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include "ui/controls.h"

namespace tovi::ui {
namespace {

// The skin's palette (data/skin/china.she).
const QColor kInk(0x4A, 0x33, 0x22);
const QColor kInkSoft(0x7A, 0x5A, 0x40);
const QColor kPaper(0xFA, 0xF4, 0xE6);
const QColor kPage(0xFF, 0xFD, 0xF6);
const QColor kLine(0xE3, 0xCF, 0xB0);
const QColor kAccent(0xD9, 0x54, 0x2F);
const QColor kAccentLow(0xFB, 0xE3, 0xC8);
const QColor kGood(0x3C, 0x7A, 0x3E);

constexpr int kMargin = 44;   // paper around the page
constexpr int kPadding = 64;  // page edge to text
constexpr int kTextLeft = kMargin + kPadding;
// With the two margins above, text starts at 44 + 64 = 108 and the column is 1080 - 216 = 864
// pixels wide.
constexpr int kTextWidth = kCardWidth - 2 * kTextLeft;

QFont cardFont(int pixels, bool bold = false) {
    QFont font = songFont(pixels);
    font.setBold(bold);
    return font;
}

void drawPage(QPainter& p) {
    // Has to cover the full card, since a new QImage holds uninitialised pixels; everything else
    // is painted on top.
    p.fillRect(QRect(0, 0, kCardWidth, kCardHeight), kPaper);
    const QRectF page(kMargin, kMargin, kCardWidth - 2 * kMargin, kCardHeight - 2 * kMargin);
    QPainterPath outline;
    outline.addRoundedRect(page, 28, 28);
    p.fillPath(outline, kPage);
    p.setPen(QPen(kLine, 3));
    p.drawPath(outline);
    // A thin cinnabar rule inside the edge, as on a red-sealed card.
    p.setPen(QPen(kAccent, 2));
    p.drawRoundedRect(page.adjusted(16, 16, -16, -16), 18, 18);
}

void drawFooter(QPainter& p) {
    p.setFont(cardFont(28));
    p.setPen(kInkSoft);
    // The strip runs from 1312 to 1352; both renderers set the lower limit of their content at
    // 1286, 26 pixels above it.
    p.drawText(QRect(0, kCardHeight - kMargin - 84, kCardWidth, 40), Qt::AlignCenter,
               QStringLiteral("Tovi宝宝取名系统"));
}

// Draws wrapped text from `top` within the text column and returns where it ends. The font
// shrinks, down to `minPixels`, until the text fits above `bottom`; what still does not fit is cut
// at the last whole line.
int drawBlock(QPainter& p, const QString& text, int top, int bottom, int pixels, int minPixels,
              const QColor& colour, int left = kTextLeft, int width = kTextWidth) {
    // With no text or no room nothing is drawn, and the unchanged top lets the caller carry on
    // from the same place.
    if (text.isEmpty() || top >= bottom) return top;
    QFont font = cardFont(pixels);
    QRect needed;
    // The text is measured afresh at each size because a smaller font also moves the line breaks.
    // The height of 100000 merely keeps the rectangle from limiting the measurement.
    for (;; --pixels) {
        font.setPixelSize(pixels);
        needed = QFontMetrics(font).boundingRect(QRect(left, top, width, 100000), Qt::TextWordWrap,
                                                 text);
        if (needed.bottom() <= bottom || pixels <= minPixels) break;
    }
    const QFontMetrics metrics(font);
    int height = needed.height();
    // Still too tall at the smallest size: with 180 pixels left and 50 per line, 180 / 50 * 50 =
    // 150 keeps three lines and cuts none through the middle.
    if (top + height > bottom)
        height = (bottom - top) / metrics.lineSpacing() * metrics.lineSpacing();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRect(left, top, width, height), Qt::TextWordWrap, text);
    return top + height;
}

// A round seal with the score and its band.
void drawScoreSeal(QPainter& p, QPoint centre, int radius, int score, const QString& band) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(kPage, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 9, radius - 9);
    p.setPen(kPage);
    // Sizes inside the seal are shares of the radius, so it scales as a whole: a radius of 110
    // gives 77-pixel digits, 62 gives 43.
    p.setFont(cardFont(radius * 7 / 10, true));
    p.drawText(QRect(centre.x() - radius, centre.y() - radius * 3 / 4, 2 * radius, radius),
               Qt::AlignCenter, QString::number(score));
    // The band's line as large as fits inside the inner ring.
    const QString line = QStringLiteral("分 · %1").arg(band);
    QFont small = cardFont(radius * 3 / 10);
    // At radius 110 the band starts at 33 pixels and may be 143 wide. The floor of ten pixels ends
    // the loop even for a band that is still too wide.
    while (small.pixelSize() > 10 && QFontMetrics(small).horizontalAdvance(line) > radius * 13 / 10)
        small.setPixelSize(small.pixelSize() - 1);
    p.setFont(small);
    p.drawText(QRect(centre.x() - radius, centre.y() + radius / 5, 2 * radius, radius * 2 / 5),
               Qt::AlignCenter, line);
}

// The part-scores in two columns, label left and points right in each cell.
void drawParts(QPainter& p, const ShareCard& card, QRect area) {
    // Rounded up so that an odd last part gets a row of its own. Eight parts in an area 208 high
    // make four rows of 52; nine make five rows of 41 and a smaller font.
    const int rows = int(card.parts.size() + 1) / 2;
    // Without parts there is nothing to draw, and the division by rows below would fail.
    if (rows == 0) return;
    const int rowHeight = std::min(52, area.height() / rows);
    const int cellWidth = (area.width() - 40) / 2;
    p.setFont(cardFont(std::min(32, rowHeight * 3 / 5)));
    for (std::size_t i = 0; i < card.parts.size(); ++i) {
        // Parts read across before down: index 3 is the right-hand cell of the second row.
        const QRect cell(area.left() + int(i % 2) * (cellWidth + 40),
                         area.top() + int(i / 2) * rowHeight, cellWidth, rowHeight);
        p.setPen(kInkSoft);
        p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, fromGbk(card.parts[i].first));
        p.setPen(kInk);
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, fromGbk(card.parts[i].second));
    }
}

QString meaningsText(const ShareCard& card) {
    QStringList lines;
    // One line per character, so a long meaning wraps in drawBlock without running into the next
    // character's.
    for (const auto& [ch, meaning] : card.meanings)
        lines << QStringLiteral("%1　%2").arg(fromGbk(ch), fromGbk(meaning));
    return lines.join(QLatin1Char('\n'));
}

// A small heading with a cinnabar mark in front; returns the top of the text under it.
int drawHeading(QPainter& p, const QString& heading, int top) {
    p.fillRect(QRect(kTextLeft, top + 8, 8, 30), kAccent);
    p.setFont(cardFont(32, true));
    p.setPen(kInk);
    p.drawText(QRect(kTextLeft + 22, top, kTextWidth, 46), Qt::AlignLeft | Qt::AlignVCenter,
               heading);
    // The heading's box is 46 high; the other 6 pixels are the gap before the text.
    return top + 52;
}

}  // namespace

QImage renderShareCard(const ShareCard& card) {
    QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPage(p);

    // The name, as large as the page allows for its length.
    const QString name = fromGbk(card.fullName);
    // The length is counted after conversion from GBK, in characters rather than bytes: up to
    // three get 200 pixels, four get 170, longer names 130. The letter spacing follows at an
    // eighth, 25 pixels for 200.
    const int namePixels = name.size() <= 3 ? 200 : name.size() == 4 ? 170 : 130;
    QFont nameFont = cardFont(namePixels, true);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, namePixels / 8.0);
    p.setFont(nameFont);
    p.setPen(kInk);
    p.drawText(QRect(kMargin, 120, kCardWidth - 2 * kMargin, 250), Qt::AlignCenter, name);
    p.setFont(cardFont(48));
    p.setPen(kInkSoft);
    p.drawText(QRect(kMargin, 370, kCardWidth - 2 * kMargin, 64), Qt::AlignCenter,
               fromGbk(card.pinyin));

    // Score seal on the left, part-scores beside it.
    drawScoreSeal(p, QPoint(kTextLeft + 110, 580), 110, card.score, fromGbk(card.band));
    drawParts(p, card, QRect(kTextLeft + 260, 476, kTextWidth - 260, 208));

    // y is where the next section begins. Each drawn section moves it on by its real height, so an
    // absent meaning or verse leaves no gap.
    int y = 740;
    const int bottom = kCardHeight - kMargin - 110;
    if (!card.meanings.empty()) {
        y = drawHeading(p, QStringLiteral("名字寓意"), y);
        y = drawBlock(p, meaningsText(card), y, y + 220, 42, 28, kInk) + 28;
    }
    if (!card.verse.empty()) {
        y = drawHeading(p, QStringLiteral("名字出处"), y);
        y = drawBlock(p, fromGbk(card.verse), y, y + 180, 38, 26, kInk) + 28;
    }
    y = drawHeading(p, QStringLiteral("名字体检"), y);
    const QString mark = card.checkPassed ? QStringLiteral("✓ ") : QStringLiteral("! ");
    // The birth line stands at the foot, from bottom - 56. With it the verdict must end by 1286 -
    // 70 = 1216; without it the verdict may use that space too.
    const int birthSpace = card.birth.empty() ? 0 : 70;
    y = drawBlock(p, mark + fromGbk(card.verdict), y, bottom - birthSpace, 34, 22,
                  card.checkPassed ? kGood : kAccent) +
        20;
    if (!card.birth.empty()) {
        p.setFont(cardFont(30));
        p.setPen(kInkSoft);
        p.drawText(QRect(kTextLeft, bottom - 56, kTextWidth, 44), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("出生：%1").arg(fromGbk(card.birth)));
    }
    drawFooter(p);
    return image;
}

QImage renderShortlistCard(const std::vector<ShareCard>& cards) {
    QImage image(kCardWidth, kCardHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawPage(p);
    p.setFont(cardFont(64, true));
    p.setPen(kInk);
    p.drawText(QRect(kMargin, 100, kCardWidth - 2 * kMargin, 90), Qt::AlignCenter,
               QStringLiteral("候选名字"));
    p.setFont(cardFont(30));
    p.setPen(kInkSoft);
    p.drawText(QRect(kMargin, 190, kCardWidth - 2 * kMargin, 44), Qt::AlignCenter,
               QStringLiteral("共%1个，请家人帮忙挑一挑").arg(cards.size()));

    const int top = 260, bottom = kCardHeight - kMargin - 110;
    // At least one, so that an empty list does not divide by zero in the row height.
    const int count = int(std::max<std::size_t>(cards.size(), 1));
    // The rows share 1026 pixels: up to five names get the full 200 each, six get 171.
    const int rowHeight = std::min(200, (bottom - top) / count);
    for (int i = 0; i < int(cards.size()); ++i) {
        const ShareCard& card = cards[std::size_t(i)];
        const int y = top + i * rowHeight;
        if (i > 0) {
            p.setPen(QPen(kLine, 2));
            p.drawLine(kTextLeft, y, kTextLeft + kTextWidth, y);
        }
        // The radius stays at 62 until a row is lower than 156 pixels, then shrinks to keep 16
        // pixels above and below the seal.
        const int sealRadius = std::min(62, rowHeight / 2 - 16);
        drawScoreSeal(p, QPoint(kTextLeft + kTextWidth - sealRadius, y + rowHeight / 2), sealRadius,
                      card.score, fromGbk(card.band));
        const int textWidth = kTextWidth - 2 * sealRadius - 30;
        p.setFont(cardFont(std::min(72, rowHeight * 2 / 5), true));
        p.setPen(kInk);
        const int nameHeight = std::min(88, rowHeight * 9 / 20);
        p.drawText(QRect(kTextLeft, y + 10, textWidth, nameHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, fromGbk(card.fullName) + QStringLiteral("  "));
        // Measured while the bold name font is still set; after the next setFont the width would
        // be too small and the pinyin would overlap the name.
        const int nameWidth =
            QFontMetrics(p.font()).horizontalAdvance(fromGbk(card.fullName) + QStringLiteral(" "));
        p.setFont(cardFont(30));
        p.setPen(kInkSoft);
        p.drawText(
            QRect(kTextLeft + nameWidth + 16, y + 10, textWidth - nameWidth - 16, nameHeight),
            Qt::AlignLeft | Qt::AlignVCenter, fromGbk(card.pinyin));
        QStringList meanings;
        for (const auto& [ch, meaning] : card.meanings)
            meanings << QStringLiteral("%1：%2").arg(fromGbk(ch), fromGbk(meaning));
        const QString line = (card.checkPassed ? QStringLiteral("✓ ") : QStringLiteral("! ")) +
                             meanings.join(QStringLiteral("；"));
        p.setFont(cardFont(28));
        // A failed check colours the whole line, not just its mark.
        p.setPen(card.checkPassed ? kInk : kAccent);
        // Cut to two line widths before wrapping, since the rest of the row has room for about two
        // lines: 200 - 88 - 20 = 92 pixels in a full row.
        const QString elided =
            QFontMetrics(p.font()).elidedText(line, Qt::ElideRight, textWidth * 2);
        p.drawText(QRect(kTextLeft, y + 14 + nameHeight, textWidth, rowHeight - nameHeight - 20),
                   Qt::TextWordWrap, elided);
    }
    drawFooter(p);
    return image;
}

QString savePng(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("分享图无法保存：%1").arg(file.errorString());
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        // The reason is taken from the writer, because encoding can fail without a file error;
        // cancelling discards what was written so far.
        file.cancelWriting();
        return QStringLiteral("分享图无法保存：%1").arg(writer.errorString());
    }
    // commit() flushes the remaining data before it renames the file, so a disk that fills up late
    // is noticed here and not at write().
    if (!file.commit()) return QStringLiteral("分享图无法保存：%1").arg(file.errorString());
    return {};
}

}  // namespace tovi::ui
