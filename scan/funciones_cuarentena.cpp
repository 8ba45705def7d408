/*
 * Moves a threat into the quarantine folder under the program's own folder, and lists that folder
 * back. quarantineFile builds the entry name from the path and today's short date. It then makes
 * sure the folder exists, makes the file ordinary, copies it in and removes the source. Before
 * each step it asks holdForStep for the file anew, so no step acts once the path names another
 * file. Cargar_Cuarentena reads the entries back into contexto.cuarentena and signals the main
 * window.
 */
#include "platform/system/attributes.h"
#include "platform/system/clock.h"
#include "platform/system/dir_listing.h"
#include "platform/system/files.h"
#include "scan/contexto.h"
#include "scan/funciones.h"
#include "scan/remedy_steps.h"

namespace qv {

QString quarantineEntryName(const QString& ruta, const QString& fecha) {
    QString name = ruta + QLatin1Char('-') + fecha + QStringLiteral(".quorvexvirus");
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    // The colon is swapped for a semicolon after the separators become dashes, so a drive letter
    // stays visible in the flat name.
    name.replace(QLatin1Char(':'), QLatin1Char(';'));
    return name;
}

bool quarantineFile(Contexto& contexto, const QString& ruta, const std::optional<sys::FileIdentity>& judged) {
    const QString entry = quarantineEntryName(ruta, QString::fromStdString(sys::shortDate(sys::now())));
    const QString& ownFolder = contexto.app_path;
    // A zero result means the folder is missing and is made first; the value stays in contexto for
    // the caller.
    contexto.existe = Verificar_Existe(ownFolder + QStringLiteral("\\cuarentena"));
    if (contexto.existe == 0 &&
        !sys::makeFolder((ownFolder + QStringLiteral("\\Cuarentena")).toStdString())) {
        return false;
    }
    // The file is taken again for each step because anything put under ruta since the previous
    // step makes holdForStep give nothing, and the move stops there.
    auto file = holdForStep(RemedyStep::AttributeClearing, ruta, judged);
    if (!file || !file->makeOrdinary()) {
        return false;
    }
    file = holdForStep(RemedyStep::QuarantineCopy, ruta, judged);
    if (!file || !file->copyTo((ownFolder + QStringLiteral("\\cuarentena\\") + entry).toStdString(), true)) {
        return false;
    }
    file = holdForStep(RemedyStep::SourceDeletion, ruta, judged);
    return file && file->removeName();
}

void Cargar_Cuarentena(Contexto& contexto) {
    contexto.cuarentena.clear();
    sys::DirListing listing(
        (contexto.app_path + QStringLiteral("\\Cuarentena\\*.quorvexvirus")).toStdString(), sys::Normal);
    while (const auto entry = listing.next()) {
        contexto.cuarentena.append(QString::fromStdString(entry->name));
    }
    // The callback is optional; without it the list is still refilled.
    if (contexto.cuarentena_cargada) {
        contexto.cuarentena_cargada();
    }
}

} // namespace qv
