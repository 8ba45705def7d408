#include "scanner/vigilancia.h"

#include "detection/firmas.h"
#include "detection/md5.h"
#include "platform/desktop/desktop.h"
#include "platform/system/ansi.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "scan/autorun_entries.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace qv {

Vigilancia::Vigilancia(Contexto& contexto, QWidget& ventana, QTimer& wardsweep)
    : contexto_(contexto), ventana_(ventana), wardsweep_(wardsweep), bandeja_(contexto.desktop->tray()) {}

bool Vigilancia::activa() const {
    return wardsweep_.isActive();
}

void Vigilancia::iniciar() {
    const QString tip = QString::fromLatin1(kTip);
    const bool enBandeja = bandeja_.AddTrayIcon(&ventana_, ventana_.windowIcon(), tip);
    bandeja_.ShowTrayBalloon(QString::fromLatin1(kBalloonTitle), contexto_.mensajes[9], tip,
                             kBalloonIconFlags);
    wardsweep_.start();
    // Without a tray icon nothing would bring the window back: it stays where
    // the user can reach it (a minimised window on the task bar).
    if (enBandeja) {
        ventana_.hide();
    }
}

void Vigilancia::terminar() {
    wardsweep_.stop();
    ventana_.setWindowState(Qt::WindowNoState);
    ventana_.show();
    bandeja_.RemoveTrayIcon();
}

void Vigilancia::notice(float x) {
    const QString message = modSystray::TrayMouseMessage(x);
    if (message == QLatin1String("LEFTDOWN") || message == QLatin1String("RIGHTDOWN")) {
        terminar();
    }
}

// The watch reads autorun.inf as the boot check does, but trusts the signature
// table alone and never asks the name rules.
void Vigilancia::tick() {
    const QString root = contexto_.carpeta_programa;
    MD5 digest(
        [this](const std::string& message) { contexto_.desktop->MsgBox(QString::fromStdString(message)); });

    const QString autorun = root + QStringLiteral("\\autorun.inf");
    contexto_.existe = Verificar_Existe(autorun);
    if (contexto_.existe == 0) {
        return;
    }
    const std::string autorunPath = autorun.toStdString();
    const std::optional<int> attributes = sys::getAttributes(autorunPath);
    if (!attributes || *attributes == sys::Directory) {
        return;
    }
    sys::setAttributes(autorunPath, sys::Normal);

    std::optional<std::string> line;
    {
        std::optional<sys::FileReader> reader = sys::FileReader::open(autorunPath);
        if (!reader) {
            return;
        }
        line = autorunTarget(*reader);
    }
    if (!line) {
        Vacunar(contexto_);
        return;
    }
    const QString target = QString::fromStdString(sys::fromAnsi(*line));
    const QString ruta = root + QLatin1Char('\\') + target;
    contexto_.existe = Verificar_Existe(ruta);
    const std::vector<AutorunEntry> entries = autorunEntries(root, target, contexto_.existe == 1);
    if (entries.empty()) {
        return;
    }

    // Every entry the target names is judged: the one shown is the one judged.
    const std::optional<JudgedEntry> judged = judgeEntries(entries, [&digest](const AutorunEntry& entry) {
        // A target that cannot be read (a folder) fails its digest and is shown
        // all the same: the remedies then know it by the entry itself.
        const std::string path = entry.ruta.toStdString();
        std::optional<sys::FileReader> file = sys::FileReader::open(path);
        const Veredicto veredicto = firmas::Buscar_Firma(digest.DigestFileToHexStr(file));
        return std::optional<Judgement>({veredicto, file ? std::optional(file->identity())
                                                         : sys::targetIdentity(sys::entryIdentity(path))});
    });
    if (!judged) {
        return;
    }
    const AutorunEntry& shown = judged->entry;
    frmpanel* panel = contexto_.panel;
    if (panel != nullptr) {
        panel->peligro_lbl_info->setText(
            threatText(contexto_, shown.ruta, QString::fromStdString(judged->judgement.veredicto)));
    }
    sys::setAttributes(autorunPath, sys::ReadOnly | sys::Hidden | sys::System);
    contexto_.desktop->DoEvents();
    contexto_.ruta_virus = shown.ruta;
    contexto_.nombre_virus = shown.nombre;
    contexto_.threatFile = judged->judgement.file;
    if (panel != nullptr) {
        panel->showPage(frmpanel::Pagina::peligro);
        panel->showModally();
    }
}

} // namespace qv
