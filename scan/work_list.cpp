#include "scan/work_list.h"

#include <algorithm>

namespace qv {

QString rootWorkList(const QString& carpetaPrograma) {
    const QString folder =
        carpetaPrograma.endsWith(QLatin1Char('\\')) ? carpetaPrograma : carpetaPrograma + QLatin1Char('\\');
    return folder + QChar(u'\0');
}

WorkEntry WorkList::takeFront() {
    qsizetype end = text_.indexOf(QChar(u'\0'), front_);
    WorkEntry entry;
    if (end < 0) {
        end = text_.size();
    } else if (end >= appendedFrom_ && !routes_.empty()) {
        if (front_ >= appendedFrom_) {
            entry.route = std::move(routes_.front());
        }
        routes_.pop_front();
    }
    entry.folder = text_.mid(front_, end - front_);
    front_ = end + 1;
    // The spent part is dropped once it outweighs what is left, so the text
    // holds little more than the folders still to come and each character is
    // moved at most once on average.
    if (front_ >= text_.size()) {
        text_.clear();
        front_ = 0;
        appendedFrom_ = 0;
    } else if (front_ > kCompactionThreshold && front_ * 2 > text_.size()) {
        text_.remove(0, front_);
        appendedFrom_ = std::max<qsizetype>(0, appendedFrom_ - front_);
        front_ = 0;
    }
    return entry;
}

void WorkList::append(const QString& folder, FolderRoute route) {
    text_ += folder;
    text_ += QChar(u'\0');
    routes_.push_back(std::move(route));
}

} // namespace qv
