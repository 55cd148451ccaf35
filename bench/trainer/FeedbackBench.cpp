// From the draw key to the feedback painted: the trainer's window on the offscreen platform, a key
// press sent as a player's would be, timed until the verdict label has been painted (its paint
// event delivered and the event loop back). The goal is one frame, 16 ms. Each iteration deals
// the next hand untimed first, so every timed press is a real draw.
#include "MainWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PaintSeen : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void DrawKeyToFeedbackPainted(benchmark::State& state, trainer::Mode mode)
{
    QTemporaryDir folder;
    trainer::MainWindow window(2026, folder.filePath("history.sqlite"));
    window.SetMode(mode);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    QLabel* watched = nullptr;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->accessibleName() == (mode == trainer::Mode::Free ? "Prompt" : "Verdict"))
            watched = label;
    PaintSeen seen;
    watched->installEventFilter(&seen);
    for (auto _ : state) {
        state.PauseTiming();
        if (window.GetSession().GetPhase() == trainer::Session::Phase::Drawn)
            QTest::keyClick(&window, Qt::Key_Space);  // the next deal
        window.GetSession().SetHeld(0b00011u);
        QCoreApplication::processEvents();
        seen.painted = false;
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(&window, Qt::Key_Return);
        while (!seen.painted)
            QCoreApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

}  // namespace

BENCHMARK_CAPTURE(DrawKeyToFeedbackPainted, Practice, trainer::Mode::Practice)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(DrawKeyToFeedbackPainted, Free, trainer::Mode::Free)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
