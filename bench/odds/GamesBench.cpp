// How fast the engine answers for every game it knows: each preset's whole game beside jacks or
// better 9/6's in the same run, and all of them as the games command computes them.

#include "GameOdds.h"
#include "Presets.h"
#include "ProcStatus.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

double Seconds(const odds::Game& game)
{
    const auto start = std::chrono::steady_clock::now();
    const odds::GameResult result = odds::AnalyseGame(game, 2);
    benchmark::DoNotOptimize(result.ret);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One preset's whole game on two threads (the time measured), with jacks or better 9/6's timed in
// the same iteration for the ratio; Arg: the preset's place in Presets().
void BM_PresetGame(benchmark::State& state)
{
    const auto& preset = odds::Presets().at(static_cast<std::size_t>(state.range(0)));
    const odds::Game game(odds::PresetDefinition(preset.name));
    const odds::Game jacks(odds::PresetDefinition("jacks-or-better-9/6"));
    state.SetLabel(std::string(preset.name));
    double mine = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double seconds = Seconds(game);
        theirs += Seconds(jacks);
        mine += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["times_jacks_9_6"] = mine / theirs;
    state.counters["deals"] = static_cast<double>(game.HandCount());
}

// What the games command computes: every preset, shared over two threads.
void BM_EveryPreset(benchmark::State& state)
{
    for (auto _ : state) {
        const auto all = odds::AnalyseEveryPreset(2);
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["presets"] = static_cast<double>(odds::Presets().size());
    state.counters["peak_rss_MiB"] = static_cast<double>(ProcStatusKiB("VmHWM")) / 1024;
}

}  // namespace

// The presets are counted once the program runs: their texts are not there before main.
int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("BM_PresetGame", BM_PresetGame)
        ->DenseRange(0, static_cast<int>(odds::Presets().size()) - 1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_EveryPreset", BM_EveryPreset)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
