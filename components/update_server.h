#pragma once
// The update server: where it is, and what of its answers may stand for a
// version. Its host is a setting: the maker's server by default, or the address
// that QUORVEX_UPDATE_SERVER holds (scheme, host and optional port, for example
// "http://127.0.0.1:8080"), for tests and private mirrors.
#include <QString>

namespace qv {

inline constexpr char kDefaultUpdateServer[] = "http://update.quorvex.example";

// The server's address without a closing "/".
QString updateServer();

// The full address of a path on the server ("/info.txt").
QString updateAddress(const QString& path);

// Whether the text of "/info.txt" can be a version. The version becomes part of
// a file name, so a text that is empty, longer than 64 characters, "." or "..",
// or holds a path separator, ":", *?"<>|, a control character or a line end is
// none.
bool isVersionText(const QString& text);

} // namespace qv
