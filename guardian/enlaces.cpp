/*
 * Turns a tray link item's name into a web address by searching a fixed table, then joining the
 * row's site base to its page path.
 */
#include "guardian/enlaces.h"

#include "components/maker_site.h"

namespace qv::guardian {
namespace {

struct Enlace {
    const char* item;
    const char* sitio;
    const char* ruta;
};

constexpr Enlace kEnlaces[] = {
    {"soporte", sitio::kEmpresa, "/foro/"},
    {"blog", sitio::kProducto, "/blog/"},
    {"colabora", sitio::kProducto, "/"},
    {"web", sitio::kEmpresa, "/"},
};

} // namespace

std::optional<QString> direccionDeEnlace(const QString& item) {
    for (const Enlace& enlace : kEnlaces) {
        if (item == QLatin1StringView(enlace.item)) {
            // For example, "blog" gives sitio::kProducto followed by "/blog/", and a name matching
            // no row gets nullopt.
            return QString::fromLatin1(enlace.sitio) + QString::fromLatin1(enlace.ruta);
        }
    }
    return std::nullopt;
}

} // namespace qv::guardian
