#include "components/received_body.h"

#include "platform/system/memory_pages.h"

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
        // Each block leaves the process as soon as it is copied: an allocator
        // may keep freed memory, and a body kept twice over while it is handed
        // over would cost twice its size.
        whole.reserve(size_);
        for (QByteArray& block : blocks_) {
            whole.append(block);
            sys::releasePages(block.data(), std::size_t(block.size()));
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
