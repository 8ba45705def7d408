// The cost of one animation frame of each bar: the tick that composes it and
// the paint that puts it on screen. Both bars tick every millisecond while they
// sweep, so a frame must stay in the microseconds.
#include "components/vista_progress.h"
#include "scan/vista_progress_scan.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

template <typename Bar>
void prepare(Bar& bar);

template <>
void prepare(qv::VistaProgress& bar) {
    bar.resize(393, 15);
    bar.setValue(100);
}

template <>
void prepare(qv::VistaProgressScan& bar) {
    bar.resize(508, 17);
    bar.setEnable(true);
}

template <typename Bar, void (Bar::*tick)()>
void BM_Tick(benchmark::State& state) {
    Bar bar;
    prepare(bar);
    for (auto _ : state) {
        (bar.*tick)();
    }
}

template <typename Bar, void (Bar::*tick)()>
void BM_TickAndPaint(benchmark::State& state) {
    Bar bar;
    prepare(bar);
    QImage screen(bar.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        (bar.*tick)();
        bar.render(&screen);
    }
}

BENCHMARK(BM_Tick<qv::VistaProgress, &qv::VistaProgress::tmrAnimate_Timer>);
BENCHMARK(BM_TickAndPaint<qv::VistaProgress, &qv::VistaProgress::tmrAnimate_Timer>);
BENCHMARK(BM_Tick<qv::VistaProgressScan, &qv::VistaProgressScan::TmrAnimate_Timer>);
BENCHMARK(BM_TickAndPaint<qv::VistaProgressScan, &qv::VistaProgressScan::TmrAnimate_Timer>);

} // namespace
