/*
 * Shows a scan's progress in a fixed-size window laid out in twips. Its captions come from a table
 * of member pointers, alongside a progress bar, an event log and pause and cancel buttons.
 * reiniciar keeps each caption's first text as a base and resets counters and the start time. The
 * walk then calls countEntry, showPath, yield and stopRequested as it goes. Hiding or minimising
 * the window is the stop signal: closing and cancel both just hide it, and stopRequested notices
 * and clears contexto.escaneando. The painted background is cached and rebuilt only when size or
 * pixel ratio changes.
 */
#include "scan/frmscan.h"

#include "platform/desktop/caption_fit.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/house_button.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "platform/system/clock.h"
#include "scan/contexto.h"
#include "scan/repaint_pacer.h"
#include "scan/scan_background.h"
#include "scan/vista_progress_scan.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace qv {

namespace {

// The window's outer size in twips; everything on it is placed in twips too.
constexpr int kWidthTwips = 7935;
constexpr int kHeightTwips = 4425;

using palette::kLightGrey;
using palette::kWhite;

// control is a pointer to a frmscan member, so one loop can create every label and store it in its
// own field.
struct LabelLook {
    QLabel* frmscan::*control;
    const char* name;
    QRect twips;
    QColor colour;
    Qt::Alignment alignment;
};

// The labels of the window, as they are laid out.
constexpr LabelLook kLabels[] = {
    {&frmscan::lbl_archivo, "lbl_archivo", {1560, 240, 2055, 255}, kWhite, Qt::AlignLeft},
    {&frmscan::lbl_archivo_actual, "lbl_archivo_actual", {1560, 600, 6015, 495}, kLightGrey, Qt::AlignLeft},
    {&frmscan::lbl_archivosanalizados,
     "lbl_archivosanalizados",
     {240, 1560, 3375, 255},
     kWhite,
     Qt::AlignLeft},
    {&frmscan::lbl_inicio, "lbl_inicio", {4200, 1560, 3375, 255}, kWhite, Qt::AlignRight},
    {&frmscan::lbl_virus, "lbl_virus", {240, 1920, 3495, 255}, kWhite, Qt::AlignLeft},
    {&frmscan::lbl_finalizado, "lbl_finalizado", {4200, 1920, 3375, 255}, kWhite, Qt::AlignRight},
    {&frmscan::lbl_eventos, "lbl_eventos", {240, 2400, 2295, 255}, kWhite, Qt::AlignLeft},
};

QLabel* makeLabel(QWidget* window, const LabelLook& look) {
    auto* label = placeNew<CaptionLabel>(window, look.name, look.twips);
    // A label of fixed size and plain text changes its caption without asking
    // the window to lay itself out again: a scan changes captions per file.
    label->setFixedSize(label->size());
    // Plain text shows a path exactly as given, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(look.alignment | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    palette::setTextColour(label, look.colour);
    return label;
}

} // namespace

