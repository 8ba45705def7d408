#include "scan/autorun.h"

#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/desktop/desktop.h"
#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "scan/autorun_entries.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"

#include <QLabel>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// The target's file name: what follows its last backslash. A twin is judged
// by its plain name, as the walk judges it.
std::string fileNameOf(const QString& nombre) {
    return sys::plainName(nombre.mid(nombre.lastIndexOf(QLatin1Char('\\')) + 1).toStdString());
}

// The verdict on one entry the target names, from the bytes of the file opened
// for it; none when it cannot be opened (a folder among them).
std::optional<Judgement> judge(MD5& digest, const AutorunEntry& entry) {
    const std::string path = entry.ruta.toStdString();
    const auto attributes = sys::getAttributes(path);
    if (!attributes || (*attributes & sys::Directory) != 0) {
        return std::nullopt;
    }
    std::optional<sys::FileReader> file = sys::FileReader::open(path);
    if (!file) {
        return std::nullopt;
    }
    Veredicto veredicto = firmas::Buscar_Firma(digest.DigestFileToHexStr(file));
    if (veredicto == verdicts::kUnknown) {
        std::string nombre = fileNameOf(entry.nombre);
        veredicto = firmas::Analizar_Nombre(nombre, file->length());
    }
    return Judgement{std::move(veredicto), file->identity()};
}

// Judges what the target names and shows the chosen entry on the threat page.
// False when a step fails before the page is shown.
bool showTarget(Contexto& contexto, MD5& digest, const QString& autorun,
                const std::vector<AutorunEntry>& entries) {
    const auto judged =
        judgeEntries(entries, [&digest](const AutorunEntry& entry) { return judge(digest, entry); });
    frmpanel* panel = contexto.panel;
    if (!judged || panel == nullptr) {
        return false;
    }
    const AutorunEntry& shown = judged->entry;
    panel->peligro_lbl_info->setText(
        threatText(contexto, shown.ruta, QString::fromStdString(judged->judgement.veredicto)));
    if (!sys::setAttributes(autorun.toStdString(), sys::ReadOnly | sys::Hidden | sys::System)) {
        return false;
    }
    contexto.desktop->DoEvents();
    contexto.ruta_virus = shown.ruta;
    contexto.nombre_virus = shown.nombre;
    contexto.threatFile = judged->judgement.file;
    panel->showPage(frmpanel::Pagina::peligro);
    panel->showModally();
    return true;
}

} // namespace

void Analizar_Autorun(Contexto& contexto, const QString& root) {
    MD5 digest([&contexto](const std::string& message) {
        contexto.desktop->MsgBox(QString::fromStdString(message));
    });
    const QString autorun = root + QStringLiteral("\\autorun.inf");
    contexto.existe = Verificar_Existe(autorun);
    if (contexto.existe == 0) {
        Mostrar_Terminado(contexto);
        return;
    }
    const std::string autorunPath = autorun.toStdString();
    const auto attributes = sys::getAttributes(autorunPath);
    constexpr int kFolder = sys::Directory;
    constexpr int kHiddenSystemFolder = sys::Directory | sys::Hidden | sys::System;
    // A folder of that name is the vaccine of other tools; so is, for us, an
    // entry we can neither make ordinary nor read.
    if (!attributes || *attributes == kFolder || *attributes == kHiddenSystemFolder ||
        !sys::setAttributes(autorunPath, sys::Normal)) {
        Mostrar_Terminado(contexto);
        return;
    }
    std::optional<std::string> line;
    {
        auto reader = sys::FileReader::open(autorunPath);
        if (!reader) {
            Mostrar_Terminado(contexto);
            return;
        }
        line = autorunTarget(*reader);
    }
    if (!line) {
        Mostrar_Terminado(contexto);
        Vacunar(contexto);
        return;
    }
    const QString target = QString::fromStdString(sys::fromAnsi(*line));
    const QString ruta = root + QLatin1Char('\\') + target;
    contexto.existe = Verificar_Existe(ruta);
    const std::vector<AutorunEntry> entries = autorunEntries(root, target, contexto.existe == 1);
    if (entries.empty()) {
        Mostrar_Terminado(contexto);
        return;
    }
    if (!showTarget(contexto, digest, autorun, entries)) {
        Vacunar(contexto);
    }
}

} // namespace qv
