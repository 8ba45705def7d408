#include "scan/existe.h"

#include "platform/system/attributes.h"
#include "platform/system/dir_listing.h"

#include <string>

namespace qv {

int Verificar_Existe(const QString& ruta) {
    // Every entry passes this filter, so its attributes need not be read.
    sys::DirListing listing(ruta.toStdString(), sys::Hidden | sys::System | sys::Directory,
                            sys::ListingDetail::KindOnly);
    // Only the first name counts, as Dir hands back one; a name of nothing but
    // spaces says nothing. Other blanks, such as a no-break space, are real names.
    const auto first = listing.next();
    return first && first->name.find_first_not_of(' ') != std::string::npos ? 1 : 0;
}

} // namespace qv
