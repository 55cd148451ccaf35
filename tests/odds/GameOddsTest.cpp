// The whole game: published returns of other pay tables, and the strategy table.

#include "GameOdds.h"
#include "HandOdds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <utility>

namespace odds {
namespace {

TEST(OddsGame, ReproducesThePublishedJacksOrBetterReturns)
{
    PayRules nineSix;
    nineSix.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    nineSix.minPair = 9;
    PayRules eightFive = nineSix;
    eightFive.payouts = {800, 50, 25, 8, 5, 4, 3, 2, 1};
    EXPECT_NEAR(AnalyseGame(nineSix, 2).ret * 100, 99.5439, 0.00005);
    EXPECT_NEAR(AnalyseGame(eightFive, 1).ret * 100, 97.2984, 0.00005);
}

// The published figure for 9/6 jacks or better is 19.5147; exact in lowest terms, and the same as
// the squared payouts over the final hands' chances less the squared return.
TEST(OddsGame, VarianceOfJacksOrBetterIsThePublishedOne)
{
    PayRules nineSix;
    nineSix.payouts = {800, 50, 25, 9, 6, 4, 3, 2, 1};
    nineSix.minPair = 9;
    const GameResult game = AnalyseGame(nineSix, 2);
    EXPECT_NEAR(game.variance.value, 19.5147, 0.00005);
    EXPECT_DOUBLE_EQ(game.variance.StandardDeviation(), std::sqrt(game.variance.value));

    double squares = 0;
    for (int code = 1; code < CodeCount; ++code) {
        const double pay = static_cast<double>(nineSix.PayForCode(code));
        squares += (code == OnePairCode ? game.paidPairs : game.codes[static_cast<std::size_t>(code)]) * pay * pay;
    }
    EXPECT_NEAR(game.variance.value, squares - game.ret * game.ret, 1e-9);

    // Lowest terms: numerator and denominator share no factor.
    const auto parse = [](const std::string& digits) {
        Int128 value = 0;
        for (char digit : digits)
            value = value * 10 + (digit - '0');
        return value;
    };
    Int128 a = parse(game.variance.numerator), b = parse(game.variance.denominator);
    EXPECT_NEAR(static_cast<double>(a) / static_cast<double>(b), game.variance.value, 1e-12);
    while (b != 0)
        a = std::exchange(b, a % b);
    EXPECT_EQ(static_cast<long long>(a), 1);
    // The denominator divides (EvScale * 2,598,960)^2: every deal weighs the same.
    const Int128 weight = static_cast<Int128>(EvScale) * HandCount;
    EXPECT_EQ(static_cast<long long>(weight * weight % parse(game.variance.denominator)), 0);
}

TEST(OddsGame, FrequenciesAddUpAndKeepingEveryHandPaysTheDealtHands)
{
    const GameResult game = AnalyseGame(PayRules{}, 2);
    EXPECT_NEAR(std::accumulate(game.codes.begin(), game.codes.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(game.paidPairs, game.codes[1], 1e-15);  // on this table every pair pays
    // The dealt hands by code: 1,098,240 pairs, 123,552 two pair, ... 4 royal flushes.
    const double dealt = 1098240.0 * 1 + 123552.0 * 4 + 54912.0 * 10 + 10200.0 * 20 + 5108.0 * 40 + 3744.0 * 60 +
                         624.0 * 100 + 36.0 * 200 + 4.0 * 500;
    EXPECT_DOUBLE_EQ(game.noDrawReturn, dealt / 2598960.0);
    EXPECT_GT(game.ret, game.noDrawReturn);
}

// The strategy table, looked up through the canonical renaming of the suits, gives a hold worth
// exactly the best hold of the hand analysis.
TEST(OddsGame, StrategyTableGivesABestHoldOfEveryDeal)
{
    const GameResult game = AnalyseGame(PayRules{}, 2, true);
    std::mt19937 random(7);
    std::array<Card, DeckSize> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    for (int round = 0; round < 300; ++round) {
        std::shuffle(deck.begin(), deck.end(), random);
        const FiveCards hand{deck[0], deck[1], deck[2], deck[3], deck[4]};
        const auto results = AnalyseHand(hand, PayRules{});
        const unsigned hold = StrategyHold(game.strategy, hand);
        const HoldResult& chosen =
            *std::find_if(results.begin(), results.end(), [&](const HoldResult& r) { return r.hold == hold; });
        EXPECT_EQ(chosen.total * results[0].draws, results[0].total * chosen.draws) << round;
    }
}

}  // namespace
}  // namespace odds
