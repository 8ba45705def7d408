/*
 * Converts twip boxes to pixels, both for painting parts and for composing a frame off-screen. A
 * FrameSurface keeps its image until setWidth changes the box's pixel size. Each frame is cleared
 * to white, then takes pictures placed in twips.
 */
#include "platform/desktop/image_parts.h"

#include "platform/desktop/units.h"

#include <QPainter>
#include <cmath>

namespace qv {
namespace {

double pixels(double twips) {
    return twips / kTwipsPerPixel;
}

int wholePixels(double twips) {
    // Rounded up and never below one, so a box 0.2 pixels wide still gets a one-pixel image.
    return std::max(1, static_cast<int>(std::ceil(pixels(twips))));
}

} // namespace

QRectF ImagePart::pixelBox() const {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

QSize ImagePart::pixelSize() const {
    return {wholePixels(width), wholePixels(height)};
}

void paintImageParts(QPainter& painter, std::initializer_list<const ImagePart*> parts) {
    for (const ImagePart* part : parts) {
        // Every pointer must be non-null; hidden, pictureless or zero-sized parts are skipped.
        if (part->visible && !part->picture.isNull() && part->width > 0 && part->height > 0) {
            painter.drawImage(part->pixelBox(), part->picture);
        }
    }
}

FrameSurface::FrameSurface(double left, double top, double width, double height)
    : box_(left, top, width, height, false) {}

void FrameSurface::clear() {
    const QSize size = box_.pixelSize();
    if (frame_.size() != size) {
        frame_ = QImage(size, QImage::Format_RGB32);
    }
    frame_.fill(Qt::white);
}

void FrameSurface::draw(const QImage& picture, double x, double y) {
    QPainter painter(&frame_);
    painter.drawImage(QPointF(pixels(x), pixels(y)), picture);
}

void FrameSurface::draw(const QImage& picture, double x, double y, double width) {
    if (width <= 0) {
        return;
    }
    QPainter painter(&frame_);
    // Only the width is stretched; the height stays the picture's own pixel height, not a twip
    // value.
    painter.drawImage(QRectF(pixels(x), pixels(y), pixels(width), picture.height()), picture);
}

} // namespace qv
