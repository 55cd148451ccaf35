#pragma once
// What the whole game is worth hold by hold under one pay table, made once and kept for every
// chart evaluated or searched on that table.

#include "Cards.h"
#include "Combinatorics.h"
#include "Game.h"
#include "PayRules.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace odds {

// Every figure of a chart is a count of EvScale-scaled payout summed over the 2,598,960 deals:
// divided by this, it is a payout per hand (per point staked).
constexpr std::int64_t FigureDenominator = EvScale * HandCount;

// Every suit class of deals with its weight, the EvScale-scaled value of each of its 32 holds and
// of its best hold. Made once per pay table and shared by the generator's tiers and the evaluator.
struct ClassValues {
    std::string game;  // the game's identity: what it deals and pays
    Int128 denominator = FigureDenominator;
    std::int64_t evScale = EvScale;
    std::vector<FiveCards> cards;  // ascending, in the order of DealClasses()
    std::vector<std::int32_t> weight;
    std::vector<std::int64_t> values;  // 32 per class, by hold mask
    std::vector<std::int64_t> best;
    std::vector<std::int64_t> second;  // the best value below the best (the best when all are equal)
    std::int64_t Value(std::size_t c, unsigned hold) const noexcept { return values[c * 32 + hold]; }
};
// The values of the last pay table asked for are kept (one table's worth, about 40 MB) so that asking
// again costs nothing; the reference stays valid while the caller holds it.
std::shared_ptr<const ClassValues> ClassValuesFor(const PayRules& rules, int threads);
std::shared_ptr<const ClassValues> ClassValuesFor(const Game& game, int threads);

// The largest of a deal's 32 hold values below best, or best when none is.
std::int64_t SecondBest(const std::int64_t* values, std::int64_t best) noexcept;

}  // namespace odds
