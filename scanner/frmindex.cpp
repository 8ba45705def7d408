/*
 * Builds and runs the scanner's main window: a fixed-size surface laid out in twips, with a
 * six-label menu column on the left, six stacked page panels of which one shows at a time, and
 * link labels on the banner and the bottom strip. The constructor creates every control, then
 * wires their signals to the handler methods and hands the updates, samples and quarantine
 * controls to helper objects, the samples one first because the quarantine one holds a reference
 * to it. Form_Load, run after the constructor, starts the update timer when update.ini exists,
 * loads the language, may warn about old signatures and copies the scan page's background to the
 * other pages. Build-specific behaviour (the tray watch, the start-up scan, the timer ticks) goes
 * through the Variante, and scans run in the frmscan window that ventanas_ hands out.
 */
#include "scanner/frmindex.h"

#include "components/updater.h"
#include "components/vista_progress.h"
#include "detection/firmas.h"
#include "platform/desktop/click_label.h"
#include "platform/desktop/designed_fonts.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/house_button.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/shared_art.h"
#include "platform/desktop/units.h"
#include "platform/desktop/window_place.h"
#include "platform/desktop/window_timer.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"
#include "scan/contexto.h"
#include "scan/examinar_carpeta.h"
#include "scan/frmscan.h"
#include "scan/funciones.h"
#include "scan/work_list.h"
#include "scanner/artwork.h"
#include "scanner/enlaces.h"
#include "scanner/quarantine_page.h"
#include "scanner/samples_page.h"
#include "scanner/self_update.h"
#include "scanner/variante.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace qv {
namespace {

// The window's surface, in twips: the pages lie right of the menu column,
// below the banner.
constexpr int kWindowWidth = 7950;
constexpr int kWindowHeight = 5175;
// Every page uses this same rectangle, so the panels lie on top of one another and only their
// visibility decides which one shows.
constexpr int kPageLeft = 2520;
constexpr int kPageTop = 1440;
constexpr int kPageWidth = 5175;
constexpr int kPageHeight = 3360;

constexpr int kMenuLeft = 600;
// Wide enough for the longest caption of the six languages on two lines.
constexpr int kMenuWidth = 1725;
constexpr int kMenuHeight = 510;
// The menu labels' tops in page order; buildMenu places the labels here and the constructor
// converts the same values to pixels for the background's bullets, so a change here moves both.
constexpr int kMenuTops[] = {1600, 2190, 2770, 3330, 3900, 4470};

// Every page has its picture at the top left and its title beside it.
constexpr QRect kPicturePlace(240, 0, 720, 720);

// Set on the window in the constructor; child controls inherit it unless they set their own font,
// as the page titles and the donation label do.
QFont windowFont() {
    return designedFont(DesignedFace::tahoma, 8.25);
}

// Places a QLabel by a twip rectangle through placeNew and shows the pixmap in it; used for every
// page picture and choice icon.
QLabel* picture(QWidget* parent, const char* name, const QPixmap& pixmap, const QRect& twips) {
    auto* label = placeNew<QLabel>(parent, name, twips);
    label->setPixmap(pixmap);
    return label;
}

// Every page title has the same top-left corner at 1200, 240 twips and a height of 375, so only
// the width varies per page; the text is 12-point Tahoma in navy.
QLabel* pageTitle(QWidget* page, const char* name, int width) {
    auto* title = placeNew<CaptionLabel>(page, name, {1200, 240, width, 375});
    title->setFont(designedFont(DesignedFace::tahoma, 12, true));
    palette::setTextColour(title, palette::kNavy);
    return title;
}

// QWidget::font returns a copy, so the copy is changed and set back; only the underline changes,
// while face, size and weight are kept.
void setUnderline(QLabel* label, bool on) {
    QFont font = label->font();
    font.setUnderline(on);
    label->setFont(font);
}

// Blanks only, as the folder picker's answer is tested.
QString trimBlanks(const QString& text) {
    // Moves begin past the leading spaces and end back over the trailing ones: for "  C:\x " begin
    // stops at 2 and end at 6, so mid(2, 4) gives "C:\x". An all-space text ends with begin equal
    // to end and gives an empty text; tabs stay.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

} // namespace

// vigilancia_ is given *wardsweep, so that timer has to exist when vigilancia_ is built; members
// initialise in their declaration order in the class, not in this list's order.
frmindex::frmindex(Contexto& contexto, Variante& variante, QWidget* parent)
    : QWidget(parent), update(new QTimer(this)), wardsweep(new QTimer(this)), contexto_(contexto),
      variante_(variante), ventanas_(contexto, *this), vigilancia_(contexto, *this, *wardsweep) {
    setObjectName(QStringLiteral("frmindex"));
    setWindowTitle(variante_.titulo());
    setWindowIcon(art::programIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Twips are converted to pixels once here; with MSWindowsFixedSizeDialogHint and a fixed size
    // the frame offers no resizing, which the pre-drawn background relies on.
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(kWindowHeight));
    setFont(windowFont());
    // Without tracking, mouseMoveEvent only arrives while a button is held; here every move over
    // the window clears the menu underlines and, in a build with the tray watch, notifies
    // vigilancia_.
    setMouseTracking(true);
    centreOnScreen(this);
    contexto_.desktop->setProgramTitle(QStringLiteral("Quorvex Antivirus"));

    // The background is drawn once at the window's fixed size, with a bullet at each menu top in
    // pixels; paintEvent only copies it, so it must be redrawn whenever the size or the menu tops
    // change.
    QList<int> menuTops;
    for (const int top : kMenuTops) {
        menuTops << twipsToPixels(top);
    }
    background_ = artwork::mainBackground(size(), menuTops);

    // update is only started in Form_Load, when update.ini exists; the wardsweep interval comes
    // from the build's Variante.
    update->setObjectName(QStringLiteral("update"));
    setWindowTimer(*update, 3000);
    wardsweep->setObjectName(QStringLiteral("wardsweep"));
    setWindowTimer(*wardsweep, variante_.intervaloWardsweep());

    // Each panel starts hidden at the shared page rectangle; only escaner gets its background
    // here, and Form_Load copies that picture to the other five.
    const auto makePage = [this](const char* name) {
        auto* page = placeNew<PictureBox>(this, name, {kPageLeft, kPageTop, kPageWidth, kPageHeight});
        page->setVisible(false);
        return page;
    };
    escaner = makePage("escaner");
    actualizaciones = makePage("actualizaciones");
    cuarentena = makePage("cuarentena");
    muestras = makePage("muestras");
    herramientas = makePage("herramientas");
    acercade = makePage("acercade");
    escaner->setPicture(artwork::pageBackground(escaner->size()));
    escaner->setVisible(true);

    // The pages must exist before their controls are built, and both connect steps use the
    // controls' pointers, so they come after every build step.
    buildMenu();
    buildLinks();
    buildScanPage();
    buildUpdatesPage();
    buildQuarantinePage();
    buildSamplesPage();
    buildToolsPage();
    buildAboutPage();
    connectHandlers();
    connectServicePages();

    // The quarantine listing tells the window each time it has read the folder.
    contexto_.cuarentena_cargada = [this] {
        // Clearing before adding replaces the whole list with contexto_.cuarentena, so entries of
        // an earlier read never linger.
        cuarentena_listcuarentena->clear();
        cuarentena_listcuarentena->addItems(contexto_.cuarentena);
    };
}

frmindex::~frmindex() {
    // The callback captures this; clearing it keeps a later read of the quarantine folder from
    // calling into a destroyed window.
    contexto_.cuarentena_cargada = nullptr;
}

void frmindex::buildMenu() {
    // The names and the member slots are parallel arrays in page order, the same order as
    // kMenuTops; the loop writes each new label through its slot into the member.
    const char* names[] = {"lbl_menu_escaner",  "lbl_menu_actualizaciones", "lbl_menu_cuarentena",
                           "lbl_menu_muestras", "lbl_menu_herramientas",    "lbl_menu_acercade"};
    ClickLabel** labels[] = {&lbl_menu_escaner,  &lbl_menu_actualizaciones, &lbl_menu_cuarentena,
                             &lbl_menu_muestras, &lbl_menu_herramientas,    &lbl_menu_acercade};
    for (int i = 0; i < 6; ++i) {
        auto* label =
            placeNew<ClickLabel>(this, names[i], {kMenuLeft, kMenuTops[i], kMenuWidth, kMenuHeight});
        palette::setTextColour(label, palette::kMenuGrey);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        *labels[i] = label;
    }
}

void frmindex::buildLinks() {
    lbl_publicidad = placeNew<ClickLabel>(this, "lbl_publicidad", {2400, 900, 5415, 255});
    palette::setTextColour(lbl_publicidad, palette::kWhite);
    setUnderline(lbl_publicidad, true);
    lbl_publicidad->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Wide enough for the longest donation word of the six languages.
    lbl_paypal = placeNew<ClickLabel>(this, "lbl_paypal", {6360, 210, 1095, 495});
    QFont bold = lbl_paypal->font();
    bold.setBold(true);
    lbl_paypal->setFont(bold);
    palette::setTextColour(lbl_paypal, palette::kBlack);
    lbl_paypal->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Form_Load later puts a line break before whatever text this label holds, so the word sits on
    // the second line of its 495-twip height.
    lbl_paypal->setText(QStringLiteral("Donar"));

    lbl_foro = placeNew<ClickLabel>(this, "lbl_foro", {4560, 4920, 3135, 255});
    palette::setTextColour(lbl_foro, palette::kWhite);
    setUnderline(lbl_foro, true);
    lbl_foro->setAlignment(Qt::AlignRight | Qt::AlignTop);

    for (ClickLabel* link : {lbl_publicidad, lbl_paypal, lbl_foro}) {
        link->setCursor(art::linkCursor());
    }
}

void frmindex::buildScanPage() {
    escaner_img =
        picture(escaner, "escaner_img", artwork::pagePicture(artwork::Page::Escaner), kPicturePlace);
    escaner_lbl_titulo = pageTitle(escaner, "escaner_lbl_titulo", 3495);

    // Ties each choice's label and icon member slots to their object names and artwork, so one
    // loop builds all four rows.
    struct Choice {
        ClickLabel** label;
        const char* labelName;
        QLabel** icon;
        const char* iconName;
        artwork::Choice picture;
    };
    const Choice choices[] = {
        {&escaner_lbl_arranque, "escaner_lbl_arranque", &escaner_imgarranque, "escaner_imgarranque",
         artwork::Choice::Arranque},
        {&escaner_lbl_completo, "escaner_lbl_completo", &escaner_imgcompleto, "escaner_imgcompleto",
         artwork::Choice::Completo},
        {&escaner_lbl_perzonalizado, "escaner_lbl_perzonalizado", &escaner_imgpersonalizado,
         "escaner_imgpersonalizado", artwork::Choice::Personalizado},
        {&escaner_lbl_wardsweep, "escaner_lbl_wardsweep", &escaner_lbl_wardstop, "escaner_lbl_wardstop",
         artwork::Choice::Wardsweep},
    };
    // Rows go down 540 twips apart, at 1020, 1560, 2100 and 2640; each label sits 60 twips below
    // its 360-twip icon's top to line up with it.
    int top = 1020;
    for (const Choice& choice : choices) {
        // A build without the tray watch has no icon beside the watch's choice.
        if (choice.picture != artwork::Choice::Wardsweep || variante_.tieneWardsweep()) {
            *choice.icon =
                picture(escaner, choice.iconName, artwork::choiceIcon(choice.picture), {480, top, 360, 360});
        }
        *choice.label = placeNew<ClickLabel>(escaner, choice.labelName, {960, top + 60, 3975, 255});
        palette::setTextColour(*choice.label, palette::kDarkGrey);
        top += 540;
    }
    // A build without the tray watch never shows its choice, which keeps a row
    // of dashes as its design caption.
    if (!variante_.tieneWardsweep()) {
        escaner_lbl_wardsweep->setText(QString(47, QLatin1Char('-')));
    }
    // Hidden in a build without the tray watch, so its dashes never show; connectHandlers also
    // leaves it unconnected there, though Form_Load still sets its cursor.
    escaner_lbl_wardsweep->setVisible(variante_.tieneWardsweep());
}

void frmindex::buildUpdatesPage() {
    actualizaciones_img = picture(actualizaciones, "actualizaciones_img",
                                  artwork::pagePicture(artwork::Page::Actualizaciones), kPicturePlace);
    actualizaciones_lbl_titulo = pageTitle(actualizaciones, "actualizaciones_lbl_titulo", 3615);
    actualizaciones_lbl_firmasversion =
        placeNew<CaptionLabel>(actualizaciones, "actualizaciones_lbl_firmasversion", {360, 1320, 4575, 855});
    palette::setTextColour(actualizaciones_lbl_firmasversion, palette::kDarkGrey);
    actualizaciones_lbl_firmasversion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    actualizaciones_lbl_firmasversion->setWordWrap(true);
    actualizaciones_vistaprogress =
        placeNew<VistaProgress>(actualizaciones, "actualizaciones_vistaprogress", {480, 2040, 4455, 225});
    actualizaciones_vistaprogress->setMax(100);
    actualizaciones_cmd_actualizar =
        houseButton(actualizaciones, "actualizaciones_cmd_actualizar", {3120, 2640, 1815, 375});
    // The two Updater controls are placed only to be handed to SelfUpdate in connectServicePages,
    // and stay hidden.
    actualizaciones_versionfirmas =
        placeNew<Updater>(actualizaciones, "actualizaciones_versionfirmas", {360, 2400, 1005, 1005});
    actualizaciones_nuevaversion =
        placeNew<Updater>(actualizaciones, "actualizaciones_nuevaversion", {1440, 2400, 1005, 1005});
    actualizaciones_versionfirmas->setVisible(false);
    actualizaciones_nuevaversion->setVisible(false);
}

void frmindex::buildQuarantinePage() {
    cuarentena_img =
        picture(cuarentena, "cuarentena_img", artwork::pagePicture(artwork::Page::Cuarentena), kPicturePlace);
    cuarentena_lbl_titulo = pageTitle(cuarentena, "cuarentena_lbl_titulo", 3615);
    cuarentena_contenedor = placeNew<PictureBox>(cuarentena, "cuarentena_contenedor", {360, 800, 4575, 1560});
    // The list fills its frame, which draws the one border.
    cuarentena_listcuarentena = new QListWidget(cuarentena_contenedor);
    cuarentena_listcuarentena->setObjectName(QStringLiteral("cuarentena_listcuarentena"));
    // The list takes the container's whole rectangle once, at build time; nothing in this window
    // resizes it later.
    cuarentena_listcuarentena->setGeometry(cuarentena_contenedor->rect());
    cuarentena_listcuarentena->setFrameShape(QFrame::NoFrame);
    cuarentena_listcuarentena->setStyleSheet(
        QStringLiteral("QListWidget { border: 1px solid #9FB6CC; color: #404040; }"));
    cuarentena_lbl_abrir = placeNew<ClickLabel>(cuarentena, "cuarentena_lbl_abrir", {360, 2520, 3975, 255});
    setUnderline(cuarentena_lbl_abrir, true);
    palette::setTextColour(cuarentena_lbl_abrir, palette::kBlue);
    cuarentena_cmd_eliminar = houseButton(cuarentena, "cuarentena_cmd_eliminar", {360, 2880, 1455, 375});
    cuarentena_cmd_agregar = houseButton(cuarentena, "cuarentena_cmd_agregar", {1920, 2880, 1455, 375});
    cuarentena_cmd_enviar = houseButton(cuarentena, "cuarentena_cmd_enviar", {3480, 2880, 1455, 375});
}

void frmindex::buildSamplesPage() {
    muestras_img =
        picture(muestras, "muestras_img", artwork::pagePicture(artwork::Page::Muestras), kPicturePlace);
    muestras_lbl_titulo = pageTitle(muestras, "muestras_lbl_titulo", 3495);
    // A framed white box behind muestras_lbl_ruta, which sits 20 twips further in on the left and
    // 45 lower, so the path reads as inside a text box.
    muestras_fnd = placeNew<QLabel>(muestras, "muestras_fnd", {340, 1560, 4500, 285});
    muestras_fnd->setFrameShape(QFrame::Box);
    muestras_fnd->setStyleSheet(QStringLiteral("border: 1px solid #8FA8C0; background: white;"));
    muestras_lbl_ruta = placeNew<ClickLabel>(muestras, "muestras_lbl_ruta", {360, 1605, 4455, 240});
    palette::setTextColour(muestras_lbl_ruta, palette::kDarkGrey);
    muestras_cmd_enviar = houseButton(muestras, "muestras_cmd_enviar", {3120, 2160, 1695, 375});
}

void frmindex::buildToolsPage() {
    herramientas_img = picture(herramientas, "herramientas_img",
                               artwork::pagePicture(artwork::Page::Herramientas), kPicturePlace);
    herramientas_lbl_titulo = pageTitle(herramientas, "herramientas_lbl_titulo", 3495);
    // Buttons go down in links::Tool order, 420 twips apart from 840 to 2940; connectHandlers
    // pairs each one with its Tool in the same order.
    GlowButton** tools[] = {&herramientas_optrestore_web, &herramientas_drivefree,  &herramientas_stickreveal,
                            &herramientas_autohalt,       &herramientas_stickdress, &herramientas_stickmedic};
    const char* names[] = {"herramientas_optrestore_web", "herramientas_drivefree",
                           "herramientas_stickreveal",    "herramientas_autohalt",
                           "herramientas_stickdress",     "herramientas_stickmedic"};
    for (int i = 0; i < 6; ++i) {
        *tools[i] = houseButton(herramientas, names[i], {360, 840 + i * 420, 4575, 375});
    }
}

void frmindex::buildAboutPage() {
    acercade_copy = placeNew<QLabel>(acercade, "acercade_copy", {240, 120, 4695, 840});
    // Drawn at the label's size after it is placed, so the picture fills the label exactly.
    acercade_copy->setPixmap(artwork::aboutPicture(acercade_copy->size()));
    acercade_lbl_versionfirmas =
        placeNew<CaptionLabel>(acercade, "acercade_lbl_versionfirmas", {360, 1200, 4575, 255});
    acercade_lbl_traducion =
        placeNew<CaptionLabel>(acercade, "acercade_lbl_traducion", {360, 1560, 4575, 255});
    for (QLabel* label : {acercade_lbl_versionfirmas, acercade_lbl_traducion}) {
        palette::setTextColour(label, palette::kDarkGrey);
    }
    acercade_cmd_sitioweb = houseButton(acercade, "acercade_cmd_sitioweb", {360, 2640, 2175, 375});
    acercade_cmd_soporte = houseButton(acercade, "acercade_cmd_soporte", {2640, 2640, 2295, 375});
}

void frmindex::connectHandlers() {
    connect(update, &QTimer::timeout, this, &frmindex::update_Timer);
    connect(wardsweep, &QTimer::timeout, this, &frmindex::wardsweep_Timer);

    const std::pair<ClickLabel*, void (frmindex::*)()> menu[] = {
        {lbl_menu_escaner, &frmindex::lbl_menu_escaner_Click},
        {lbl_menu_actualizaciones, &frmindex::lbl_menu_actualizaciones_Click},
        {lbl_menu_cuarentena, &frmindex::lbl_menu_cuarentena_Click},
        {lbl_menu_muestras, &frmindex::lbl_menu_muestras_Click},
        {lbl_menu_herramientas, &frmindex::lbl_menu_herramientas_Click},
        {lbl_menu_acercade, &frmindex::lbl_menu_acercade_Click},
    };
    // Each menu label gets its click handler and a move handler that underlines it; Form_MouseMove
    // clears every underline when the pointer moves over the window itself, so the underline
    // follows the hover.
    for (const auto& [label, click] : menu) {
        connect(label, &ClickLabel::clicked, this, click);
        connect(label, &ClickLabel::mouseMoved, this, [this, label] { lbl_menu_MouseMove(label); });
    }

    connect(lbl_publicidad, &ClickLabel::clicked, this, &frmindex::lbl_publicidad_Click);
    connect(lbl_paypal, &ClickLabel::clicked, this, &frmindex::lbl_paypal_Click);
    connect(lbl_foro, &ClickLabel::clicked, this, &frmindex::lbl_foro_Click);

    connect(escaner_lbl_arranque, &ClickLabel::clicked, this, &frmindex::escaner_lbl_arranque_Click);
    connect(escaner_lbl_completo, &ClickLabel::clicked, this, &frmindex::escaner_lbl_completo_Click);
    connect(escaner_lbl_perzonalizado, &ClickLabel::clicked, this,
            &frmindex::escaner_lbl_perzonalizado_Click);
    // Without the tray watch the choice stays unconnected as well as hidden.
    if (variante_.tieneWardsweep()) {
        connect(escaner_lbl_wardsweep, &ClickLabel::clicked, this, &frmindex::escaner_lbl_wardsweep_Click);
    }

    // The maker's pages open in the file explorer, which hands them to the
    // browser; the tool pages maximised.
    const auto explorer = [this](GlowButton* control, const char* command, QString address,
                                 sys::WindowState state) {
        // command and address are captured by value, so each button keeps its own address; command
        // points at a string literal, which lasts for the whole program.
        connect(control, &GlowButton::clicked, this, [this, command, address, state] {
            contexto_.desktop->Shell(QString::fromLatin1(command) + address, state);
        });
    };
    explorer(acercade_cmd_sitioweb, "explorer.exe ", links::makerSite(), sys::WindowState::NormalFocus);
    explorer(acercade_cmd_soporte, "explorer ", links::supportForum(), sys::WindowState::NormalFocus);
    const std::pair<GlowButton*, links::Tool> tools[] = {
        {herramientas_optrestore_web, links::Tool::Optrestore},
        {herramientas_drivefree, links::Tool::Drivefree},
        {herramientas_stickreveal, links::Tool::Stickreveal},
        {herramientas_autohalt, links::Tool::Autohalt},
        {herramientas_stickdress, links::Tool::Stickdress},
        {herramientas_stickmedic, links::Tool::Stickmedic},
    };
    for (const auto& [control, tool] : tools) {
        explorer(control, "explorer.exe ", links::toolPage(tool), sys::WindowState::MaximizedFocus);
    }
}

void frmindex::connectServicePages() {
    // The update button's signal goes straight to SelfUpdate's slot, so Qt drops that connection
    // when either object is destroyed.
    selfUpdate_ = std::make_unique<SelfUpdate>(
        contexto_,
        UpdatePageControls{actualizaciones_lbl_firmasversion, actualizaciones_vistaprogress,
                           actualizaciones_versionfirmas, actualizaciones_nuevaversion},
        variante_.actualizacion());
    connect(actualizaciones_cmd_actualizar, &GlowButton::clicked, selfUpdate_.get(),
            &SelfUpdate::actualizaciones_cmd_actualizar_Click);

    // The last argument is called to bring up the samples page; samplesPage_ is made before
    // quarantinePage_, which takes *samplesPage_ by reference.
    samplesPage_ = std::make_unique<SamplesPage>(contexto_, muestras_lbl_ruta, this,
                                                 [this] { lbl_menu_muestras_Click(); });
    connect(muestras_lbl_ruta, &ClickLabel::clicked, this,
            [this] { samplesPage_->muestras_lbl_ruta_Click(); });
    connect(muestras_lbl_ruta, &ClickLabel::mouseMoved, this,
            [this] { samplesPage_->muestras_lbl_ruta_MouseMove(); });
    connect(muestras_cmd_enviar, &GlowButton::clicked, this,
            [this] { samplesPage_->muestras_cmd_enviar_Click(); });

    // The click lambdas capture this and dereference the helper pointers only at click time, after
    // both have been made.
    quarantinePage_ =
        std::make_unique<QuarantinePage>(contexto_, cuarentena_listcuarentena, *samplesPage_, this);
    connect(cuarentena_lbl_abrir, &ClickLabel::clicked, this,
            [this] { quarantinePage_->cuarentena_lbl_abrir_Click(); });
    connect(cuarentena_cmd_eliminar, &GlowButton::clicked, this,
            [this] { quarantinePage_->cuarentena_cmd_eliminar_Click(); });
    connect(cuarentena_cmd_enviar, &GlowButton::clicked, this,
            [this] { quarantinePage_->cuarentena_cmd_enviar_Click(); });
    connect(cuarentena_cmd_agregar, &GlowButton::clicked, this,
            [this] { quarantinePage_->cuarentena_cmd_agregar_Click(); });
}

// In menu order; showPage walks it to show one page and hide the rest.
QList<PictureBox*> frmindex::pages() const {
    return {escaner, actualizaciones, cuarentena, muestras, herramientas, acercade};
}

QList<ClickLabel*> frmindex::menuLabels() const {
    return {lbl_menu_escaner,  lbl_menu_actualizaciones, lbl_menu_cuarentena,
            lbl_menu_muestras, lbl_menu_herramientas,    lbl_menu_acercade};
}

// --- start-up ---

void frmindex::Form_Load() {
    const QString& own = contexto_.app_path;
    // existe is reused for both files and compared with 1; only the second file's result remains
    // in it afterwards.
    contexto_.existe = Verificar_Existe(own + QStringLiteral("\\update.ini"));
    if (contexto_.existe == 1) {
        update->start();
    }

    // Without quorvex.ini the language falls back to english and no signature-age warning is
    // given.
    contexto_.existe = Verificar_Existe(own + QStringLiteral("\\quorvex.ini"));
    if (contexto_.existe == 1) {
        readLanguageFile();
        warnAboutSignatureAge();
    } else {
        Cargar_Idioma(QStringLiteral("english"), ventanas_, contexto_.mensajes, variante_.build());
    }

    // All six panels share one size, so the scan page's background set in the constructor fits the
    // other five as it is.
    const QPixmap pageBackground = escaner->picture();
    for (PictureBox* page : {actualizaciones, cuarentena, muestras, herramientas, acercade}) {
        page->setPicture(pageBackground);
    }

    const QCursor hand = art::linkCursor();
    for (ClickLabel* label : menuLabels()) {
        label->setCursor(hand);
    }
    for (ClickLabel* label :
         {escaner_lbl_arranque, escaner_lbl_completo, escaner_lbl_perzonalizado, escaner_lbl_wardsweep}) {
        label->setCursor(hand);
    }
    cuarentena_lbl_abrir->setCursor(hand);

    // Prepends CR LF to the label's current text, so the word shows on the label's second line;
    // each run of Form_Load adds another break, so it runs once.
    lbl_paypal->setText(QStringLiteral("\r\n") + lbl_paypal->text());
    // The bottom strip's forum link shows the support button's caption.
    lbl_foro->setText(acercade_cmd_soporte->text());

    variante_.fijarCarpetaPrograma(*this);
}

void frmindex::readLanguageFile() {
    // The file is made normal to read its first line and set back to hidden and system afterwards;
    // a failed read gives Cargar_Idioma an empty language name.
    const std::string file = (contexto_.app_path + QStringLiteral("\\quorvex.ini")).toStdString();
    sys::setAttributes(file, sys::Normal);
    const std::optional<std::string> line = sys::readFirstLine(file);
    sys::setAttributes(file, sys::Hidden | sys::System);
    Cargar_Idioma(QString::fromStdString(line.value_or(std::string())), ventanas_, contexto_.mensajes,
                  variante_.build());
}

void frmindex::warnAboutSignatureAge() {
    const std::optional<sys::DateTime> fecha = sys::parseDayMonthYear(firmas::Fecha_Firmas());
    // A signature date that does not parse as day, month, year skips the warning.
    if (!fecha) {
        return;
    }
    Calcular_Dias(*fecha, sys::now());
    // More than seven days warns: a count of 8 shows message 16 and opens the updates page, while
    // 7 does neither.
    if (dias_firmas > 7) {
        contexto_.desktop->MsgBox(contexto_.mensajes[16], MsgBoxWarning);
        lbl_menu_actualizaciones_Click();
    }
}

void frmindex::Calcular_Dias(const sys::DateTime& desde, const sys::DateTime& hasta) {
    // Stored in the member, where warnAboutSignatureAge reads it right after this call.
    dias_firmas = sys::daysBetween(desde, hasta);
}

// --- the window ---

void frmindex::Form_Unload() {
    contexto_.desktop->EndProgram();
}

void frmindex::closeEvent(QCloseEvent* event) {
    // The close is accepted before the program is ended, so the window takes no part in deciding
    // whether to stay open.
    event->accept();
    Form_Unload();
}

void frmindex::Form_Resize() {
    // Pending events are processed before the state is read; when the window ends up minimised in
    // a build with the tray watch, the watch starts.
    contexto_.desktop->DoEvents();
    if (isMinimized() && variante_.tieneWardsweep()) {
        vigilancia_.iniciar();
    }
}

void frmindex::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The state is new but the window may still be on its way (showMinimized
    // shows it after setting the state): Resize runs once that is done.
    if (event->type() == QEvent::WindowStateChange) {
        QMetaObject::invokeMethod(this, &frmindex::Form_Resize, Qt::QueuedConnection);
    }
}

void frmindex::Form_MouseMove(float x) {
    for (ClickLabel* label : menuLabels()) {
        setUnderline(label, false);
    }
    if (variante_.tieneWardsweep()) {
        vigilancia_.notice(x);
    }
}

void frmindex::mouseMoveEvent(QMouseEvent* event) {
    // The pixel x is rounded and converted to twips; only the horizontal position is passed on,
    // and y is dropped.
    Form_MouseMove(static_cast<float>(pixelsToTwips(qRound(event->position().x()))));
}

void frmindex::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Copies the background drawn in the constructor at full window size; the controls paint
    // themselves over it.
    painter.drawPixmap(0, 0, background_);
}

