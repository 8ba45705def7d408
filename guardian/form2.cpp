/*
 * Builds the notification popup and paints its background. It runs one timer whose tick calls
 * whichever notify procedure was last set through SetTimer. Labels are placed in twips. The two
 * close spots are textless labels; this window's event filter catches their left-button releases,
 * and a click only hides the popup. Closing stops the timer and marks the popup closed so
 * openCount skips it. Because of WA_DeleteOnClose, closing also deletes the popup.
 */
#include "guardian/form2.h"

#include "guardian/mdl_form_notify.h"
#include "platform/desktop/caption_fit.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_timer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv::guardian {
namespace {

// Sizes are in twips. The outline uses kShapeHeightTwips, 15 twips shorter than the window, so the
// outline's bottom edge sits inside it.
constexpr int kWidthTwips = 3555;
constexpr int kHeightTwips = 3720;
constexpr int kShapeHeightTwips = 3705;
// The band behind the white title.
constexpr int kBandBottomTwips = 1395;
constexpr QColor kShapeGrey{128, 128, 128};
constexpr QColor kBandTop{24, 66, 126};
constexpr QColor kBandBottom{58, 118, 190};
constexpr QColor kBody{246, 248, 252};
constexpr QColor kFooter{232, 236, 242};
constexpr QColor kShieldFill{40, 140, 80};

// A shield, the guardian's mark, in the band's corner.
void drawShield(QPainter& painter, const QRect& box) {
    QPainterPath shield;
    // The path runs from the top centre to the right shoulder, a fifth of the way down. It curves
    // to the bottom point, curves back up to the left shoulder, and closes. The two lines after it
    // draw a tick across the centre.
    shield.moveTo(box.center().x(), box.top());
    shield.lineTo(box.right(), box.top() + box.height() / 5);
    shield.quadTo(box.right(), box.bottom() - box.height() / 4, box.center().x(), box.bottom());
    shield.quadTo(box.left(), box.bottom() - box.height() / 4, box.left(), box.top() + box.height() / 5);
    shield.closeSubpath();
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kShieldFill);
    painter.drawPath(shield);
    painter.drawLine(box.center().x() - 7, box.center().y(), box.center().x() - 1, box.center().y() + 7);
    painter.drawLine(box.center().x() - 1, box.center().y() + 7, box.center().x() + 9, box.center().y() - 6);
    painter.setBrush(Qt::NoBrush);
}

QFont titleFont() {
    return designedFont(DesignedFace::msSansSerif, 9.75, true);
}

// The title and the message are captions that fit their boxes; the close
// spots are plain labels without text.
template <typename Label = QLabel>
QLabel* makeLabel(Form2* popup, const char* name, const QString& text, int left, int top, int width,
                  int height) {
    // Label is the class that gets created: CaptionLabel for the texts and the default QLabel for
    // the close spots. The caller always receives it as a QLabel.
    auto* label = new Label(popup);
    label->setText(text);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so a message containing markup characters shows exactly as given.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    placeInTwips(label, left, top, width, height);
    return label;
}

// Only a left-button release inside the spot counts. A press, or a release after dragging off the
// spot, does nothing.
bool isLeftClick(const QEvent* event, const QWidget* spot) {
    if (event->type() != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && spot->rect().contains(mouse->position().toPoint());
}

} // namespace

Form2::Form2()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("Form2"));
    setFont(formDefaultFont());
    setWindowTitle(QStringLiteral("Form2"));
    // The popup owns itself: closing deletes it, so any pointer kept to it is stale once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    lbl_titulo =
        makeLabel<CaptionLabel>(this, "lbl_titulo", QStringLiteral("lbl_titulo"), 240, 960, 3135, 375);
    lbl_titulo->setFont(titleFont());
    QPalette white = lbl_titulo->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lbl_titulo->setPalette(white);
    lbl_info = makeLabel<CaptionLabel>(this, "lbl_info", QStringLiteral("lbl_info"), 240, 1440, 3015, 1215);
    lbl_info->setWordWrap(true);
    lbl_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The close spots have no text. paintEvent draws the cross inside lbl_cerrar's box and starts
    // the footer band at lbl_cerrar2's top.
    lbl_cerrar = makeLabel(this, "lbl_cerrar", {}, 3240, 0, 375, 375);
    lbl_cerrar2 = makeLabel(this, "lbl_cerrar2", {}, 1680, 3240, 1695, 375);
    for (QLabel* spot : {lbl_cerrar, lbl_cerrar2}) {
        spot->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal, so the popup watches the spots' events itself.
        spot->installEventFilter(this);
    }

    connect(&timer_, &QTimer::timeout, this, &Form2::timerTick);
}

