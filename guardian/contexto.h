#pragma once
// The state the guardian's windows share: the desktop they ask for boxes,
// dialogs and program starts, and the guardian's folder, where everything the
// guardian reads, writes or starts lies.
#include <QString>

namespace qv {
class Desktop;
} // namespace qv

namespace qv::guardian {

struct Contexto {
    Desktop* desktop = nullptr;
    // The folder of the guardian's own program file, as the program's path
    // gives it ("C:\Programas\Quorvex", "E:\" on a drive root).
    QString carpeta;

    // A file of the guardian's folder, joined as plain text: the folder, "\"
    // and the name.
    QString archivo(const QString& nombre) const { return carpeta + u'\\' + nombre; }
};

} // namespace qv::guardian