// The window keeps a minimise button; minimising also stops a running scan, through stopRequested.
frmscan::frmscan(Contexto& contexto, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      contexto_(contexto) {
    setObjectName(QStringLiteral("frmscan"));
    setFont(formDefaultFont());
    setWindowTitle(QString::fromUtf16(kCaption));
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    buildControls();
    new RepaintPacer(this);
}

frmscan::~frmscan() = default;

void frmscan::buildControls() {
    // The labels must exist before the lines below set their fonts and filters.
    for (const LabelLook& look : kLabels) {
        this->*look.control = makeLabel(this, look);
    }
    lbl_archivo->setFont(designedFont(DesignedFace::msSansSerif, 9.75, true));
    // Mouse tracking delivers moves with no button held. The event filter then passes them to
    // lbl_archivo_MouseMove, which sets the tooltip.
    lbl_archivo->setMouseTracking(true);
    lbl_archivo->installEventFilter(this);
    lbl_archivo_actual->setWordWrap(true);
    lbl_eventos->setFont(designedFont(DesignedFace::msSansSerif, 8.25, true));

    scan_vistaprogress = placeNew<VistaProgressScan>(this, "scan_vistaprogress", {240, 1200, 7335, 255});

    txt_log_scan = placeNew<QPlainTextEdit>(this, "txt_log_scan", {360, 2760, 7335, 975});
    txt_log_scan->setFrameShape(QFrame::NoFrame);
    // The scroll bar is always shown, so the log's text width never changes as lines arrive.
    txt_log_scan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    palette::setTextColour(txt_log_scan, palette::kDarkGrey);

    cmd_pausar = houseButton(this, "cmd_pausar", {3600, 3960, 1935, 375});
    cmd_cancelar = houseButton(this, "cmd_cancelar", {5640, 3960, 1935, 375});
    connect(cmd_pausar, &GlowButton::clicked, this, &frmscan::cmd_pausar_Click);
    connect(cmd_cancelar, &GlowButton::clicked, this, &frmscan::cmd_cancelar_Click);
}

void frmscan::setVisible(bool visible) {
    // The window is centred on its owner only when going from hidden to shown.
    if (visible && !isVisible()) {
        centreOnOwner(*this, parentWidget());
    }
    QWidget::setVisible(visible);
}

void frmscan::reiniciar() {
    scan_vistaprogress->setEnable(true);
    // The bases are read once, so later scans append to the first captions rather than to already
    // suffixed ones. Without this, a second scan would show base + " - " + " - ".
    if (!basesTaken_) {
        basesTaken_ = true;
        base_analizados = lbl_archivosanalizados->text();
        base_virus = lbl_virus->text();
        base_inicio = lbl_inicio->text();
        base_finalizado = lbl_finalizado->text();
        base_cancelar = cmd_cancelar->text();
    }
    // Each counter shows " - " until countEntry writes base + number.
    lbl_archivosanalizados->setText(base_analizados + QStringLiteral(" - "));
    lbl_virus->setText(base_virus + QStringLiteral(" - "));
    lbl_inicio->setText(base_inicio + nowText());
    lbl_finalizado->setText(base_finalizado + QStringLiteral(" - "));
    analizados_ = 0;
    detectados_ = 0;
    // The cancel caption is restored to its first text.
    cmd_cancelar->setText(base_cancelar);
}

void frmscan::cmd_cancelar_Click() {
    // Hides between two event pumps. The walk sees the hidden window at its next stopRequested.
    yield();
    hide();
    yield();
}

void frmscan::cmd_pausar_Click() {
    // The box is the whole pause: the walk waits inside the yield that brought
    // this click until the user closes it.
    contexto_.desktop->MsgBox(contexto_.mensajes[12], MsgBoxOkOnly | MsgBoxInformation);
}

void frmscan::lbl_archivo_MouseMove() {
    lbl_archivo->setToolTip(lbl_archivo->text());
}

void frmscan::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, which also stops a running walk.
    event->ignore();
    cmd_cancelar_Click();
}

void frmscan::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // The background is rebuilt only when the pixmap's size no longer equals the window size times
    // the current ratio.
    if (background_.size() != size() * ratio) {
        background_ = scanBackground(size(), ratio);
    }
    painter.drawPixmap(0, 0, background_);
}

bool frmscan::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves over the file label are handled, and every event still goes on to the base
    // filter, so none is swallowed.
    if (watched == lbl_archivo && event->type() == QEvent::MouseMove) {
        lbl_archivo_MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

void frmscan::yield() {
    contexto_.desktop->DoEvents();
}

// Hidden or minimised means stop: escaneando becomes 0 and the caller gets true. A visible, normal
// window reports false.
bool frmscan::stopRequested() {
    if (isHidden() || isMinimized()) {
        contexto_.escaneando = 0;
        return true;
    }
    return false;
}

void frmscan::countEntry() {
    // Counts one entry and shows base + count, e.g. "Analizados: 12" from a base of "Analizados:
    // ".
    ++analizados_;
    lbl_archivosanalizados->setText(base_analizados + QString::number(analizados_));
}

void frmscan::showPath(const QString& path) {
    lbl_archivo_actual->setText(path);
}

QString frmscan::nowText() const {
    // Time, then " - ", then the short date, both read from one sys::now() call.
    const sys::DateTime now = sys::now();
    return QString::fromStdString(sys::timeText(now)) + QStringLiteral(" - ") +
           QString::fromStdString(sys::shortDate(now));
}

} // namespace qv
