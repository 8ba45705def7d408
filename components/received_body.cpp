#include "components/received_body.h"

#include <algorithm>

namespace qv {
namespace {

// Large enough that a program file is a few hundred blocks, small enough that
// a short answer does not take more than it needs (a block is never larger
// than what the bound still allows).
constexpr qint64 kBlockSize = 1024 * 1024;

} // namespace

bool ReceivedBody::append(QByteArrayView piece) {
    if (piece.size() > bound_ - size_) {
        clear();
        return false;
    }
    while (!piece.isEmpty()) {
        if (blocks_.empty() || blocks_.back().size() >= blocks_.back().capacity()) {
            QByteArray block;
            block.reserve(std::min(kBlockSize, bound_ - size_));
            blocks_.push_back(std::move(block));
        }
        QByteArray& block = blocks_.back();
        const qsizetype taken = std::min(block.capacity() - block.size(), piece.size());
        block.append(piece.first(taken));
        piece = piece.sliced(taken);
        size_ += taken;
    }
    return true;
}

QByteArray ReceivedBody::take() {
    QByteArray whole;
    if (blocks_.size() == 1) {
        whole = std::move(blocks_.front());
    } else {
        whole.reserve(size_);
        for (QByteArray& block : blocks_) {
            whole.append(block);
            block = QByteArray();
        }
    }
    clear();
    return whole;
}

void ReceivedBody::clear() {
    blocks_.clear();
    size_ = 0;
}

} // namespace qv
