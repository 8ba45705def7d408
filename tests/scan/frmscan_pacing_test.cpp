// The scan window paints at the pace of its screen, however often a scan
// changes its captions, and always ends up showing the last caption.
#include "tests/scan/frmscan_fixture.h"
#include "tests/support/wait_until.h"

#include <QElapsedTimer>
#include <QEvent>

namespace qv::test {
namespace {

// Counts a label's paints and notes the caption each one painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QString painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = static_cast<QLabel*>(watched)->text();
        }
        return false;
    }
};

using FrmscanPacingTest = ScanWindowTest;

TEST_F(FrmscanPacingTest, CaptionsChangeAtOnceAndArePaintedOncePerFrame) {
    PaintCounter counter;
    window->lbl_archivo_actual->installEventFilter(&counter);
    window->show();
    // Counted from the first paint of the window on show on.
    ASSERT_TRUE(waitUntil([&] { return counter.paints > 0; }));
    counter.paints = 0;

    constexpr int kChanges = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kChanges; ++i) {
        const QString caption = QStringLiteral("E:\\folder\\file%1.exe").arg(i);
        window->lbl_archivo_actual->setText(caption);
        desktop.DoEvents();
        ASSERT_EQ(window->lbl_archivo_actual->text(), caption);
    }
    const qint64 elapsed = clock.elapsed();
    // One paint per frame of at least 16 ms, and one for a frame just begun.
    EXPECT_LE(counter.paints, elapsed / 16 + 2) << "in " << elapsed << " ms";

    // The last caption is painted, at the latest when its frame comes.
    EXPECT_TRUE(waitUntil(
        [&] { return counter.painted == QStringLiteral("E:\\folder\\file%1.exe").arg(kChanges - 1); }, 10000))
        << counter.painted.toStdString();
}

} // namespace
} // namespace qv::test
