/*
 * Runs the busy bar. The constructor skins the image parts, fixes the height and starts
 * TmrAnimate_. On each tick, the timer either stops itself while Enable is off, or composes the
 * bar into picTemp_ with the reflection at ImgCrystal_.left, moves the reflection on and hands the
 * frame to ImgBase_. setEnable and setPause start or stop the timer, and resizes lay out the track
 * again. paintEvent draws the track parts and ImgBase_ over the surface colour.
 */
#include "scan/vista_progress_scan.h"

#include "platform/desktop/bar_skin.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_timer.h"

#include <QPainter>
#include <cmath>

namespace qv {
namespace {

constexpr int kHeightTwips = 255;
constexpr double kNewWidthMin = 350;
constexpr double kWidthMin = 650;
constexpr double kCrystalHome = -2000;
constexpr double kCrystalRestart = -1800;
constexpr double kCrystalStep = 20;
constexpr int kFirstInterval = 200;
constexpr int kSweepInterval = 1;
constexpr int kRestInterval = 500;
// The control's own surface, &H00C0C0FF&.
constexpr quint32 kSurfaceColour = 0x00C0C0FF;

// Rounds up, so the pixel width covers at least the number of twips asked for.
int pixelsHolding(double twips) {
    return static_cast<int>(std::ceil(twips / kTwipsPerPixel));
}

} // namespace

VistaProgressScan::VistaProgressScan(QWidget* parent) : QWidget(parent) {
    skinPart(ImgBarBackLeft_, BarPiece::TrackLeft);
    skinPart(ImgBarBackMid_, BarPiece::TrackBody);
    skinPart(ImgBarBackRight_, BarPiece::TrackRight);
    skinPart(ImgBackRight_, BarPiece::TrackNarrow);
    skinPart(Image4_, BarPiece::BarLeft);
    skinPart(ImgBar_, BarPiece::BarBody);
    skinPart(ImgCrystal_, BarPiece::Reflection);
    setFixedHeight(twipsToPixels(kHeightTwips));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The first tick comes after kFirstInterval ms; sweeping ticks then switch to kSweepInterval,
    // and kRestInterval is used between sweeps.
    setWindowTimer(TmrAnimate_, kFirstInterval);
    connect(&TmrAnimate_, &QTimer::timeout, this, &VistaProgressScan::TmrAnimate_Timer);
    // InitProperties leaves Enable false, so unless a host enables the bar first, the first tick
    // stops the timer again and shows the track's right end.
    TmrAnimate_.start();
    InitProperties();
}

double VistaProgressScan::widthTwips() const {
    return pixelsToTwips(width());
}

void VistaProgressScan::animate() {
    // A running timer keeps its rhythm and its interval.
    if (!TmrAnimate_.isActive()) {
        TmrAnimate_.start();
    }
}

void VistaProgressScan::setPause(bool pause) {
    pause_ = pause ? kTrue : kFalse;
    emit PropertyChanged(QStringLiteral("Pause"));
    if (pause) {
        TmrAnimate_.stop();
    } else {
        animate();
    }
}

void VistaProgressScan::setEnable(bool enable) {
    enable_ = enable ? kTrue : kFalse;
    emit PropertyChanged(QStringLiteral("Enable"));
    if (enable) {
        // Each enabling sends the reflection back to kCrystalHome, well left of the bar, so a new
        // sweep comes in from outside.
        ImgCrystal_.left = kCrystalHome;
        animate();
    } else {
        // The timer's next tick stops it and brings the track's end back.
        drawStillBar();
        ImgCrystal_.left = kCrystalHome;
    }
}

void VistaProgressScan::InitProperties() {
    pause_ = kFalse;
    enable_ = kFalse;
    double w = widthTwips();
    // A new control narrower than kNewWidthMin is widened to it; here ImgBase_ takes the full
    // width, while reading, writing and resizing leave 20 twips free.
    if (w < kNewWidthMin) {
        w = kNewWidthMin;
        resize(pixelsHolding(w), height());
    }
    ImgBase_.width = w;
    // picTemp_ is half the control's width: 1300 for a 2600-twip control.
    picTemp_.setWidth(w / 100 * 50);
}

void VistaProgressScan::ReadProperties(const PropertyBag& bag) {
    // Any stored integer is kept as it is, so a value other than -1 reads as false in Pause() and
    // Enable(), and the timer is neither started nor stopped here.
    pause_ = static_cast<qint16>(bag.ReadProperty(QStringLiteral("Pause"), kFalse).toInt());
    enable_ = static_cast<qint16>(bag.ReadProperty(QStringLiteral("Enable"), kFalse).toInt());
    ImgBase_.width = widthTwips() - 20;
    picTemp_.setWidth(widthTwips() / 100 * 50);
}

void VistaProgressScan::WriteProperties(PropertyBag& bag) {
    bag.WriteProperty(QStringLiteral("Pause"), pause_, kFalse);
    bag.WriteProperty(QStringLiteral("Enable"), enable_, kFalse);
    ImgBase_.width = widthTwips() - 20;
    picTemp_.setWidth(widthTwips() / 100 * 50);
}

void VistaProgressScan::UserControl_Resize() {
    double w = widthTwips();
    // Narrower than kWidthMin, the control is widened to it and laid out for that width.
    if (w < kWidthMin) {
        w = kWidthMin;
        resize(pixelsHolding(w), height());
    }
    // For a 3000-twip width, the middle is nearbyint(2925) - 500 = 2425, and the right cap starts
    // at 315 + 2425 - 75 = 2665, overlapping the middle by 75.
    ImgBarBackMid_.width = std::nearbyint(w - 75) - 500;
    ImgBarBackRight_.left = ImgBarBackLeft_.width + ImgBarBackMid_.width - 75;
    ImgBase_.width = w - 20;
    picTemp_.setWidth(w / 100 * 50);
    update();
}

void VistaProgressScan::composeBar(double w) {
    // Clearing first keeps the last frame's reflection from showing through; for a 3000-twip
    // control, where picTemp_ is 1500, the body's last argument is 3000 - 1550 = 1450.
    picTemp_.clear();
    picTemp_.draw(Image4_.picture, 0, 10, 30);
    picTemp_.draw(ImgBar_.picture, 1, 10, w - (picTemp_.width() + 50));
}

void VistaProgressScan::drawStillBar() {
    composeBar(widthTwips());
    ImgBase_.picture = picTemp_.frame();
    update();
}

void VistaProgressScan::TmrAnimate_Timer() {
    // Any enable_ other than -1 counts as off: the tick shows the track's right end, stops the
    // timer and repaints.
    if (enable_ != kTrue) {
        ImgBarBackRight_.visible = true;
        TmrAnimate_.stop();
        update();
        return;
    }
    ImgBarBackRight_.visible = false;
    // Set on every enabled tick, so the first tick after a rest goes back to fast sweeping.
    TmrAnimate_.setInterval(kSweepInterval);
    const double w = widthTwips();
    ImgBase_.width = w - 50;
    ImgBackRight_.left = ImgBase_.width + 15;
    ImgBackRight_.top = 10;
    composeBar(w);
    picTemp_.draw(ImgCrystal_.picture, ImgCrystal_.left, 25);
    // Starting at -2000, a 3000-twip control needs 251 steps of 20 before left exceeds 3000; the
    // reflection then restarts at -1800, which takes 241 steps, after a kRestInterval pause.
    ImgCrystal_.left += kCrystalStep;
    if (ImgCrystal_.left > w) {
        TmrAnimate_.setInterval(kRestInterval);
        ImgCrystal_.left = kCrystalRestart;
    }
    ImgBase_.picture = picTemp_.frame();
    update();
}

void VistaProgressScan::resizeEvent(QResizeEvent* event) {
    UserControl_Resize();
    QWidget::resizeEvent(event);
}

void VistaProgressScan::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Because of WA_OpaquePaintEvent, Qt does not clear the widget first, so this fill has to
    // cover all of it.
    painter.fillRect(rect(), colorFromOle(kSurfaceColour));
    paintImageParts(painter,
                    {&ImgBarBackLeft_, &ImgBarBackMid_, &ImgBarBackRight_, &ImgBase_, &ImgBackRight_});
}

} // namespace qv
