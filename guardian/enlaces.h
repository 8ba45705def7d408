#pragma once
// The four web links of the tray menu: which item opens which page of the
// maker's two sites.
#include <QString>
#include <optional>

namespace qv::guardian {

// The address a link item opens; none for an item that is no link.
std::optional<QString> direccionDeEnlace(const QString& item);

} // namespace qv::guardian
