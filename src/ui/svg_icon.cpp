/*
 * Draws SVG images as icons through a QIconEngine. svgIcon only wraps the path; the file is loaded
 * by the first call that needs the renderer, and each finished pixmap is kept by size and mode.
 * Copies of an icon share the image and its pixmaps without a lock, so they belong on the window
 * thread.
 */
#include "ui/svg_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace tovi::ui {
namespace {

// The image and the pixmaps drawn from it, shared by an icon and its copies.
struct SvgImage {
    explicit SvgImage(const QString& path) : path(path) {}

    QSvgRenderer& renderer() {
        // Marked before loading, so an image that fails to load is not tried again and the
        // renderer simply stays invalid.
        if (!read) {
            read = true;
            svg.load(path);
        }
        return svg;
    }

    QString path;
    bool read = false;
    QSvgRenderer svg;
    QHash<quint64, QPixmap> drawn;  // by width, height and mode
};

class SvgIconEngine : public QIconEngine {
  public:
    explicit SvgIconEngine(std::shared_ptr<SvgImage> image) : image_(std::move(image)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(image_); }
    QString key() const override { return QStringLiteral("tovi-svg"); }
    bool isNull() override { return !image_->renderer().isValid(); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size comes from the drawn pixmap itself: a 2:1 image asked for at 32x32 gives 32x16.
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? QSize() : drawn.size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize size = rect.size();
        // The rectangle is in logical units: at a pixel ratio of 2, a 16x16 rectangle asks for
        // 32x32 pixels.
        if (painter->device() != nullptr) size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    // The image scaled into `size` with its proportions kept, on a transparent ground; other
    // modes than the normal one as the style derives them from it.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // The mode, 0 to 3, fills the low two bits, the height the next 32 and the width those
        // above. The state is left out because on and off look the same.
        const quint64 key = quint64(quint32(size.width())) << 34 |
                            quint64(quint32(size.height())) << 2 | quint64(mode);
        if (const auto found = image_->drawn.constFind(key); found != image_->drawn.cend())
            return *found;
        QSvgRenderer& renderer = image_->renderer();
        if (!renderer.isValid()) return QPixmap();
        QSize actual = renderer.defaultSize();
        if (!actual.isNull()) actual.scale(size, Qt::KeepAspectRatio);
        // An image without a size, or one scaled down to nothing, leaves nothing to paint on.
        if (actual.isEmpty()) return QPixmap();
        QImage image(actual, QImage::Format_ARGB32_Premultiplied);
        image.fill(0x00000000);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        QPixmap drawn = QPixmap::fromImage(image);
        // The style exists only with a QApplication; without one, every mode gets the plain
        // drawing.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            const QPixmap generated =
                QApplication::style()->generatedIconPixmap(mode, drawn, &option);
            if (!generated.isNull()) drawn = generated;
        }
        image_->drawn.insert(key, drawn);
        return drawn;
    }

  private:
    std::shared_ptr<SvgImage> image_;
};

}  // namespace

QIcon svgIcon(const QString& path) {
    return QIcon(new SvgIconEngine(std::make_shared<SvgImage>(path)));
}

}  // namespace tovi::ui
