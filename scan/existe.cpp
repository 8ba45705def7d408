#include "scan/existe.h"

#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"

namespace qv {

int Verificar_Existe(const QString& ruta) {
    sys::DirListing listing(ruta.toStdString(), sys::Hidden | sys::System | sys::Directory);
    // Only the first name counts, as Dir hands back one; a blank one says nothing.
    const auto first = listing.next();
    return first && !QString::fromStdString(first->name).trimmed().isEmpty() ? 1 : 0;
}

} // namespace qv
