/*
 * Self-update of the running program. A click downloads info.txt, and if its text differs from the
 * signature version and is a valid version text, the program file is downloaded, then its .sig.
 * Once the signature matches, install writes a staged copy and update.ini, starts the copy and
 * ends this program. stage_ gates every download callback, so stray events are ignored. Any
 * failure shows the server-error message, drops the buffer and returns to Idle.
 */
#include "scanner/self_update.h"

#include "components/update_server.h"
#include "components/update_signature.h"
#include "components/updater.h"
#include "components/vista_progress.h"
#include "detection/firmas.h"
#include "platform/desktop/desktop.h"
#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/launch.h"
#include "platform/system/paths.h"
#include "platform/system/replace_file.h"
#include "scan/contexto.h"

#include <QLabel>
#include <QLocale>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace qv {
namespace {

// Slots of contexto_.mensajes shown on the status label.
enum Mensaje { kConectando = 0, kAlDia = 1, kErrorServidor = 2, kDescargando = 3 };

// System locale without group separators, so 1234.5 is never shown as "1,234.5".
QLocale percentLocale() {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The files one install attempt has written, removed again when it fails, so
// a failed update leaves the folder as it found it.
class WrittenFiles {
public:
    void add(const QString& path) { paths_.push_back(path.toStdString()); }
    void removeAll() {
        for (const std::string& path : paths_) {
            // Attributes are reset first, since update.ini may already carry Hidden and System.
            sys::setAttributes(path, sys::Normal);
            sys::deleteFile(path);
        }
        // Cleared, so a second removeAll does nothing.
        paths_.clear();
    }

private:
    std::vector<std::string> paths_;
};

// Writes a whole file; when that fails, a file this attempt created is removed
// (one that was there before is left: its old content may still be whole).
bool writeOrUndo(const QString& path, const std::function<bool(const std::string&)>& write,
                 WrittenFiles& written) {
    const std::string target = path.toStdString();
    // Checked before the write, because the write itself creates the file.
    const bool existed = sys::exists(target);
    if (write(target)) {
        // Every successful write is recorded, including an overwrite of a file that already
        // existed, so a later failure removes that file too.
        written.add(path);
        return true;
    }
    if (!existed) {
        sys::deleteFile(target);
    }
    return false;
}

} // namespace

// For a version "5.1" the staged name is "Quorvex 5.1.exe".
UpdateFlavour quorvexUpdateFlavour() {
    return UpdateFlavour{
        QStringLiteral("/quorvex.exe"),
        [](const QString& version) { return QStringLiteral("Quorvex ") + version + QStringLiteral(".exe"); },
        UpdateFlavour::IniNames::RunningProgram};
}

QString progressPercentText(float percent) {
    return percentLocale().toString(double(percent), 'f', 1);
}

int progressBarValue(float percent) {
    // The bar shows what the text shows, so the whole number comes from the
    // one-decimal text; nearbyint rounds halves to even.
    const double shown = percentLocale().toDouble(progressPercentText(percent));
    const double whole = std::nearbyint(shown);
    // Huge values are clamped to the int range.
    if (whole >= double(INT_MAX)) {
        return INT_MAX;
    }
    return whole <= double(INT_MIN) ? INT_MIN : int(whole);
}

SelfUpdate::SelfUpdate(Contexto& contexto, const UpdatePageControls& controles, UpdateFlavour flavour,
                       QObject* parent)
    : QObject(parent), contexto_(contexto), controles_(controles), flavour_(std::move(flavour)) {
    // The signature is also fetched through actualizaciones_nuevaversion, so its Finished also
    // arrives at actualizaciones_nuevaversion_Finished and is told apart by Url.
    connect(controles_.actualizaciones_versionfirmas, &Updater::Finished, this,
            &SelfUpdate::actualizaciones_versionfirmas_Finished);
    connect(controles_.actualizaciones_nuevaversion, &Updater::Progress, this,
            &SelfUpdate::actualizaciones_nuevaversion_Progress);
    connect(controles_.actualizaciones_nuevaversion, &Updater::Finished, this,
            &SelfUpdate::actualizaciones_nuevaversion_Finished);
}

QString SelfUpdate::programAddress() const {
    return updateAddress(flavour_.serverFile);
}

QString SelfUpdate::signatureAddress() const {
    return programAddress() + QStringLiteral(".sig");
}

void SelfUpdate::showMessage(int slot) {
    controles_.actualizaciones_lbl_firmasversion->setText(contexto_.mensajes[slot]);
}

void SelfUpdate::fail() {
    showMessage(kErrorServidor);
    // Drops any downloaded program bytes held.
    program_.clear();
    stage_ = Stage::Idle;
}

void SelfUpdate::actualizaciones_cmd_actualizar_Click() {
    // A click does nothing while busy() holds.
    if (busy()) {
        return;
    }
    stage_ = Stage::Checking;
    showMessage(kConectando);
    controles_.actualizaciones_versionfirmas->Download(updateAddress(QStringLiteral("/info.txt")),
                                                       kVersionTextBound);
}

void SelfUpdate::actualizaciones_versionfirmas_Finished(const DownloadRecord& x) {
    // Finished events that arrive outside a check are dropped.
    if (stage_ != Stage::Checking) {
        return;
    }
    if (x.Status != DownloadComplete) {
        fail();
        return;
    }
    const QString version =
        QString::fromStdString(sys::fromAnsi(std::string_view(x.Data.constData(), x.Data.size())));
    // A text equal to the current signature version means up to date, even before the version-text
    // check.
    if (version == QString::fromStdString(firmas::Version_Firmas())) {
        showMessage(kAlDia);
        stage_ = Stage::Idle;
        return;
    }
    if (!isVersionText(version)) {
        fail();
        return;
    }
    // Kept for the progress text and the staged file name.
    contexto_.version_nueva = version;
    stage_ = Stage::Downloading;
    controles_.actualizaciones_nuevaversion->Download(programAddress(), kProgramFileBound);
}

void SelfUpdate::actualizaciones_nuevaversion_Progress(const DownloadRecord& x, float Percent) {
    // Progress from the .sig download is ignored, so the bar tracks only the program file.
    if (stage_ != Stage::Downloading || x.Url != programAddress()) {
        return;
    }
    controles_.actualizaciones_vistaprogress->setValue(progressBarValue(Percent));
    // Example status: the message text and version, then "42.5%", then "1024 / 4096".
    controles_.actualizaciones_lbl_firmasversion->setText(
        contexto_.mensajes[kDescargando] + contexto_.version_nueva + QStringLiteral("\r\n") +
        progressPercentText(Percent) + QStringLiteral("%\r\n") + QString::number(x.BytesReceived) +
        QStringLiteral(" / ") + QString::number(x.BytesTotal));
}

void SelfUpdate::actualizaciones_nuevaversion_Finished(const DownloadRecord& x) {
    if (stage_ == Stage::Downloading && x.Url == programAddress()) {
        if (x.Status != DownloadComplete) {
            fail();
            return;
        }
        // The program file is worth nothing without its signature, which the
        // server publishes beside it.
        program_ = x.Data;
        // The stage changes before the second download starts, so its Finished takes the else
        // branch.
        stage_ = Stage::FetchingSignature;
        controles_.actualizaciones_nuevaversion->Download(signatureAddress(), kSignatureBound);
    } else if (stage_ == Stage::FetchingSignature && x.Url == signatureAddress()) {
        // The signature is checked against the bytes exactly as downloaded.
        if (x.Status != DownloadComplete || !updateSignatureMatches(program_, x.Data)) {
            fail();
            return;
        }
        install();
    }
}

void SelfUpdate::install() {
    stage_ = Stage::Installing;
    const QString& ownFolder = contexto_.app_path;
    const QString ownFileName = contexto_.app_exename + QStringLiteral(".exe");
    const QString stagedName = flavour_.stagedName(contexto_.version_nueva);
    // A staged name that is the running program's own file would have the
    // program overwrite, and on failure remove, itself.
    if (ownFolder.isEmpty() ||
        sys::sameNameIgnoringCase(stagedName.toStdString(), ownFileName.toStdString())) {
        fail();
        return;
    }
    const QString staged = ownFolder + QStringLiteral("\\") + stagedName;
    const QString ini = ownFolder + QStringLiteral("\\update.ini");
    // Under RunningProgram the ini names this program's full path, otherwise the staged copy.
    const QString iniLine = flavour_.iniNames == UpdateFlavour::IniNames::RunningProgram
                                ? ownFolder + QStringLiteral("\\") + ownFileName
                                : staged;
    Desktop& desktop = *contexto_.desktop;
    WrittenFiles written;
    // The written file holds the checked bytes followed by CRLF.
    const QByteArray program = program_ + QByteArray("\r\n");
    program_.clear();
    // Removes every recorded file, then resets through fail.
    const auto failAndUndo = [&] {
        written.removeAll();
        fail();
    };

    const bool stagedWritten = writeOrUndo(
        staged,
        [&](const std::string& path) {
            return sys::replaceFileWithBytes(
                path, std::as_bytes(std::span(program.constData(), size_t(program.size()))));
        },
        written);
    if (!stagedWritten) {
        failAndUndo();
        return;
    }
    // Lets the interface process events between the two writes.
    desktop.DoEvents();
    const bool iniWritten = writeOrUndo(
        ini,
        [&](const std::string& path) {
            return sys::writeTextFile(path, (iniLine + QStringLiteral("\r\n")).toStdString());
        },
        written);
    // A failure to set the attributes also removes both written files.
    if (!iniWritten || !sys::setAttributes(ini.toStdString(), sys::Hidden | sys::System)) {
        failAndUndo();
        return;
    }
    desktop.DoEvents();
    if (!desktop.StartProgram(staged, sys::WindowState::NormalFocus)) {
        failAndUndo();
        return;
    }
    // Ends only after the staged program has started, leaving update.ini in place.
    desktop.EndProgram();
}

} // namespace qv
