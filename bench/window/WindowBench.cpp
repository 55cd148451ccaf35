// Plays hands through the main window as a player would (clicks on the window, repaints through
// the event loop) on the offscreen platform, from the generated card table. Prints resident
// memory every 1,000 hands of the long run: it must stay flat.
//   bench_window [--benchmark_filter=...]
#include <QApplication>

#include "ErrorDisplay.h"
#include "Game.h"
#include "ProcStatus.h"

#include <QDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void Click(TForm1& form, QWidget* widget)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&form, widget->rect().center()));
}

// One hand: mark two cards, draw, deal again; then let the window repaint.
void PlayHand(TForm1& form)
{
    Click(form, form.HC2);
    Click(form, form.Image4);
    Click(form, form.Image6);
    Click(form, form.Image6);
    QCoreApplication::processEvents();
}

int errorsShown = 0;

void BM_Hand(benchmark::State& state)
{
    TForm1 form;
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        PlayHand(form);
    state.counters["errors"] = errorsShown;
}
BENCHMARK(BM_Hand)->Unit(benchmark::kMicrosecond);

// 10,000 hands in one window; resident memory at the start and after every 1,000 hands.
void BM_TenThousandHands(benchmark::State& state)
{
    for (auto _ : state) {
        TForm1 form;
        form.show();
        QCoreApplication::processEvents();
        const long start = ProcStatusKiB("VmRSS");
        std::fprintf(stderr, "hands %5d  resident %ld KiB\n", 0, start);
        long last = start;
        for (int hand = 1; hand <= 10000; ++hand) {
            PlayHand(form);
            if (hand % 1000 == 0) {
                last = ProcStatusKiB("VmRSS");
                std::fprintf(stderr, "hands %5d  resident %ld KiB\n", hand, last);
            }
        }
        state.counters["rss_start_KiB"] = static_cast<double>(start);
        state.counters["rss_end_KiB"] = static_cast<double>(last);
        state.counters["score"] = form.Table.Score;
    }
    state.counters["errors"] = errorsShown;
}
BENCHMARK(BM_TenThousandHands)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!QDir::setCurrent(QStringLiteral(TARVELLO_TABLE_DIR))) {
        std::fprintf(stderr, "no card table at %s\n", TARVELLO_TABLE_DIR);
        return 1;
    }
    // A failed load must not stop the run behind a modal box; count it instead.
    SetErrorDisplayHook([](const QString&, const QString&) { ++errorsShown; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
