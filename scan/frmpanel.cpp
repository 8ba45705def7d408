/*
 * Builds the alert panel as three full-size pages stacked in one frameless tool window, each
 * painting its panel_art picture beneath captions, buttons and the remember option, all placed in
 * twips. Click handlers record the chosen remedy in accion and run it through the module functions
 * on the shared Contexto. setVisible centres the panel on a fresh showing and then calls
 * Form_Activate, which may replay the remembered remedy at once. The remember option is two
 * pictures in one spot: the off box lies over the on box, and hiding the off box is what turns
 * remembering on.
 */
#include "scan/frmpanel.h"

#include "platform/desktop/click_label.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/house_button.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/path_caption_label.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "scan/contexto.h"
#include "scan/frmpanel_art.h"
#include "scan/funciones.h"
#include "scan/sample_page.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <functional>

namespace qv {
namespace {

// The panel's fixed size in twips; makePage gives every page this same rectangle, so each page
// covers the whole panel.
constexpr int kWidthTwips = 5280;
constexpr int kHeightTwips = 3690;

// A borderless picture container that covers the whole panel and carries one
// page's picture; the page's colour lies under it.
class PanelPage : public QWidget {
public:
    // With autoFillBackground set, Qt fills the page with its Window colour before paintEvent
    // draws the page's picture over it.
    PanelPage(QWidget* parent, panel_art::Page art, const QColor& colour) : QWidget(parent), art_(art) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        panel_art::paintPage(painter, rect(), art_);
    }

private:
    panel_art::Page art_;
};

// Used for plain and path labels alike. Text is wrapped and anchored top-left, and the background
// is transparent so the painted card shows through. Returns the same pointer so callers can chain
// or store it.
CaptionLabel* setUpLabel(CaptionLabel* label, const char* name, const QColor& colour, const QRect& twips) {
    label->setObjectName(QString::fromLatin1(name));
    placeInTwips(label, twips);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TranslucentBackground);
    palette::setTextColour(label, colour);
    return label;
}

// Parented to the page, so the label is deleted with it.
CaptionLabel* makeLabel(QWidget* page, const char* name, const QColor& colour, const QRect& twips) {
    return setUpLabel(new CaptionLabel(page), name, colour, twips);
}

// The threat text (threatText) holds the threat's path on its second line.
constexpr int kThreatPathLine = 1;

QFont titleFont() {
    return designedFont(DesignedFace::msSansSerif, 9.75, true);
}

// The page is the connection's context object, so the handler is dropped once the page is
// destroyed.
GlowButton* makeButton(QWidget* page, const char* name, const QRect& twips, std::function<void()> onClick) {
    GlowButton* button = houseButton(page, name, twips);
    QObject::connect(button, &QAbstractButton::clicked, page, std::move(onClick));
    return button;
}

// The remember option: a picture of the box, on or off, that takes clicks.
ClickLabel* makeOption(QWidget* page, const char* name, bool on, std::function<void()> onClick) {
    auto* option = placeNew<ClickLabel>(page, name, {120, 2760, 150, 150});
    // Drawn at the page's device pixel ratio, so the 150-twip box stays sharp on scaled screens.
    option->setPixmap(panel_art::optionPicture(on, twipsToPixels(150), page->devicePixelRatioF()));
    option->setCursor(Qt::PointingHandCursor);
    QObject::connect(option, &ClickLabel::clicked, page, std::move(onClick));
    return option;
}

// Every page sits at the panel's origin at full size; only showPage's visibility choice tells them
// apart.
QWidget* makePage(QWidget* panel, const char* name, panel_art::Page art, const QColor& colour) {
    auto* page = new PanelPage(panel, art, colour);
    page->setObjectName(QString::fromLatin1(name));
    placeInTwips(page, {0, 0, kWidthTwips, kHeightTwips});
    return page;
}

} // namespace

