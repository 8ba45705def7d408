/*
 * Draws a skinned progress bar from pieces of one skin: the three track parts stay in place, and
 * the bar image is composed again on every timer tick. Setting Max or Value, resizing or loading
 * properties recomputes the bar's length in twips as width / Max × Value. Each tick draws the bar
 * body, its caps, a sweeping reflection and a line into picTemp_, then hands the frame to
 * ImgBase_, which paintEvent draws with the track parts. The timer stops once Value is zero, and
 * the sweep pauses once each time the reflection passes the right edge.
 */
#include "components/vista_progress.h"

#include "platform/desktop/bar_skin.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_timer.h"

#include <QPainter>

namespace qv {
namespace {

constexpr int kHeightTwips = 230;
// The track body ends this far from the right edge, where ImgBackRight_ (15 twips wide) is placed.
constexpr int kTrackRightGap = 15;
constexpr int kBarInset = 15;
constexpr double kCrystalStep = 75;
// Milliseconds between sweep steps; kRestInterval is the single pause after the reflection leaves
// the bar.
constexpr int kSweepInterval = 1;
constexpr int kRestInterval = 500;

} // namespace

VistaProgress::VistaProgress(QWidget* parent) : QWidget(parent) {
    skinPart(ImgBackLeft_, BarPiece::TrackLeft);
    skinPart(ImgBack_, BarPiece::TrackBody);
    skinPart(ImgBackRight_, BarPiece::TrackRight);
    skinPart(ImgMid_, BarPiece::BarBody);
    skinPart(ImgBarLeft_, BarPiece::BarLeft);
    skinPart(ImgBarRight_, BarPiece::BarRight);
    skinPart(ImgCrystal_, BarPiece::Reflection);
    skinPart(ImgLine_, BarPiece::Line);
    setFixedHeight(twipsToPixels(kHeightTwips));
    // paintEvent fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTimer(tmrAnimate_, kSweepInterval);
    connect(&tmrAnimate_, &QTimer::timeout, this, &VistaProgress::tmrAnimate_Timer);
    // Value is still 0 after InitProperties, so the first tick stops the timer again.
    tmrAnimate_.start();
    InitProperties();
}

double VistaProgress::widthTwips() const {
    return pixelsToTwips(width());
}

int VistaProgress::Max() {
    layOut();
    return max_;
}

void VistaProgress::setMax(int max) {
    max_ = max;
    emit PropertyChanged(QStringLiteral("Max"));
    layOut();
}

int VistaProgress::Value() {
    layOut();
    return value_;
}

void VistaProgress::setValue(int value) {
    value_ = value;
    emit PropertyChanged(QStringLiteral("Value"));
    layOut();
    // Zero hides the bar at once instead of waiting for a tick, since the timer that would redraw
    // it is stopped.
    if (value == 0) {
        tmrAnimate_.stop();
        ImgBase_.visible = false;
        update();
        return;
    }
    if (value > max_) {
        // The layout stays as computed for the value asked for.
        value_ = max_;
        animate();
        return;
    }
    if (static_cast<double>(value) == static_cast<double>(max_) * 0.01) {
        tmrAnimate_.stop();
        return;
    }
    animate();
}

void VistaProgress::animate() {
    // A running timer keeps its rhythm.
    if (!tmrAnimate_.isActive()) {
        tmrAnimate_.start();
    }
}

void VistaProgress::InitProperties() {
    max_ = 100;
    value_ = 0;
    layOut();
}

void VistaProgress::ReadProperties(const PropertyBag& bag) {
    // Missing keys fall back to 100 and 0, the values InitProperties sets.
    max_ = bag.ReadProperty(QStringLiteral("Max"), 100).toInt();
    value_ = bag.ReadProperty(QStringLiteral("Value"), 0).toInt();
    layOut();
}

void VistaProgress::WriteProperties(PropertyBag& bag) {
    bag.WriteProperty(QStringLiteral("Max"), max_, 100);
    bag.WriteProperty(QStringLiteral("Value"), value_, 0);
    layOut();
}

void VistaProgress::layOut() {
    // Max 0 would divide by zero, so the parts keep their last layout. Example: 5415 twips wide,
    // Max 100, Value 50 gives a length of 2707.5, so ImgBase_ becomes 2692.5 wide and picTemp_
    // 2707.5; a negative length changes neither.
    if (max_ == 0) {
        return;
    }
    const double length = widthTwips() / max_ * value_;
    if (length - kBarInset >= 0) {
        ImgBase_.width = length - kBarInset;
    }
    if (length >= 0) {
        picTemp_.setWidth(length);
    }
    update();
}

void VistaProgress::tmrAnimate_Timer() {
    if (value_ == 0) {
        tmrAnimate_.stop();
        return;
    }
    // Every tick falls back to the fast interval, so the rest interval set below lasts for one
    // tick only.
    tmrAnimate_.setInterval(kSweepInterval);
    const double w = widthTwips();
    picTemp_.clear();
    picTemp_.draw(ImgMid_.picture, 10, 10, ImgBack_.left + ImgBack_.width);
    picTemp_.draw(ImgBarLeft_.picture, 0, 10);
    picTemp_.draw(ImgBarRight_.picture, w / max_ * value_ - ImgBarRight_.width, 10);
    picTemp_.draw(ImgCrystal_.picture, ImgCrystal_.left, 10);
    picTemp_.draw(ImgLine_.picture, 0, 200, w);
    ImgCrystal_.left += kCrystalStep;
    if (ImgCrystal_.left > w) {
        tmrAnimate_.setInterval(kRestInterval);
        // The reflection restarts three of its widths left of the bar: 3 × 1110 = 3330 twips, so
        // its left edge passes 0 after 45 steps of 75.
        ImgCrystal_.left = -3 * ImgCrystal_.width;
    }
    picTemp_.draw(ImgLine_.picture, 10, 200, w);
    ImgBase_.picture = picTemp_.frame();
    ImgBase_.visible = true;
    update();
}

void VistaProgress::resizeEvent(QResizeEvent* event) {
    const double w = widthTwips();
    // The track body stretches to the new width and the right cap moves to its end; the bar's
    // length also depends on the width, hence layOut.
    ImgBack_.width = w - kTrackRightGap;
    ImgBackRight_.left = w - kTrackRightGap;
    layOut();
    QWidget::resizeEvent(event);
}

void VistaProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintImageParts(painter, {&ImgBackLeft_, &ImgBack_, &ImgBackRight_, &ImgBase_});
}

} // namespace qv
