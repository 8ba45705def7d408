#pragma once
// The scan's folder work list: entries, each a folder path followed by U+0000,
// taken from the front and appended at the end. Taking an entry does not copy
// the rest of the text: a read position moves on instead, so a list that grows
// to thousands of folders costs no more per folder than a short one.
#include "scan/held_folders.h"

#include <QString>
#include <deque>

namespace qv {

// The work list of a full scan of the program root: the root with the closing
// backslash the walk needs (a drive root such as E:\ has it already) and its
// U+0000. The full scan hands it to the walk, and the walk's end test compares
// with the same text, so a scanner kept in a folder scans that folder whole.
QString rootWorkList(const QString& carpetaPrograma);

// An entry taken from the list, with the route it was appended with; the
// caller's own entries have none.
struct WorkEntry {
    QString folder;
    FolderRoute route;
};

class WorkList {
public:
    explicit WorkList(const QString& que) : text_(que), appendedFrom_(que.size()) {}

    bool empty() const { return front_ >= text_.size(); }

    // The text before the next U+0000, which is consumed with it. A last entry
    // without its U+0000 is taken whole.
    WorkEntry takeFront();

    // Appends a folder and its U+0000, with the route to the folder.
    void append(const QString& folder, FolderRoute route = {});

private:
    // Characters taken before the spent part of the text is dropped.
    static constexpr qsizetype kCompactionThreshold = 4096;

    QString text_;
    qsizetype front_ = 0;
    // Where the appended entries begin in the text, and their routes in order.
    // A caller's last entry without its U+0000 runs on into the first appended
    // one: that entry is neither, and its route is dropped.
    qsizetype appendedFrom_;
    std::deque<FolderRoute> routes_;
};

} // namespace qv
