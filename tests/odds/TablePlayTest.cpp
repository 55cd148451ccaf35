// Playing the real table with the best holds gives what the exact analysis promises.

#include "Cards.h"
#include "GameOdds.h"
#include "TablePlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace odds {
namespace {

TEST(OddsPlay, AMillionHandsOnTheTableAgreeWithTheExactReturn)
{
    const GameResult game = AnalyseGame(PayRules{}, 2, true);
    const PlayResult play = PlayTable(1'000'000, 20240611, game.strategy);
    EXPECT_EQ(play.hands, 1'000'000);
    EXPECT_EQ(play.staked, 1'000'000);
    EXPECT_DOUBLE_EQ(play.ret, static_cast<double>(play.paid) / 1e6);
    EXPECT_GT(play.standardError, 0.0);
    EXPECT_LT(std::abs(play.ret - game.ret), 4 * play.standardError)
        << "realised " << play.ret << " +/- " << play.standardError << ", exact " << game.ret;
}

TEST(OddsPlay, ASeedFixesEveryHand)
{
    const GameResult game = AnalyseGame(PayRules{}, 1, true);
    const PlayResult first = PlayTable(2000, 5, game.strategy);
    const PlayResult again = PlayTable(2000, 5, game.strategy);
    EXPECT_EQ(first.paid, again.paid);
    EXPECT_NE(first.paid, PlayTable(2000, 6, game.strategy).paid);
}

}  // namespace
}  // namespace odds
