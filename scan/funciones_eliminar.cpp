#include "platform/desktop/desktop.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "scan/contexto.h"
#include "scan/frmpanel.h"
#include "scan/funciones.h"
#include "scan/remedy_steps.h"

#include <array>
#include <string>

namespace qv {
namespace {

// Windows keeps these running, so they can only go at the next logon.
constexpr std::array<const char*, 6> kProtectedNames = {
    "explorer.exe", "crss.exe", "services.exe", "svchost.exe", "spoolsv.exe", "winlogon.exe",
};

// A twin listed under its own form is still the program of its plain name.
bool isProtected(const QString& nombre) {
    const QString plain = QString::fromStdString(sys::plainName(nombre.toStdString())).toLower();
    for (const char* name : kProtectedNames) {
        if (plain == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

void hidePanel(Contexto& contexto) {
    if (contexto.panel != nullptr) {
        contexto.panel->hide();
    }
}

void deleteAtNextLogon(const QString& ruta) {
    const std::string name = std::string(sys::kRunOnceKey) + "\\QuorvexDelete" + sys::timeText(sys::now());
    const std::string command = "cmd /c del \"" + ruta.toStdString() + "\"";
    sys::regWrite(name, command);
}

} // namespace

void Eliminar_Virus(Contexto& contexto, const QString& rutaDada,
                    const std::optional<sys::FileIdentity>& judgedGiven, QString& nombre) {
    // Our own copies: a watch tick during the yield below may set a new threat
    // on show, and the caller may have handed us those very variables.
    const QString ruta = rutaDada;
    const std::optional<sys::FileIdentity> judged = judgedGiven;
    nombre = nombre.toLower();
    if (auto file = holdForStep(RemedyStep::AttributeClearing, ruta, judged)) {
        file->makeOrdinary();
    }
    if (isProtected(nombre)) {
        // The value deletes whatever holds the name at the next logon: it is
        // written only while that is the file judged.
        if (holdForStep(RemedyStep::RunOnceValue, ruta, judged)) {
            deleteAtNextLogon(ruta);
        }
        contexto.desktop->MsgBox(contexto.mensajes[6], MsgBoxWarning | MsgBoxOkOnly);
        hidePanel(contexto);
        return;
    }
    Buscar_Proceso(contexto, ruta, judged);
    if (!contexto.pid_virus.isEmpty() && holdForStep(RemedyStep::ProcessEnd, ruta, judged)) {
        Terminar_Proceso(contexto, contexto.pid_virus);
    }
    contexto.desktop->DoEvents();
    auto file = holdForStep(RemedyStep::Removal, ruta, judged);
    if (!file || !file->removeName()) {
        contexto.desktop->MsgBox(QStringLiteral("Error al tratar el virus"), MsgBoxOkOnly);
        return;
    }
    hidePanel(contexto);
}

} // namespace qv
