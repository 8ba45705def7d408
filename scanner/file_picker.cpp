#include "scanner/file_picker.h"

#include "components/mod_cd_box.h"
#include "scan/contexto.h"

namespace qv {

QString ownProgramFile(const Contexto& contexto) {
    // On a drive root the folder keeps its closing backslash; elsewhere the
    // separator is added, so the test holds wherever the program runs.
    const QString separator = contexto.app_path.endsWith('\\') ? QString() : QStringLiteral("\\");
    return contexto.app_path + separator + contexto.app_exename + QStringLiteral(".exe");
}

QString pickFile(Contexto& contexto, QWidget* owner, const QString& title) {
    QString ruta = modCDBox::ShowOpen(*contexto.desktop, QString::fromLatin1(kFiltroArchivos),
                                      contexto.app_path, title, owner);
    if (ruta.endsWith(QChar(u'\0'))) {
        ruta.chop(1);
    }
    return ruta;
}

bool isPickable(const Contexto& contexto, const QString& path) {
    return !path.isEmpty() && path != ownProgramFile(contexto);
}

} // namespace qv
