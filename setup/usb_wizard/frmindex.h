#pragma once
// The USB install wizard's window: four pages (welcome, drive and security
// icon, installing, done) stepped through with Back and Next; the installation
// itself runs in three ticks of Timerpro.
#include "platform/desktop/language_steps.h"
#include "setup/usb_wizard/idioma_asistente.h"

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QTimer;

namespace qv {
class Button;
class CaptionLabel;
class ClickLabel;
class Desktop;
class DriveListBox;
class VistaProgress;
} // namespace qv

namespace qv::usb {

// The progress bar component goes by this name in the wizard.
using VistaProgressPorcent = VistaProgress;

class frmindex : public QWidget, private LanguageWindows {
    Q_OBJECT
public:
    // `carpeta` is the wizard's own folder, where the scanner's program file
    // and the security icons lie.
    frmindex(Desktop& desktop, const QString& carpeta, QWidget* parent = nullptr);
    ~frmindex() override;

    // Takes the language the picker's list shows selected.
    void Form_Load(const QString& idiomaElegido);

    // The language methods: each fills the message table and sets the caption,
    // the buttons' captions and the tooltips.
    void spanish();
    void english();
    void french();
    void italian();
    void portuguese();
    void deutsch();

    void siguiente_Click();
    void atras_Click();
    void cancelar_Click();
    void ayuda_Click();
    void actulizar_Click();
    // Click of ico1 .. ico7.
    void ico_Click(int numero);
    void Timerpro_Timer();

    // Controls, named as the program names them.
    CaptionLabel* lbltxt;
    CaptionLabel* lblinfo;
    QLabel* Image2;
    QWidget* seldis;
    DriveListBox* disco;
    ClickLabel* actulizar;
    ClickLabel* ayuda;
    // ico1 .. ico7 at [0] .. [6].
    std::array<ClickLabel*, 7> ico{};
    QWidget* pro;
    CaptionLabel* lblaccion;
    VistaProgressPorcent* progreso;
    Button* atras;
    Button* siguiente;
    Button* cancelar;
    QTimer* Timerpro;

    // State, as the program keeps it.
    int paso = 0;
    int existe = 0;
    int etapa = 0;
    int icono = 0;
    std::array<QString, kMensajes> mensajes;
    QString lenguaje;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void aplicarIdioma(Idioma idioma);
    QWidget* window(const QString& name) override;
    void terminar();
    // Lets the event loop run; false once the program has ended meanwhile.
    bool dejarCorrer();
    // The root of the drive selected in disco ("E:\") and a name in it.
    QString enRaiz(const QString& nombre) const;
    QString enCarpeta(const QString& nombre) const;
    // Sets existe from a listing of the path; false when the listing fails.
    bool Verificar_Existe(const QString& ruta);
    // One install tick's steps; false at the first step that fails.
    bool pasoDeInstalacion();
    bool crearArchivos();
    bool copiarIcono();
    bool copiarQuorvex();
    void errorDeInstalacion();

    Desktop& desktop_;
    QString carpeta_;
    bool tickEnCurso_ = false;
    bool terminado_ = false;
};

} // namespace qv::usb
