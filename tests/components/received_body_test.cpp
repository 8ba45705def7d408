// The body of a download as it arrives, and its hand-over as one array.
#include "components/received_body.h"
#include "components/updater.h"
#include "tests/support/memory_peak.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The piece sent as the i-th: a letter of its own, one after another.
QByteArray pieceOf(qint64 i, qint64 size) {
    return QByteArray(size, char('a' + i % 26));
}

// Whether the whole is the pieces in the order they were sent.
bool holdsThePiecesInOrder(const QByteArray& whole, qint64 pieceSize) {
    for (qint64 i = 0; i * pieceSize < whole.size(); ++i) {
        if (QByteArrayView(whole).sliced(i * pieceSize, pieceSize) != pieceOf(i, pieceSize)) {
            return false;
        }
    }
    return true;
}

// A body at the bound of a program file, taken as the transport hands it over;
// what the process's memory grew by from the first piece to the hand-over.
qint64 growthOfABodyHandedOver() {
    const test::MemoryPeakWatch memory;
    ReceivedBody body(kProgramFileBound);
    constexpr qint64 kPiece = 64 * 1024;
    for (qint64 i = 0; i < kProgramFileBound / kPiece; ++i) {
        EXPECT_TRUE(body.append(pieceOf(i, kPiece)));
    }
    const QByteArray whole = body.take();
    const qint64 growth = memory.growth();
    EXPECT_EQ(whole.size(), kProgramFileBound);
    EXPECT_TRUE(holdsThePiecesInOrder(whole, kPiece));
    EXPECT_EQ(body.size(), 0);
    return growth;
}

// The body is never held twice, not even while it is handed over: each block
// is let go as soon as it is copied. Whatever the allocator keeps of what was
// let go, a second body costs what the first did.
TEST(ReceivedBodyTest, ASecondBodyHandedOverCostsNoMoreThanTheFirst) {
    const qint64 first = growthOfABodyHandedOver();
    const qint64 second = growthOfABodyHandedOver();
    EXPECT_LT(second, first + 64 * 1024 * 1024)
        << "the first grew memory by " << (first >> 20) << " MiB, the second by " << (second >> 20) << " MiB";
}

} // namespace
} // namespace qv
