#pragma once
// The scanner's main window: its start-up, six pages behind a menu column, the
// links to the maker's pages and the scan choices. The samples, quarantine and
// updates pages carry their controls here; their handlers live beside the
// modules that do their work.
#include "platform/system/clock.h"
#include "scanner/scanner_windows.h"
#include "scanner/vigilancia.h"

#include <QWidget>
#include <memory>

class QLabel;
class QListWidget;
class QTimer;

namespace qv {

struct Contexto;
class SelfUpdate;
class ClickLabel;
class GlowButton;
class QuarantinePage;
class SamplesPage;
class PictureBox;
class Updater;
class Variante;
class VistaProgress;

class frmindex : public QWidget {
    Q_OBJECT
public:
    frmindex(Contexto& contexto, Variante& variante, QWidget* parent = nullptr);
    ~frmindex() override;

    Contexto& contexto() { return contexto_; }
    Variante& variante() { return variante_; }
    // The scan window and the alert panel, made when the language first names
    // them.
    ScannerWindows& ventanas() { return ventanas_; }
    Vigilancia& vigilancia() { return vigilancia_; }
    // What the updates, samples and quarantine pages do.
    SelfUpdate& selfUpdate() { return *selfUpdate_; }
    SamplesPage& samplesPage() { return *samplesPage_; }
    QuarantinePage& quarantinePage() { return *quarantinePage_; }

    // Timers.
    QTimer* update;    // 3000 ms, the end of a pending self-update
    QTimer* wardsweep; // the build's: the WARDSWEEP watch in quorvex

    // Pages, in the order the menu lists them.
    PictureBox* escaner;
    PictureBox* actualizaciones;
    PictureBox* cuarentena;
    PictureBox* muestras;
    PictureBox* herramientas;
    PictureBox* acercade;

    // The menu column.
    ClickLabel* lbl_menu_escaner;
    ClickLabel* lbl_menu_actualizaciones;
    ClickLabel* lbl_menu_cuarentena;
    ClickLabel* lbl_menu_muestras;
    ClickLabel* lbl_menu_herramientas;
    ClickLabel* lbl_menu_acercade;

    // Links outside the pages. lbl_publicidad and lbl_foro open the address the
    // language leaves in their kAddressProperty.
    ClickLabel* lbl_publicidad;
    ClickLabel* lbl_paypal;
    ClickLabel* lbl_foro;

    // Scan page.
    QLabel* escaner_lbl_titulo;
    QLabel* escaner_img;
    ClickLabel* escaner_lbl_arranque;
    QLabel* escaner_imgarranque;
    ClickLabel* escaner_lbl_completo;
    QLabel* escaner_imgcompleto;
    ClickLabel* escaner_lbl_perzonalizado;
    QLabel* escaner_imgpersonalizado;
    ClickLabel* escaner_lbl_wardsweep;
    QLabel* escaner_lbl_wardstop = nullptr; // the watch choice's icon; none without the watch

    // Updates page.
    QLabel* actualizaciones_lbl_titulo;
    QLabel* actualizaciones_img;
    QLabel* actualizaciones_lbl_firmasversion;
    VistaProgress* actualizaciones_vistaprogress;
    GlowButton* actualizaciones_cmd_actualizar;
    Updater* actualizaciones_versionfirmas;
    Updater* actualizaciones_nuevaversion;

    // Quarantine page.
    QLabel* cuarentena_lbl_titulo;
    QLabel* cuarentena_img;
    PictureBox* cuarentena_contenedor;
    QListWidget* cuarentena_listcuarentena;
    ClickLabel* cuarentena_lbl_abrir;
    GlowButton* cuarentena_cmd_eliminar;
    GlowButton* cuarentena_cmd_agregar;
    GlowButton* cuarentena_cmd_enviar;

    // Samples page.
    QLabel* muestras_lbl_titulo;
    QLabel* muestras_img;
    QLabel* muestras_fnd;
    ClickLabel* muestras_lbl_ruta;
    GlowButton* muestras_cmd_enviar;

    // Tools page.
    QLabel* herramientas_lbl_titulo;
    QLabel* herramientas_img;
    GlowButton* herramientas_optrestore_web;
    GlowButton* herramientas_drivefree;
    GlowButton* herramientas_stickreveal;
    GlowButton* herramientas_autohalt;
    GlowButton* herramientas_stickdress;
    GlowButton* herramientas_stickmedic;

    // About page.
    QLabel* acercade_copy;
    QLabel* acercade_lbl_versionfirmas;
    QLabel* acercade_lbl_traducion;
    GlowButton* acercade_cmd_sitioweb;
    GlowButton* acercade_cmd_soporte;

    // Whole days from the signature date to today, as the last start-up found.
    long dias_firmas = 0;

    // --- handlers ---
    // The start-up; the window is shown after it.
    void Form_Load();
    // The user closed the window: the program ends at once.
    void Form_Unload();
    // The window was resized, minimised included.
    void Form_Resize();
    // A mouse move over the window's own surface; x in twips. Tray notices
    // arrive this way too.
    void Form_MouseMove(float x);

    void lbl_menu_escaner_Click();
    void lbl_menu_actualizaciones_Click();
    void lbl_menu_cuarentena_Click();
    void lbl_menu_muestras_Click();
    void lbl_menu_herramientas_Click();
    void lbl_menu_acercade_Click();
    // A mouse move over one of the six menu labels.
    void lbl_menu_MouseMove(ClickLabel* label);

    void lbl_publicidad_Click();
    void lbl_paypal_Click();
    void lbl_foro_Click();

    void escaner_lbl_arranque_Click();
    void escaner_lbl_completo_Click();
    void escaner_lbl_perzonalizado_Click();
    void escaner_lbl_wardsweep_Click();

    void wardsweep_Timer();
    void update_Timer();

    // Stores in dias_firmas the whole days from `desde` to `hasta`.
    void Calcular_Dias(const sys::DateTime& desde, const sys::DateTime& hasta);

    // The full scan of a work list, as the scan choices run it: the scan window
    // reset and shown, then the walk. Returns when the walk ends.
    void scanWorkList(const QString& que);

    // The pages and their menu labels, in the menu's order.
    QList<PictureBox*> pages() const;
    QList<ClickLabel*> menuLabels() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildMenu();
    void buildLinks();
    void buildScanPage();
    void buildUpdatesPage();
    void buildQuarantinePage();
    void buildSamplesPage();
    void buildToolsPage();
    void buildAboutPage();
    void connectHandlers();
    void connectServicePages();

    void showPage(PictureBox* page);
    void readLanguageFile();
    void warnAboutSignatureAge();

    Contexto& contexto_;
    Variante& variante_;
    ScannerWindows ventanas_;
    Vigilancia vigilancia_;
    QPixmap background_;
    std::unique_ptr<SelfUpdate> selfUpdate_;
    std::unique_ptr<SamplesPage> samplesPage_;
    std::unique_ptr<QuarantinePage> quarantinePage_;
};

} // namespace qv
