#include "BankrollRisk.h"

#include "Bankroll.h"

#include <algorithm>
#include <map>
#include <thread>

namespace trainer {

namespace {

// One outcome per payout, lines that pay the same merged, none of chance 0, as the walk takes them.
std::vector<odds::Outcome> Outcomes(const odds::Game& game, const LineChances& chances)
{
    std::map<std::int64_t, long double> byPay;
    for (int line = 0; line <= game.LineCount(); ++line)
        if (const long double chance = chances[static_cast<std::size_t>(line)]; chance > 0)
            byPay[line < game.LineCount() ? game.Pay(line) : 0] += chance;
    std::vector<odds::Outcome> outcomes;
    for (const auto& [pay, chance] : byPay)
        outcomes.push_back({pay, chance});
    return outcomes;
}

}  // namespace

BankrollRisk BankrollRiskOf(const odds::Game& game, const LineChances& chances, std::int64_t units, std::int64_t hands,
                            int threads)
{
    odds::RuinWatch watch{units, {}};
    // The view asks again as the player types: the walk in doubles, to fifteen digits of the three
    // it shows.
    const odds::RuinCurve curve = odds::QuickRuinWithin(Outcomes(game, chances), hands, threads, watch);
    BankrollRisk risk;
    risk.ret = ReturnOf(game, chances);
    risk.risk = curve.Risk(units);
    risk.unitsForRisk = curve.UnitsFor(ShownRisk);
    risk.survival.reserve(watch.within.size());
    for (const long double within : watch.within)
        risk.survival.push_back(1 - within);
    return risk;
}

std::vector<BankrollRisk> BankrollRisksOf(const odds::Game& game, const std::vector<LineChances>& plays,
                                          std::int64_t units, std::int64_t hands, int threads)
{
    std::vector<BankrollRisk> risks(plays.size());
    const int count = static_cast<int>(plays.size());
    const int each = std::max(1, threads / std::max(count, 1));
    {
        std::vector<std::jthread> walks;
        for (std::size_t play = 0; play < plays.size(); ++play)
            walks.emplace_back([&, play] { risks[play] = BankrollRiskOf(game, plays[play], units, hands, each); });
    }
    return risks;
}

}  // namespace trainer
