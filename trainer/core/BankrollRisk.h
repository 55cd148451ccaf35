#pragma once
// The risk of ruin of one way of playing for a bankroll and a session: the engine's exact walk
// over the bankroll from one hand's payout chances, the bankroll a 5 % risk asks for, and the
// chance of still playing after each hand of the session.

#include "Game.h"
#include "PayoutMix.h"

#include <cstdint>
#include <vector>

namespace trainer {

// The risk the view answers the bankroll for.
constexpr long double ShownRisk = 0.05L;

struct BankrollRisk {
    long double ret = 0;            // per unit staked
    long double risk = 0;           // ruined within the session
    std::int64_t unitsForRisk = 0;  // the fewest units whose risk within the session is at most ShownRisk
    // survival[k - 1]: the chance that the bankroll still stakes a hand after k hands.
    std::vector<long double> survival;
};

// units: at least 1; hands: at least 1.
BankrollRisk BankrollRiskOf(const odds::Game& game, const LineChances& chances, std::int64_t units, std::int64_t hands,
                            int threads);

// The same for several ways of playing at once, each walk on threads of its own (`threads` in all,
// at least one a walk): what a change of the bankroll or the session asks of the bankroll view.
std::vector<BankrollRisk> BankrollRisksOf(const odds::Game& game, const std::vector<LineChances>& plays,
                                          std::int64_t units, std::int64_t hands, int threads);

}  // namespace trainer
