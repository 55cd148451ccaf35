// Playing the real table with the best holds gives what the exact analysis promises.

#include "Cards.h"
#include "Game.h"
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

TEST(OddsPlay, AGameOfThisTableDealsAndPaysExactlyAsTheTableDoes)
{
    const Game table{PayRules{}};
    const GameResult game = AnalyseGame(table, 2, true);
    for (std::uint32_t seed : {0u, 7u, 4'294'967'295u}) {
        const PlayResult real = PlayTable(20'000, seed, game.strategy);
        const PlayResult asData = PlayGame(table, 20'000, seed, game.strategy);
        EXPECT_EQ(asData.paid, real.paid) << "seed " << seed;
        EXPECT_DOUBLE_EQ(asData.standardError, real.standardError) << "seed " << seed;
    }
}

TEST(OddsPlay, AJokerGameDealsTheJokerAsOftenAsAnyCard)
{
    GameDefinition definition;
    definition.deckSize = 53;
    definition.wild = WildCards::Joker;
    definition.lines = {{HandKind::FiveOfAKind, AllRankBits, AllRankBits, 200, "five of a kind"},
                        {HandKind::Pair, RankBit(Ace), AllRankBits, 1, "aces"}};
    const Game joker(definition);
    const GameResult game = AnalyseGame(joker, 2, true);
    const PlayResult play = PlayGame(joker, 400'000, 11, game.strategy);
    EXPECT_LT(std::abs(play.ret - game.ret), 4 * play.standardError)
        << "realised " << play.ret << " +/- " << play.standardError << ", exact " << game.ret;
}

}  // namespace
}  // namespace odds
