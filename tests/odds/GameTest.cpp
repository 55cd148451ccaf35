// The engine for games given as data: the judge on hands players know, the hold values of wild-card
// games against every draw walked one by one, and the returns players' guides publish.

#include "GameOdds.h"
#include "GameWalk.h"
#include "OddsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace odds {
namespace {

using test::HandOf;

unsigned Ranks(std::initializer_list<int> ranks)
{
    unsigned bits = 0;
    for (int rank : ranks)
        bits |= RankBit(rank);
    return bits;
}
constexpr int Two = 0, Three = 1, Four = 2, Five = 3, Jack = 9, King = 11;

PayLine Line(HandKind kind, std::int64_t payout, unsigned ranks = AllRankBits, unsigned kickers = AllRankBits)
{
    PayLine line{kind, ranks, kickers, payout, ""};
    line.name = DefaultLineName(line);
    return line;
}

GameDefinition DeucesWild()
{
    GameDefinition game;
    game.name = "deuces";
    game.wild = WildCards::Deuces;
    game.lines = {Line(HandKind::NaturalRoyalFlush, 800), Line(HandKind::FourDeuces, 200),
                  Line(HandKind::WildRoyalFlush, 25),     Line(HandKind::FiveOfAKind, 15),
                  Line(HandKind::StraightFlush, 9),       Line(HandKind::FourOfAKind, 5),
                  Line(HandKind::FullHouse, 3),           Line(HandKind::Flush, 2),
                  Line(HandKind::Straight, 2),            Line(HandKind::ThreeOfAKind, 1)};
    return game;
}

GameDefinition JokerPoker()
{
    GameDefinition game;
    game.name = "joker";
    game.deckSize = 53;
    game.wild = WildCards::Joker;
    game.lines = {Line(HandKind::NaturalRoyalFlush, 800), Line(HandKind::FiveOfAKind, 200),
                  Line(HandKind::WildRoyalFlush, 100),    Line(HandKind::StraightFlush, 50),
                  Line(HandKind::FourOfAKind, 20),        Line(HandKind::FullHouse, 7),
                  Line(HandKind::Flush, 5),               Line(HandKind::Straight, 3),
                  Line(HandKind::ThreeOfAKind, 2),        Line(HandKind::TwoPair, 1),
                  Line(HandKind::Pair, 1, Ranks({King, Ace}))};
    return game;
}

GameDefinition DoubleDoubleBonus(int fullHouse, int flush)
{
    GameDefinition game;
    game.name = "ddb";
    const unsigned twoToFour = Ranks({Two, Three, Four});
    game.lines = {Line(HandKind::RoyalFlush, 800),
                  Line(HandKind::StraightFlush, 50),
                  Line(HandKind::FourOfAKind, 400, Ranks({Ace}), twoToFour),
                  Line(HandKind::FourOfAKind, 160, twoToFour, twoToFour | Ranks({Ace})),
                  Line(HandKind::FourOfAKind, 160, Ranks({Ace})),
                  Line(HandKind::FourOfAKind, 80, twoToFour),
                  Line(HandKind::FourOfAKind, 50),
                  Line(HandKind::FullHouse, fullHouse),
                  Line(HandKind::Flush, flush),
                  Line(HandKind::Straight, 4),
                  Line(HandKind::ThreeOfAKind, 3),
                  Line(HandKind::TwoPair, 1),
                  Line(HandKind::Pair, 1, AllRankBits & ~((1u << Jack) - 1))};
    return game;
}

GameDefinition Bonus(std::int64_t aces, std::int64_t lows, std::int64_t others, int fullHouse, int flush,
                     int straight, int twoPair)
{
    GameDefinition game;
    game.name = "bonus";
    const unsigned twoToFour = Ranks({Two, Three, Four});
    game.lines = {Line(HandKind::RoyalFlush, 800),
                  Line(HandKind::StraightFlush, 50),
                  Line(HandKind::FourOfAKind, aces, Ranks({Ace})),
                  Line(HandKind::FourOfAKind, lows, twoToFour),
                  Line(HandKind::FourOfAKind, others),
                  Line(HandKind::FullHouse, fullHouse),
                  Line(HandKind::Flush, flush),
                  Line(HandKind::Straight, straight),
                  Line(HandKind::ThreeOfAKind, 3),
                  Line(HandKind::TwoPair, twoPair),
                  Line(HandKind::Pair, 1, AllRankBits & ~((1u << Jack) - 1))};
    return game;
}

// The three games the judge and hold tests deal, made once.
struct ThreeGames {
    Game deuces{DeucesWild()};
    Game joker{JokerPoker()};
    Game ddb{DoubleDoubleBonus(9, 6)};
};
const ThreeGames& Games()
{
    static const ThreeGames games;
    return games;
}

std::string LineOf(const Game& game, const std::string& cards)
{
    return game.LineName(game.JudgeCards(HandOf(cards)));
}

TEST(OddsGameJudge, NamesTheFirstPayingHandTheCardsCanMake)
{
    const auto& [deuces, joker, ddb] = Games();
    struct Case {
        const Game& game;
        const char* cards;
        const char* line;
    };
    const Case cases[] = {
        {deuces, "10H JH QH KH AH", "natural royal flush"},
        {deuces, "10H 2S QH KH AH", "wild royal flush"},
        {deuces, "2S 2H 2D 2C 9H", "four deuces"},
        {deuces, "7S 7H 2D 2C 7C", "five of a kind"},
        {deuces, "2S 3H 4D 5C 9H", "nothing"},  // a deuce makes only a pair of these, which pays nothing
        {deuces, "2S 3H 3D 5C 9H", "three of a kind"},
        {deuces, "2S 3H 4D 5C AH", "straight"},         // the wheel, a deuce standing for itself or the 2
        {deuces, "2S 3H 4H 5H AH", "straight flush"},   // a wheel of hearts with the deuce as the 2
        {deuces, "2S 2H 9D 9C KH", "four of a kind"},
        {deuces, "2S 9H 9D KC KH", "full house"},
        {deuces, "3H 9H JH QH 2D", "flush"},
        {deuces, "3H 3D 9S 9C KH", "nothing"},  // two pair pays nothing here
        {joker, "JK AS KS QS JS", "wild royal flush"},
        {joker, "JK 8S 8H 8D 8C", "five of a kind"},
        {joker, "JK KS 3H 7D 9C", "kings or better"},
        {joker, "JK QS 3H 7D 9C", "nothing"},
        {joker, "JK 4S 5H 6D 7C", "straight"},
        {joker, "JK 3S 3H 7D 7C", "full house"},
        {ddb, "AS AH AD AC 3H", "four aces with a 2-4 kicker"},
        {ddb, "AS AH AD AC KH", "four aces"},
        {ddb, "3S 3H 3D 3C AH", "four 2s-4s with an A-4 kicker"},
        {ddb, "3S 3H 3D 3C KH", "four 2s-4s"},
        {ddb, "9S 9H 9D 9C 3H", "four of a kind"},
        {ddb, "AS 2H 3D 4C 5H", "straight"},
        {ddb, "KS 2H 3D 4C AH", "nothing"},  // nothing wraps round the king
        {ddb, "JS JH 3D 4C 8H", "jacks or better"},
        {ddb, "10S 10H 3D 4C 8H", "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineOf(c.game, c.cards), c.line) << c.cards;
}

TEST(OddsGameJudge, ThisTableJudgedAsDataAgreesWithTheTablesOwnJudgeOnEveryHand)
{
    const Game game{PayRules{}};
    std::array<Card, 5> cards{};
    std::int64_t hands = 0;
    for (cards[0] = 0; cards[0] < 52; ++cards[0])
        for (cards[1] = cards[0] + 1; cards[1] < 52; ++cards[1])
            for (cards[2] = cards[1] + 1; cards[2] < 52; ++cards[2])
                for (cards[3] = cards[2] + 1; cards[3] < 52; ++cards[3])
                    for (cards[4] = cards[3] + 1; cards[4] < 52; ++cards[4]) {
                        ++hands;
                        const int line = game.JudgeSorted(cards);
                        const int code = test::TableCode(cards);
                        if (game.CodeOfLine(line) != code)
                            FAIL() << CardName(cards[0]) << ' ' << CardName(cards[4]) << ": line " << line;
                    }
    EXPECT_EQ(hands, 2'598'960);
}

// Every hold by walking every draw from the unseen cards of the game's deck, judged one by one.
std::array<HoldResult, 32> WalkEveryDraw(const FiveCards& hand, const Game& game)
{
    std::vector<Card> unseen;
    for (Card card = 0; card < game.DeckSize(); ++card)
        if (std::find(hand.begin(), hand.end(), card) == hand.end())
            unseen.push_back(card);
    std::array<HoldResult, 32> results{};
    for (unsigned hold = 0; hold < 32; ++hold) {
        HoldResult& result = results[hold];
        result.hold = hold;
        FiveCards cards{};
        int kept = 0;
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u)
                cards[kept++] = hand[position];
        auto draw = [&](auto& self, int filled, std::size_t from) -> void {
            if (filled == 5) {
                const int line = game.JudgeCards(cards);
                result.total += game.Pay(line);
                ++result.lines[static_cast<std::size_t>(line)];
                ++result.draws;
                return;
            }
            for (std::size_t k = from; k < unseen.size(); ++k) {
                cards[filled] = unseen[k];
                self(self, filled + 1, k + 1);
            }
        };
        draw(draw, kept, 0);
    }
    return results;
}

TEST(OddsGameHolds, WildCardGamesCountEveryDrawAsWalkingThemDoes)
{
    const auto& [deuces, joker, ddb] = Games();
    struct Case {
        const Game& game;
        const char* cards;
    };
    // Wild cards kept and thrown, suited and not, pairs of natural cards, a kicker that matters.
    const Case cases[] = {
        {deuces, "2S 2H 10H JH 5C"}, {deuces, "3H 4H 5H 6H 2C"}, {deuces, "KS KH 2D 9C 9H"},
        {joker, "JK AS KS 7D 3C"},   {joker, "QS QH 5D 5C JK"},  {joker, "9S 10S JS 4H 4C"},
        {ddb, "AS AH AD 3C 3H"},     {ddb, "2S 2H 2D AC KH"},
    };
    for (const Case& c : cases) {
        const FiveCards hand = HandOf(c.cards);
        const auto walked = WalkEveryDraw(hand, c.game);
        auto ranked = AnalyseHand(hand, c.game);
        std::sort(ranked.begin(), ranked.end(), [](const HoldResult& a, const HoldResult& b) { return a.hold < b.hold; });
        FiveCards sorted = hand;
        std::sort(sorted.begin(), sorted.end());
        const DrawTables tables(c.game);
        for (unsigned hold = 0; hold < 32; ++hold) {
            EXPECT_EQ(ranked[hold].total, walked[hold].total) << c.cards << " hold " << HoldDigits(hold);
            EXPECT_EQ(ranked[hold].draws, walked[hold].draws) << c.cards;
            EXPECT_EQ(ranked[hold].lines, walked[hold].lines) << c.cards << " hold " << HoldDigits(hold);
            // The same hold through the whole-game tables: a mask over the sorted cards.
            unsigned sortedHold = 0;
            for (int position = 0; position < 5; ++position)
                if (hold >> position & 1u)
                    sortedHold |= 1u << (std::find(sorted.begin(), sorted.end(), hand[position]) - sorted.begin());
            const HoldResult fromTables = tables.Hold(sorted, sortedHold);
            EXPECT_EQ(fromTables.total, walked[hold].total) << c.cards << " hold " << HoldDigits(hold);
            EXPECT_EQ(fromTables.lines, walked[hold].lines) << c.cards;
        }
    }
}

TEST(OddsGameHolds, TheWholeGameWalkMeetsEveryDealOfTheDeckOnce)
{
    const Game joker(JokerPoker());
    std::atomic<int> plain = 0;
    std::atomic<int> withJoker = 0;
    std::int64_t deals = 0;
    std::int64_t jokerDeals = 0;
    ForEachDealClass(joker, plain, withJoker, [&](const FiveCards& cards, int weight) {
        deals += weight;
        jokerDeals += cards[4] == Joker ? weight : 0;
    });
    EXPECT_EQ(deals, 2'869'685);
    EXPECT_EQ(jokerDeals, 270'725);
}

TEST(OddsGameReturns, ReproducePublishedFiguresToTheDigitsPublished)
{
    struct Case {
        const char* name;
        GameDefinition definition;
        double published;  // per cent
        double digits;     // the last published digit's place, per cent
    };
    GameDefinition jacks95 = DefinitionOf(PayRules{{800, 50, 25, 9, 6, 4, 3, 2, 1}, Jack});
    GameDefinition jacks85 = DefinitionOf(PayRules{{800, 50, 25, 8, 5, 4, 3, 2, 1}, Jack});
    const Case cases[] = {
        {"jacks or better 9/6", jacks95, 99.54, 0.01},
        {"jacks or better 8/5", jacks85, 97.30, 0.01},
        {"bonus poker 8/5", Bonus(80, 40, 25, 8, 5, 4, 2), 99.17, 0.01},
        {"double bonus 10/7", Bonus(160, 80, 50, 10, 7, 5, 1), 100.17, 0.01},
        {"double double bonus 9/6", DoubleDoubleBonus(9, 6), 98.98, 0.01},
        {"deuces wild full pay", DeucesWild(), 100.76, 0.01},
        {"joker poker kings or better", JokerPoker(), 100.65, 0.01},
    };
    for (const Case& c : cases) {
        const GameResult result = AnalyseGame(Game(c.definition), 2);
        EXPECT_NEAR(100 * result.ret, c.published, c.digits / 2) << c.name;
        double chances = 0;
        for (double chance : result.lines)
            chances += chance;
        EXPECT_NEAR(chances, 1.0, 1e-12) << c.name;
    }
}

}  // namespace
}  // namespace odds
