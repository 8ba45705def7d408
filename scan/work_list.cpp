#include "scan/work_list.h"

namespace qv {

QString rootWorkList(const QString& carpetaPrograma) {
    const QString folder =
        carpetaPrograma.endsWith(QLatin1Char('\\')) ? carpetaPrograma : carpetaPrograma + QLatin1Char('\\');
    return folder + QChar(u'\0');
}

QString WorkList::takeFront() {
    qsizetype end = text_.indexOf(QChar(u'\0'), front_);
    if (end < 0) {
        end = text_.size();
    }
    QString entry = text_.mid(front_, end - front_);
    front_ = end + 1;
    // The spent part is dropped once it outweighs what is left, so the text
    // holds little more than the folders still to come and each character is
    // moved at most once on average.
    if (front_ >= text_.size()) {
        text_.clear();
        front_ = 0;
    } else if (front_ > kCompactionThreshold && front_ * 2 > text_.size()) {
        text_.remove(0, front_);
        front_ = 0;
    }
    return entry;
}

void WorkList::append(const QString& folder) {
    text_ += folder;
    text_ += QChar(u'\0');
}

} // namespace qv
