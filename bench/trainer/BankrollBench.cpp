// The bankroll view's answer to a change of its inputs: the three risks of ruin (the best play,
// the chart's, the player's own) and their survival over the session, from one hand's payouts
// worked out when the view opened; the walks alone, and the view itself from the change of its
// spin box to the figures on screen (offscreen). The goal is 100 ms for 500 units over 5,000 hands.
#include "BankrollRisk.h"
#include "BankrollView.h"
#include "PayoutMix.h"
#include "TierCharts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSignalSpy>
#include <QSpinBox>

#include <random>

namespace {

struct Plays {
    odds::Game game{odds::PayRules{}};
    std::vector<trainer::LineChances> chances;
    std::vector<trainer::HandRecord> hands;  // the player's
};

// The expert chart, and a player who keeps to it but throws one deal in five of every rule away.
const Plays& ThreePlays()
{
    static const Plays plays = [] {
        Plays made;
        const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
        const odds::Chart& chart = charts.back().chart;
        const trainer::ChartPayouts payouts = trainer::ChartPayoutsOf(made.game, chart, 2);
        std::mt19937 random(2027);
        std::vector<trainer::HandRecord>& hands = made.hands;
        for (int n = 0; n < 2'000; ++n) {
            std::vector<int> deck(52);
            for (int card = 0; card < 52; ++card)
                deck[static_cast<std::size_t>(card)] = card;
            std::shuffle(deck.begin(), deck.end(), random);
            trainer::HandRecord hand;
            for (std::size_t i = 0; i < 5; ++i)
                hand.dealt[i] = odds::MakeCard(deck[i] % 13, deck[i] / 13);
            hand.hold = n % 5 == 0 ? 0 : chart.Decide(hand.dealt).hold;
            hands.push_back(hand);
        }
        const trainer::OwnPlay own = trainer::OwnPlayOf(hands, made.game, chart, payouts);
        made.chances = {payouts.best, payouts.chart, own.chances};
        return made;
    }();
    return plays;
}

void InputChangeToThreeRisks(benchmark::State& state)
{
    const Plays& plays = ThreePlays();
    const auto units = state.range(0);
    const auto hands = state.range(1);
    const auto threads = static_cast<int>(state.range(2));
    double risk = 0;
    for (auto _ : state)
        risk = static_cast<double>(trainer::BankrollRisksOf(plays.game, plays.chances, units, hands, threads)[0].risk);
    state.counters["best_risk_percent"] = 100 * risk;
}
BENCHMARK(InputChangeToThreeRisks)
    ->Args({500, 5'000, 3})
    ->Args({1'000, 10'000, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The view: the session changed by one hand, as a player steps its spin box, to the figures shown.
void ViewAnswersAnInputChange(benchmark::State& state)
{
    const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    trainer::BankrollView view;
    view.resize(600, 700);
    view.show();
    QSignalSpy shown(&view, &trainer::BankrollView::FiguresShown);
    view.ShowGame(std::make_shared<const odds::Game>(odds::PayRules{}), QStringLiteral("This table"),
                  charts.back().chart, QStringLiteral("Expert"), ThreePlays().hands);
    view.SetInputs(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    shown.wait(60'000);
    auto* session = view.findChildren<QSpinBox*>().at(1);
    int step = 1;
    for (auto _ : state) {
        shown.clear();
        session->setValue(session->value() + step);
        step = -step;
        while (shown.isEmpty())
            shown.wait(10'000);
    }
    state.counters["plays"] = static_cast<double>(view.Figures().size());
}
BENCHMARK(ViewAnswersAnInputChange)->Args({500, 5'000})->Unit(benchmark::kMillisecond)->UseRealTime();

// Once when the view opens or the chart changes: the game's payouts under the best play and the
// chart, rule by rule.
void PayoutsWhenOpened(benchmark::State& state)
{
    const odds::Game game{odds::PayRules{}};
    const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    for (auto _ : state)
        benchmark::DoNotOptimize(trainer::ChartPayoutsOf(game, charts.back().chart, 2));
}
BENCHMARK(PayoutsWhenOpened)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