// --- pages ---

void frmindex::showPage(PictureBox* shown) {
    // Shows only the panel equal to shown and hides the others; a pointer not in pages() hides
    // every page.
    for (PictureBox* page : pages()) {
        page->setVisible(page == shown);
    }
}

void frmindex::lbl_menu_escaner_Click() {
    showPage(escaner);
}
void frmindex::lbl_menu_actualizaciones_Click() {
    showPage(actualizaciones);
}
void frmindex::lbl_menu_cuarentena_Click() {
    // Re-reads the folder each time the page opens; after the read, the cuarentena_cargada
    // callback refills the list.
    Cargar_Cuarentena(contexto_);
    showPage(cuarentena);
}
void frmindex::lbl_menu_muestras_Click() {
    showPage(muestras);
}
void frmindex::lbl_menu_herramientas_Click() {
    showPage(herramientas);
}
void frmindex::lbl_menu_acercade_Click() {
    showPage(acercade);
}

void frmindex::lbl_menu_MouseMove(ClickLabel* label) {
    setUnderline(label, true);
}

// --- links ---

void frmindex::lbl_publicidad_Click() {
    contexto_.desktop->ShellOpen(lbl_publicidad->property(kAddressProperty).toString());
}

void frmindex::lbl_paypal_Click() {
    contexto_.desktop->ShellOpen(links::donationPage());
}

