#pragma once
// A Windows path shortened in its middle for a place too small for it, as
// "E:\\carpeta\…\virus.exe" stands for "E:\\carpeta\a\b\c\virus.exe": the
// parts that tell a file apart, its drive, its first folder and its name, stay
// longest, and "…" shows where characters were left out.
#include <QString>

namespace qv {

// `path` with `cut` of its characters left out, each part that lost some
// shortened in its own middle with "…" in their place, in this order: the
// folders between the first folder and the file's name; the file's name before
// its extension; the first folder; the extension after its dot. The drive, the
// backslashes that follow it and the one before the file's name stay. A cut of
// 0 gives the path itself, a cut beyond shortestCut the shortest form.
QString shortenedPath(const QString& path, int cut);

// The cut that leaves every part that may be shortened at its "…" alone.
int shortestCut(const QString& path);

} // namespace qv
