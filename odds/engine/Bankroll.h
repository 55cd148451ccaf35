#pragma once
// The risk of ruin: the chance that a bankroll runs out within a number of hands, each hand staking
// one unit and paying back what one hand's payout distribution says, hands independent. Worked out
// exactly by a walk over the bankroll, not by dealing.

#include "Combinatorics.h"
#include "Game.h"

#include <cstdint>
#include <vector>

namespace odds {

// One payout of a hand, per unit staked (0: the stake is lost), and its chance.
struct Outcome {
    std::int64_t pay = 0;
    long double chance = 0;
};

// The outcomes of the game's lines, counted exactly (nothing last) out of `total`: one outcome per
// payout, lines that pay the same merged, payouts ascending, none of chance 0.
std::vector<Outcome> OutcomesOf(const Game& game, const std::vector<Int128>& lines, Int128 total);

// Cashback is counted in millionths of a stake, paid back every hand: 0.25 % is 2500.
constexpr std::int64_t CashbackScale = 1'000'000;

// The chance of ruin within the hands for every bankroll that can be ruined: a bankroll is ruined
// when it cannot stake the next hand (less than one unit is left), and one of `safeFrom` units or
// more cannot be, as each hand loses at most one unit less the cashback.
class RuinCurve {
public:
    // From one bankroll of a unit: risk[0] is a unit's, risk[b - 1] b units'.
    RuinCurve(std::vector<long double> risk, std::int64_t safeFrom) : risk_(std::move(risk)), safeFrom_(safeFrom) { }

    // The chance that `units` (at least 1) are ruined within the hands.
    long double Risk(std::int64_t units) const noexcept
    {
        return units >= safeFrom_ ? 0.0L : risk_[static_cast<std::size_t>(units - 1)];
    }
    // The fewest whole units whose risk is at most `risk`; the risk falls as the bankroll grows.
    std::int64_t UnitsFor(long double risk) const noexcept;
    std::int64_t SafeFrom() const noexcept { return safeFrom_; }

private:
    std::vector<long double> risk_;
    std::int64_t safeFrom_;
};

// The walk: for `hands` hands (at least 1) from the last back, the chance of ruin in the hands
// still to play of every bankroll that can still be ruined and not already is; the cashback (0 to
// below CashbackScale) is a fixed sum every hand, so it moves the ruin line rather than the
// bankroll, which stays whole. `threads` share each hand's bankrolls.
RuinCurve RuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, std::int64_t cashback, int threads);

// One bankroll followed through the walk: with no cashback the walk's k-th hand from the last
// leaves every bankroll's chance of ruin within k hands, so one walk gives the whole course of a
// session (a survival plot) for no more work.
struct RuinWatch {
    std::int64_t units = 1;
    std::vector<long double> within;  // within[k - 1]: the chance of ruin within k hands
};
// The same walk, filling `watch` (within the hands' size); no cashback.
RuinCurve RuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, int threads, RuinWatch& watch);
// The same walk in double precision: some fifteen significant digits rather than eighteen, for a
// view that answers as the player types; several times faster, the sums of doubles running side by
// side in the processor's vector registers where the long doubles' x87 loads go one at a time.
RuinCurve QuickRuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, int threads, RuinWatch& watch);

// What the normal distribution says for the sum of `hands` payouts of this mean net result and
// variance per hand: the chance that it ends `units` down or worse (no barrier), and the chance that
// a Brownian motion of that drift and variance reaches `units` down within the hands (the
// reflection formula).
struct NormalRisk {
    long double atTheEnd = 0;
    long double firstPassage = 0;
};
NormalRisk NormalRiskOf(long double mean, long double variance, std::int64_t units, std::int64_t hands);

}  // namespace odds
