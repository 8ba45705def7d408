#pragma once
// The pieces the animated bars are built of: image controls placed in twips (the
// controls' own unit), and the off-screen surface on which a frame is composed
// before it is handed to the visible image in one step.
#include <QImage>
#include <QRectF>
#include <initializer_list>

class QPainter;

namespace qv {

struct ImagePart {
    ImagePart() = default;
    ImagePart(double left, double top, double width, double height, bool visible = true)
        : left(left), top(top), width(width), height(height), visible(visible) {}

    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    QImage picture;

    QRectF pixelBox() const;
    // The box's size in whole pixels, at least one each way.
    QSize pixelSize() const;
};

// Paints the visible parts that have a picture, in order, each stretched to its
// box.
void paintImageParts(QPainter& painter, std::initializer_list<const ImagePart*> parts);

class FrameSurface {
public:
    FrameSurface(double left, double top, double width, double height);

    double width() const { return box_.width; }
    void setWidth(double width) { box_.width = width; }

    // White, at the box's current size.
    void clear();
    // Draws a picture with its top-left corner at (x, y), at its own size.
    void draw(const QImage& picture, double x, double y);
    // The same, stretched to the given width, at its own height.
    void draw(const QImage& picture, double x, double y, double width);
    // The composed frame.
    const QImage& frame() const { return frame_; }

private:
    ImagePart box_;
    QImage frame_;
};

} // namespace qv