// Qt::Tool with no frame: a borderless helper window. Its size is fixed from the twips constants.
frmpanel::frmpanel(Contexto& contexto, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), contexto_(contexto) {
    setObjectName(QStringLiteral("frmpanel"));
    setFont(formDefaultFont());
    setFixedSize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));

    peligro = makePage(this, "peligro", panel_art::Page::Threat, colorFromOle(0x0000FF00));
    peligro_lbl_titulo = makeLabel(peligro, "peligro_lbl_titulo", palette::kWhite, {360, 840, 4095, 495});
    peligro_lbl_titulo->setFont(titleFont());
    // A threat's path has no blanks and may be long: it breaks anywhere, and
    // where it is too long to read whole the drawing shortens it, so the
    // verdict below it stays in view and legible.
    auto* info = setUpLabel(new PathCaptionLabel(kThreatPathLine, peligro), "peligro_lbl_info",
                            palette::kDarkGrey, {1560, 1440, 3375, 1095});
    info->setWrapAnywhere(true);
    // Stored through its QLabel base, like the other captions.
    peligro_lbl_info = info;
    // Both options share one rectangle. The off picture is made second and raised so it covers the
    // on picture. A new panel therefore starts with remembering off, because peligro_op_re1 is not
    // hidden.
    peligro_op_re = makeOption(peligro, "peligro_op_re", true, [this] { peligro_op_re_Click(); });
    peligro_op_re1 = makeOption(peligro, "peligro_op_re1", false, [this] { peligro_op_re1_Click(); });
    peligro_op_re1->raise();
    peligro_lbl_recordar =
        makeLabel(peligro, "peligro_lbl_recordar", palette::kWhite, {360, 2730, 4695, 255});
    peligro_cmd_cuarentena = makeButton(peligro, "peligro_cmd_cuarentena", {120, 3120, 1695, 375},
                                        [this] { peligro_cmd_cuarentena_Click(); });
    peligro_cmd_eliminar = makeButton(peligro, "peligro_cmd_eliminar", {1920, 3120, 1575, 375},
                                      [this] { peligro_cmd_eliminar_Click(); });
    peligro_cmd_ignorar = makeButton(peligro, "peligro_cmd_ignorar", {3600, 3120, 1575, 375},
                                     [this] { peligro_cmd_ignorar_Click(); });

    envio = makePage(this, "envio", panel_art::Page::Samples, colorFromOle(0x00C0FFFF));
    envio_title = makeLabel(envio, "envio_title", palette::kWhite, {720, 720, 4335, 615});
    envio_listfnd = new QWidget(envio);
    envio_listfnd->setObjectName(QStringLiteral("envio_listfnd"));
    {
        QPalette palette = envio_listfnd->palette();
        palette.setColor(QPalette::Window, palette::kLightGrey);
        envio_listfnd->setPalette(palette);
        envio_listfnd->setAutoFillBackground(true);
    }
    placeInTwips(envio_listfnd, {360, 1600, 4620, 975});
    listvirus = new QListWidget(envio_listfnd);
    listvirus->setObjectName(QStringLiteral("listvirus"));
    listvirus->setFrameShape(QFrame::NoFrame);
    palette::setTextColour(listvirus, palette::kDarkGrey);
    // The list is 45 twips wider and 30 taller than its grey backing, and shifted 10 up and left.
    // Parent clipping therefore trims its edges: 10 twips at left and top, 35 at the right and 20
    // at the bottom.
    placeInTwips(listvirus, {-10, -10, 4665, 1005});
    envia_send = makeButton(envio, "envia_send", {1440, 3120, 1695, 375}, [this] { envia_send_Click(); });
    envia_close = makeButton(envio, "envia_close", {3360, 3120, 1695, 375}, [this] { envia_close_Click(); });

    // The completion page takes the application's window colour, not a fixed one.
    ok = makePage(this, "ok", panel_art::Page::Done, QApplication::palette().color(QPalette::Window));
    ok_lbl_titulo = makeLabel(ok, "ok_lbl_titulo", palette::kWhite, {360, 840, 4095, 495});
    ok_lbl_titulo->setFont(titleFont());
    ok_lbl_info = makeLabel(ok, "ok_lbl_info", palette::kBlack, {1560, 1200, 3375, 1335});
    ok_cmd_aceptar =
        makeButton(ok, "ok_cmd_aceptar", {3240, 3120, 1695, 375}, [this] { ok_cmd_aceptar_Click(); });

    contexto_.panel = this;
}

