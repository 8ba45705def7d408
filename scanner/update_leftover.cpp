/*
 * Judges from the path text alone whether a path from update.ini names a deletable leftover: an
 * .exe lying directly in the program's folder that is not the program's own file.
 */
#include "scanner/update_leftover.h"

#include "platform/system/paths.h"

namespace qv {
namespace {

// "E:\\sub\\" and "e:\sub" name one folder: runs of backslashes count as one
// and closing ones are dropped.
QString plainFolder(QString folder) {
    // The loop repeats because one replace pass over three backslashes leaves two, not one.
    while (folder.contains(QStringLiteral("\\\\"))) {
        folder.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    }
    while (folder.endsWith('\\')) {
        folder.chop(1);
    }
    return folder;
}

} // namespace

bool mayDeleteAfterUpdate(const QString& named, const QString& ownFolder, const QString& ownFileName) {
    const qsizetype cut = named.lastIndexOf('\\');
    if (cut < 0 || ownFolder.isEmpty()) {
        return false;
    }
    const QString folder = named.left(cut);
    const QString name = named.mid(cut + 1);
    // A '/' in the part after the last backslash, as in "x/../y.exe", could reach another folder,
    // so such names are refused.
    if (name.contains('/') || !name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        return false;
    }
    return sys::sameNameIgnoringCase(plainFolder(folder).toStdString(),
                                     plainFolder(ownFolder).toStdString()) &&
           !sys::sameNameIgnoringCase(name.toStdString(), ownFileName.toStdString());
}

} // namespace qv
