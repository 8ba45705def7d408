/*
 * Resolves the update server's base address from the environment or the built-in default, joins
 * paths to it, and judges whether a server answer can serve as a version in a file name.
 */
#include "components/update_server.h"

#include <QtGlobal>
#include <algorithm>

namespace qv {
namespace {

constexpr qsizetype kLongestVersion = 64;

// Catches path and drive separators, wildcard and quoting characters, and control and
// line-separator characters.
bool cannotStandInAFileName(QChar c) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return forbidden.contains(c) || c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

} // namespace

QString updateServer() {
    QString server = qEnvironmentVariable("QUORVEX_UPDATE_SERVER");
    if (server.isEmpty()) {
        server = QString::fromLatin1(kDefaultUpdateServer);
    }
    while (server.endsWith('/')) {
        server.chop(1);
    }
    return server;
}

QString updateAddress(const QString& path) {
    return updateServer() + path;
}

bool isVersionText(const QString& text) {
    // Length counts UTF-16 code units.
    if (text.isEmpty() || text.size() > kLongestVersion || text == "." || text == "..") {
        return false;
    }
    return std::none_of(text.begin(), text.end(), cannotStandInAFileName);
}

} // namespace qv