// Clears the registration only if it still names this panel, so a panel registered later is left
// in place.
frmpanel::~frmpanel() {
    if (contexto_.panel == this) {
        contexto_.panel = nullptr;
    }
}

// Remembering is on exactly while the off picture is hidden; clicking the off picture hides it,
// and clicking the on picture shows it again.
bool frmpanel::recordar() const {
    return peligro_op_re1->isHidden();
}

void frmpanel::showPage(Pagina pagina) {
    peligro->setVisible(pagina == Pagina::peligro);
    envio->setVisible(pagina == Pagina::envio);
    ok->setVisible(pagina == Pagina::ok);
}

void frmpanel::showModally() {
    if (contexto_.desktop != nullptr) {
        contexto_.desktop->ShowModal(this);
    }
}

void frmpanel::setVisible(bool visible) {
    // True only for a hidden-to-visible change, so calling show() again neither recentres the
    // panel nor replays a remedy.
    const bool showing = visible && !isVisible();
    if (showing) {
        // Centred on the window the user was working in, else on the screen.
        centreOnOwner(*this, QApplication::activeWindow());
    }
    QWidget::setVisible(visible);
    if (showing) {
        // Runs after the window is up. A replayed remedy calls hide(), which re-enters
        // setVisible(false) with showing false, so nothing recurses further.
        Form_Activate();
    }
}

void frmpanel::Form_Activate() {
    // Only the threat page replays: a completion or samples page that vanished
    // at once, or an error box over it for a threat long gone, would puzzle.
    if (peligro->isHidden() || !recordar()) {
        return;
    }
    // accion 0 and any unknown value replay nothing. For example, a remembered 2 deletes the new
    // threat with no click.
    switch (accion) {
    case 1:
        peligro_cmd_cuarentena_Click();
        break;
    case 2:
        peligro_cmd_eliminar_Click();
        break;
    case 3:
        peligro_cmd_ignorar_Click();
        break;
    default:
        break;
    }
}

void frmpanel::peligro_cmd_cuarentena_Click() {
    // accion is set first so a later showing with remembering on repeats this choice. On success
    // the quarantine list is reloaded before hiding, on failure after it; Vacunar runs either way.
    accion = 1;
    if (quarantineFile(contexto_, contexto_.ruta_virus, contexto_.threatFile)) {
        Cargar_Cuarentena(contexto_);
        hide();
    } else {
        hide();
        Cargar_Cuarentena(contexto_);
    }
    Vacunar(contexto_);
}

void frmpanel::peligro_cmd_eliminar_Click() {
    // The panel is not hidden here. Vacunar is skipped while escaneando is -1.
    accion = 2;
    Eliminar_Virus(contexto_, contexto_.ruta_virus, contexto_.threatFile, contexto_.nombre_virus);
    if (contexto_.escaneando != -1) {
        Vacunar(contexto_);
    }
}

void frmpanel::peligro_cmd_ignorar_Click() {
    // Ignoring only records the choice and hides the panel; no file is touched.
    accion = 3;
    hide();
}

void frmpanel::peligro_op_re1_Click() {
    peligro_op_re1->hide();
}

void frmpanel::peligro_op_re_Click() {
    peligro_op_re1->show();
}

void frmpanel::envia_send_Click() {
    const QList<QListWidgetItem*> selected = listvirus->selectedItems();
    // Uses the first selected path, or an empty text when nothing is selected; samplePageAddress
    // receives that text as it is.
    const QString sendfile = selected.isEmpty() ? QString() : selected.first()->text();
    if (contexto_.desktop != nullptr) {
        contexto_.desktop->ShellOpen(samplePageAddress(sendfile));
    }
}

void frmpanel::envia_close_Click() {
    // Hiding is what ends the modal showing.
    hide();
}

void frmpanel::ok_cmd_aceptar_Click() {
    hide();
}

} // namespace qv