Form2::~Form2() = default;

void Form2::lbl_cerrar_Click() {
    hide();
}

void Form2::lbl_cerrar2_Click() {
    lbl_cerrar_Click();
}

// Setting a new procedure and restarting lets one timer serve the show, time-out and hide phases
// in turn.
void Form2::SetTimer(int ms, NotifyProc proc) {
    proc_ = proc;
    setWindowTimer(timer_, ms);
    timer_.start();
}

void Form2::KillTimer() {
    timer_.stop();
    proc_ = NotifyProc::None;
}

// With None set, a tick runs nothing. That is the case after KillTimer or closeEvent.
void Form2::timerTick() {
    switch (proc_) {
    case NotifyProc::Show:
        NotifyShowTimerProc(*this);
        break;
    case NotifyProc::TimeOut:
        NotifyTimeOutProc(*this);
        break;
    case NotifyProc::Hide:
        NotifyHideTimerProc(*this);
        break;
    case NotifyProc::None:
        break;
    }
}

// Counts top-level Form2 windows that are not yet closed. Hidden ones still count, because closed_
// only turns true in closeEvent.
int Form2::openCount() {
    int open = 0;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        const auto* popup = qobject_cast<const Form2*>(window);
        if (popup != nullptr && !popup->isClosed()) {
            ++open;
        }
    }
    return open;
}

// The timer is stopped here so no notify procedure runs on a popup that is about to be deleted.
// The event is always accepted, so a close cannot be refused.
void Form2::closeEvent(QCloseEvent* event) {
    timer_.stop();
    proc_ = NotifyProc::None;
    closed_ = true;
    event->accept();
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    // A handled click is consumed, and every other event passes on to the label.
    if (watched == lbl_cerrar && isLeftClick(event, lbl_cerrar)) {
        lbl_cerrar_Click();
        return true;
    }
    if (watched == lbl_cerrar2 && isLeftClick(event, lbl_cerrar2)) {
        lbl_cerrar2_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The background picture at the popup's full size (the window grows into it
// when it zooms or slides), with the grey outline of Shape1 and the marks of
// the close spots.
void Form2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int width = twipsToPixels(kWidthTwips);
    const int height = twipsToPixels(kHeightTwips);
    const int band = twipsToPixels(kBandBottomTwips);
    painter.fillRect(0, 0, width, height, kBody);
    QLinearGradient gradient(0, 0, 0, band);
    gradient.setColorAt(0, kBandTop);
    gradient.setColorAt(1, kBandBottom);
    painter.fillRect(0, 0, width, band, gradient);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    // The cross is inset 8 px on each side of lbl_cerrar's box and drawn white over the dark band.
    const QRect cross = lbl_cerrar->geometry().adjusted(8, 8, -8, -8);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    // The shield's box is fixed in pixels, unlike the twip-placed labels.
    drawShield(painter, QRect(16, 12, 36, 42));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The footer runs from lbl_cerrar2's top down to the bottom. Antialiasing is already off
    // again, so the fills and the one-pixel outline keep hard edges.
    painter.fillRect(0, lbl_cerrar2->geometry().top(), width, height, kFooter);

    painter.setPen(QPen(kShapeGrey, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline is drawn one pixel in from the right and bottom edges so it lies inside the
    // painted area.
    painter.drawRect(0, 0, width - 1, twipsToPixels(kShapeHeightTwips) - 1);
}

} // namespace qv::guardian
