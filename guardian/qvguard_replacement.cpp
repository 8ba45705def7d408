/*
 * Replaces qvguard.exe in the guardian's folder, either from bytes or with a copy of another file.
 * Only when the replacement reports success does it delete any staged update.ini and update.exe; a
 * failed replacement leaves them in place.
 */
#include "guardian/qvguard_replacement.h"

#include "guardian/contexto.h"
#include "platform/system/attributes.h"
#include "platform/system/files.h"
#include "platform/system/replace_file.h"

#include <span>
#include <string>

namespace qv::guardian {
namespace {

std::string qvguard(const Contexto& contexto) {
    return contexto.archivo(QStringLiteral("qvguard.exe")).toStdString();
}

// update.ini first: without it no qvguard takes update.exe for a staged update.
void removeStagedUpdate(const Contexto& contexto) {
    // Each file that exists gets normal attributes before it is deleted, so hidden, system or
    // read-only attributes do not stand in the way; a missing file is skipped.
    for (const char* nombre : {"update.ini", "update.exe"}) {
        const std::string path = contexto.archivo(QString::fromLatin1(nombre)).toStdString();
        if (sys::exists(path)) {
            sys::setAttributes(path, sys::Normal);
            sys::deleteFile(path);
        }
    }
}

bool afterReplacement(const Contexto& contexto, bool replaced) {
    if (replaced) {
        removeStagedUpdate(contexto);
    }
    return replaced;
}

} // namespace

bool replaceQvguard(const Contexto& contexto, const QByteArray& contenido) {
    // The span only views the QByteArray's bytes as std::byte for the replace call.
    const auto bytes = std::as_bytes(std::span(contenido.constData(), std::size_t(contenido.size())));
    return afterReplacement(contexto, sys::replaceFileWithBytes(qvguard(contexto), bytes));
}

bool replaceQvguardWithCopy(const Contexto& contexto, const QString& origen) {
    return afterReplacement(contexto, sys::replaceFileWithCopy(origen.toStdString(), qvguard(contexto)));
}

} // namespace qv::guardian