void frmindex::lbl_foro_Click() {
    contexto_.desktop->ShellOpen(lbl_foro->property(kAddressProperty).toString());
}

// --- scan choices ---

void frmindex::escaner_lbl_arranque_Click() {
    variante_.arranqueClick(*this);
}

void frmindex::escaner_lbl_completo_Click() {
    // A full scan covers the root work list built from the program's folder.
    scanWorkList(rootWorkList(contexto_.carpeta_programa));
}

void frmindex::escaner_lbl_perzonalizado_Click() {
    const QString carpeta = Examinar_Carpeta(contexto_, this, contexto_.mensajes[13]);
    if (trimBlanks(carpeta).isEmpty()) {
        return;
    }
    // The folder gets a closing backslash and a U+0000 appended: "D:\Datos" becomes "D:\Datos\"
    // followed by U+0000.
    scanWorkList(carpeta + QStringLiteral("\\") + QChar(u'\0'));
}

void frmindex::escaner_lbl_wardsweep_Click() {
    vigilancia_.iniciar();
}

void frmindex::scanWorkList(const QString& que) {
    // Resets the scan window, and DoEvents between the steps lets the reset and the show be
    // processed before Escanea starts on the work list.
    frmscan& scan = ventanas_.scan();
    scan.reiniciar();
    contexto_.desktop->DoEvents();
    scan.show();
    contexto_.desktop->DoEvents();
    scan.Escanea(que);
}

// --- timers ---

void frmindex::wardsweep_Timer() {
    // Each tick of either timer is handed to the Variante together with the window.
    variante_.wardsweepTick(*this);
}

void frmindex::update_Timer() {
    variante_.updateTick(*this);
}

} // namespace qv
