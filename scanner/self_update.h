#pragma once
// The self-update that the updates page drives: the check of "/info.txt"
// against the built-in signature version, the download of the new program file
// and of its signature, and the install that writes the new file and update.ini,
// starts the new file and ends the program. The two scanner builds differ only
// in what they fetch and where they stage it (UpdateFlavour).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;

namespace qv {

struct Contexto;
struct DownloadRecord;
class Updater;
class VistaProgress;

// What one scanner build fetches and how it stages the new program file.
struct UpdateFlavour {
    // The program file's path on the update server ("/quorvex.exe").
    QString serverFile;
    // The name, in the program's own folder, that the downloaded file is written
    // under, given the new version text.
    std::function<QString(const QString& version)> stagedName;
    // Whether update.ini names the program file that wrote it (the new
    // instance deletes it) or the staged file (the new instance copies it).
    enum class IniNames { RunningProgram, StagedFile } iniNames = IniNames::RunningProgram;
};

// quorvex: "/quorvex.exe", written as "Quorvex " + version + ".exe", update.ini
// naming the program that wrote it.
UpdateFlavour quorvexUpdateFlavour();

// The controls of the updates page that the update uses.
struct UpdatePageControls {
    QLabel* actualizaciones_lbl_firmasversion = nullptr;
    VistaProgress* actualizaciones_vistaprogress = nullptr;
    Updater* actualizaciones_versionfirmas = nullptr;
    Updater* actualizaciones_nuevaversion = nullptr;
};

// The second line of the progress text: the per cent with one decimal and the
// system's decimal separator ("45.7").
QString progressPercentText(float percent);
// The bar's value: that one-decimal text rounded to a whole number, a half going
// to the even neighbour (45.5 and 46.5 both give 46).
int progressBarValue(float percent);

class SelfUpdate : public QObject {
    Q_OBJECT
public:
    // Binds the page's two download controls; the page keeps its controls for
    // the life of this object.
    SelfUpdate(Contexto& contexto, const UpdatePageControls& controles, UpdateFlavour flavour,
               QObject* parent = nullptr);

    // Click on actualizaciones_cmd_actualizar: start a check. Does nothing while
    // a check, a download or the install runs.
    void actualizaciones_cmd_actualizar_Click();

    // The events of the two download controls.
    void actualizaciones_versionfirmas_Finished(const DownloadRecord& x);
    void actualizaciones_nuevaversion_Progress(const DownloadRecord& x, float Percent);
    void actualizaciones_nuevaversion_Finished(const DownloadRecord& x);

    // Whether a check, a download or the install runs.
    bool busy() const { return stage_ != Stage::Idle; }

private:
    enum class Stage { Idle, Checking, Downloading, FetchingSignature, Installing };

    QString programAddress() const;
    QString signatureAddress() const;
    void showMessage(int slot);
    void fail();
    void install();

    Contexto& contexto_;
    UpdatePageControls controles_;
    UpdateFlavour flavour_;
    Stage stage_ = Stage::Idle;
    // The program file received, kept until its signature arrives.
    QByteArray program_;
};

} // namespace qv
