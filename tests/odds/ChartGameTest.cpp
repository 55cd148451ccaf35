// The chart language for games with their own paying hands and wild cards: what each word holds on
// hand-picked deals, the words read back as written, and the rules asked together of every deal
// answering as each alone.

#include "Chart.h"
#include "ChartGenInternal.h"
#include "GameWalk.h"
#include "OddsTestSupport.h"
#include "Presets.h"

#include <gtest/gtest.h>

#include <map>

namespace odds {
namespace {

using test::HandOf;

const ChartGame& Words(const std::string& preset)
{
    static std::map<std::string, ChartGame> made;
    auto it = made.find(preset);
    if (it == made.end())
        it = made.emplace(preset, ChartGame::Of(Game(PresetDefinition(preset)))).first;
    return it->second;
}

Rule Read(const std::string& text, const ChartGame& words)
{
    std::string error;
    const auto rule = ParseRule(text, words, true, error);
    EXPECT_TRUE(rule) << text << ": " << error;
    return rule.value_or(Rule{});
}

TEST(ChartGameWords, EachHoldsTheCardsItNamesWithTheWildCards)
{
    struct Case {
        const char* game;
        const char* rule;
        const char* deal;
        const char* held;  // nullptr: the rule describes no cards of the deal
    };
    const Case cases[] = {
        {"deuces-wild-full-pay", "2 deuces", "2S 2H 5D 9C KH", "2S 2H"},
        {"deuces-wild-full-pay", "1 deuce", "2S 2H 5D 9C KH", nullptr},
        {"deuces-wild-full-pay", "four deuces", "2S 2H 2D 2C KH", "2S 2H 2D 2C"},
        {"deuces-wild-full-pay", "four of a kind", "2S 9H 9D 9C KH", "2S 9H 9D 9C"},
        {"deuces-wild-full-pay", "four of a kind, with 1 deuce", "2S 9H 9D 9C KH", "2S 9H 9D 9C"},
        {"deuces-wild-full-pay", "four of a kind, with no deuces", "2S 9H 9D 9C KH", nullptr},
        {"deuces-wild-full-pay", "wild royal flush", "2S 10H JH QH AH", "2S 10H JH QH AH"},
        {"deuces-wild-full-pay", "three of a kind", "2S 5H 9D 9C KH", "2S 9D 9C"},
        // A draw counts the wild cards among its cards, and always holds them.
        {"deuces-wild-full-pay", "4 to a royal flush", "2S 10H JH 5C 9D", nullptr},
        {"deuces-wild-full-pay", "4 to a royal flush", "2S 10H JH QH 9D", "2S 10H JH QH"},
        {"deuces-wild-full-pay", "3 to a royal flush, with 1 deuce", "2S 10H JH 5C 9D", "2S 10H JH"},
        {"deuces-wild-full-pay", "4 to a straight flush, with 2 deuces", "2S 2H 6D 7D KC", "2S 2H 6D 7D"},
        // A royal draw told by its straights: a deuce with an ace fits the royal alone, and of two
        // royal draws the one that fits more is not taken for the one asked.
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 1 straight, with 1 deuce", "2S KH AH 5C 9D", "2S KH AH"},
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 2 straights, with 1 deuce", "2S KH AH 5C 9D", nullptr},
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 2 straights, with 1 deuce", "2S KH QH 5C 9D", "2S KH QH"},
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 4 straights, with 1 deuce", "2S JH 10H 5C 9D",
         "2S JH 10H"},
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 1 straight", "3S KH QH JH KS", nullptr},
        // Both penalties asked of one set: the ace and the 10 are held with no discard of their
        // suit or fitting their straight, and the K of their suit is both.
        {"deuces-wild-full-pay",
         "3 to a royal flush, fitting 1 straight, no flush penalty, no straight penalty, with 1 deuce",
         "2H 7D 9H 10S AS", "2H 10S AS"},
        {"deuces-wild-full-pay",
         "3 to a royal flush, fitting 1 straight, no flush penalty, no straight penalty, with 1 deuce",
         "2H 7D KS 10S AS", nullptr},
        {"deuces-wild-full-pay", "3 to a royal flush, fitting 1 straight", "3S KH QH AH KS", "KH QH AH"},
        {"joker-poker-kings", "2 to a royal flush, fitting 3 straights, with the joker", "JK QS 6D 9H 3C", "JK QS"},
        {"joker-poker-kings", "2 to a royal flush, fitting 3 straights, with the joker", "JK KS 6D 9H 3C", nullptr},
        // Of the joker with a 6 or a 9 the highest is taken, or the one the fewest discards fit a
        // straight with (the 9 for the 6; the 6, the J and the Q for the 9), then the highest.
        {"joker-poker-kings", "2 to a straight flush, fitting 5 straights", "6C 9D JH QS JK", "9D JK"},
        {"joker-poker-kings", "2 to a straight flush, fitting 5 straights, fewest straight penalties", "6C 9D JH QS JK",
         "6C JK"},
        {"joker-poker-kings", "2 to a straight flush, fitting 5 straights, fewest straight penalties", "6C 9D 3H QS JK",
         "9D JK"},
        {"deuces-wild-full-pay", "2 to a straight, fewest straight penalties, with 1 deuce", "2S 6D 9H KC 4S", "2S KC"},
        {"deuces-wild-full-pay", "pair", "3S 3H 6D 7D KC", "3S 3H"},
        // Two pair pays nothing in deuces wild, but the word holds both pairs (for the full house).
        {"deuces-wild-full-pay", "two pair", "3S 3H 7D 7C KC", "3S 3H 7D 7C"},
        {"deuces-wild-full-pay", "two pair", "3S 3H 7D 6C KC", nullptr},
        // In deuces wild the straights counted are those without a 2: A-5 is one only a deuce fills.
        {"deuces-wild-full-pay", "4 to a straight, fitting 0 straights", "AS 3H 4D 5C 9S", "AS 3H 4D 5C"},
        {"deuces-wild-full-pay", "4 to a straight, fitting 0 straights", "3S 4H 5D 7C KS", nullptr},
        {"deuces-wild-full-pay", "4 to a straight, fitting 1 straight", "AS 3H 4D 5C 9S", nullptr},
        {"deuces-wild-full-pay", "4 to a straight, fitting 1 straight", "3S 4H 5D 6C KS", "3S 4H 5D 6C"},
        {"deuces-wild-full-pay", "4 to a straight, fitting 1 straight", "3S 4H 5D 7C KS", "3S 4H 5D 7C"},
        {"deuces-wild-full-pay", "4 to a straight, fitting 2 straights", "4S 5H 6D 7C KS", "4S 5H 6D 7C"},
        {"deuces-wild-full-pay", "4 to a straight, fitting 0 straights, with 1 deuce", "2S AH 4D 5C 9S", "2S AH 4D 5C"},
        {"deuces-wild-full-pay", "3 to a straight flush, fitting 0 straights", "AS 3S 4S 9C KH", "AS 3S 4S"},
        // Elsewhere every straight counts, the wheel too.
        {"joker-poker-kings", "4 to a straight, fitting 1 straight", "AS 3H 4D 5C 9S", "AS 3H 4D 5C"},
        {"joker-poker-kings", "the joker", "JK 3S 6D 9H QC", "JK"},
        {"joker-poker-kings", "kings or better", "JK 3S 6D 9H KC", "JK KC"},
        {"joker-poker-kings", "kings or better, with no joker", "KS 3S 6D 9H KC", "KS KC"},
        {"joker-poker-kings", "five of a kind", "JK 8S 8H 8D 8C", "JK 8S 8H 8D 8C"},
        {"joker-poker-kings", "2 to a royal flush, with the joker", "JK QS 6D 9H 3C", "JK QS"},
        {"double-double-bonus-9/6", "four aces with a 2-4 kicker", "AS AH AD AC 3H", "AS AH AD AC 3H"},
        {"double-double-bonus-9/6", "four aces", "AS AH AD AC 9H", "AS AH AD AC"},
        {"double-double-bonus-9/6", "four aces", "AS AH AD AC 3H", nullptr},  // the kicker's line takes it
        {"double-double-bonus-9/6", "jacks or better", "JS JH 6D 9H 3C", "JS JH"},
        {"double-double-bonus-9/6", "A A A 2, A A A 3 or A A A 4", "AS AH 2D AC 4H", "AS AH AC 4H"},
        // Rank lists name natural cards, and every rule holds the wild cards: no deal with a deuce.
        {"deuces-wild-full-pay", "A A A", "AS AH AD 5C 9S", "AS AH AD"},
        {"deuces-wild-full-pay", "A A A", "AS AH AD 2C 9S", nullptr},
        // With a count of wild cards a rank list holds its natural cards and the wild cards, in a deal
        // with exactly that many; without one it takes deals with none.
        {"deuces-wild-full-pay", "5 4 suited, with 2 deuces", "2S 2H 4D 5D KC", "2S 2H 4D 5D"},
        {"deuces-wild-full-pay", "5 4 suited, with 2 deuces", "2S 2H 4D 5C KC", nullptr},
        {"deuces-wild-full-pay", "5 4 suited, with 2 deuces", "2S 4D 5D KC 9H", nullptr},
        {"deuces-wild-full-pay", "5 4 suited, with 2 deuces", "2S 2H 2D 4D 5D", nullptr},
        {"deuces-wild-full-pay", "5 4 suited", "2S 2H 4D 5D KC", nullptr},
        {"deuces-wild-full-pay", "5 4 suited, with 1 deuce", "2S 4D 5D KC 9H", "2S 4D 5D"},
        {"deuces-wild-full-pay", "5 4 suited, with no deuces", "3S 4D 5D KC 9H", "4D 5D"},
        {"deuces-wild-full-pay", "5 4 or 6 4 suited, with 2 deuces", "2S 2H 4D 6D KC", "2S 2H 4D 6D"},
        {"deuces-wild-full-pay", "5 4 suited, no straight penalty, with 2 deuces", "2S 2H 4D 5D 7C", nullptr},
        {"deuces-wild-full-pay", "5 4 suited, no straight penalty, with 2 deuces", "2S 2H 4D 5D KC",
         "2S 2H 4D 5D"},
        {"joker-poker-kings", "Q J 10 suited, with the joker", "JK 10S JS QS 3C", "JK 10S JS QS"},
        {"joker-poker-kings", "Q J 10 suited, with the joker", "JK 10S JH QS 3C", nullptr},
        {"joker-poker-kings", "Q J 10 unsuited, with the joker", "JK 10S JH QS 3C", "JK 10S JH QS"},
        {"joker-poker-kings", "Q J 10 suited, with the joker", "10S JS QS 3C 4D", nullptr},
        {"joker-poker-kings", "Q J 10 suited, with no joker", "10S JS QS 3C 4D", "10S JS QS"},
        {"joker-poker-kings", "Q J 10 suited", "JK 10S JS QS 3C", nullptr},
        // High cards count the wild cards, as draws do; without high ranks they are the wild cards alone.
        {"joker-poker-kings", "2 high cards", "JK KS 5D 8H 3C", "JK KS"},
        {"joker-poker-kings", "1 high card", "JK 4S 5D 8H 3C", "JK"},
        {"deuces-wild-full-pay", "2 high cards", "2S 2H 5D 8H 3C", "2S 2H"},
        {"deuces-wild-full-pay", "1 high card", "3S 7H 5D 8H KC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + ": " + c.rule + " on " + c.deal);
        const ChartGame& words = Words(c.game);
        const FiveCards deal = HandOf(c.deal);
        const auto hold = HandView(deal, words).Hold(Read(c.rule, words));
        if (c.held == nullptr) {
            EXPECT_FALSE(hold);
            continue;
        }
        ASSERT_TRUE(hold);
        EXPECT_EQ(KeptCardsText(deal, *hold, "nothing"), c.held);
    }
}

TEST(ChartGameWords, ReadBackAsWrittenAndRefusedWhereTheGameHasNoneOfThem)
{
    for (const char* text :
         {"3 deuces", "1 deuce", "4 to a royal flush, with 1 deuce", "4 to a straight, fitting 0 straights",
          "pair, with no deuces", "two pair", "four of a kind, full house, with 2 deuces",
          "natural royal flush, wild royal flush",
          "3 to a royal flush, fitting 2 straights, a straight penalty, with 1 deuce",
          "2 to a straight flush, fitting 4 straights, no flush penalty, fewest straight penalties, with 1 deuce",
          "5 4 suited, with 2 deuces", "5 4 or 6 4 suited, with 2 deuces", "7 5 4, no straight penalty, with 1 deuce"})
        EXPECT_EQ(FormatRule(Read(text, Words("deuces-wild-full-pay")), Words("deuces-wild-full-pay")), text);
    for (const char* text : {"the joker", "kings or better, with the joker", "3 to a straight flush, with no joker",
                             "Q J 10 suited, with the joker", "Q J 10 unsuited, with the joker"})
        EXPECT_EQ(FormatRule(Read(text, Words("joker-poker-kings")), Words("joker-poker-kings")), text);
    struct Refusal {
        const char* game;
        const char* rule;
        const char* message;
    };
    const Refusal refusals[] = {
        {"jacks-or-better-9/6", "2 deuces", "is for a game with the deuces wild, and this one has no wild card"},
        {"joker-poker-kings", "pair, with 1 deuce", "is for a game with the deuces wild"},
        {"deuces-wild-full-pay", "the joker", "is for a game with the joker wild"},
        {"deuces-wild-full-pay", "5 deuces", "at most 4 deuces"},
        {"deuces-wild-full-pay", "2 deuce", "1 deuce, 2 deuces"},
        {"deuces-wild-full-pay", "discard everything, with 1 deuce", "takes no qualifiers"},
        {"double-double-bonus-9/6", "four aces, four aces", "is listed twice"},
        {"double-double-bonus-9/6", "A A A A A", "no deal holds 5 cards of rank A"},
        {"deuces-wild-full-pay", "high pair", "describes no cards of any deal"},  // no pair pays: no rank high
        {"deuces-wild-full-pay", "pair of 2", "describes no cards of any deal"},  // the deuces are wild
        {"deuces-wild-full-pay", "A A A A A", "no deal holds 5 cards of rank A"},
        // Only in deuces wild does a draw fit no straight counted.
        {"jacks-or-better-9/6", "4 to a straight, fitting 0 straights", "unknown word '0'"},
        {"joker-poker-kings", "3 to a straight, fitting 0 straights", "unknown word '0'"},
        {"joker-poker-kings", "K K K K K", "no deal holds 5 cards of rank K"},
        // A rank list with wild cards: only where the game has them, as many as its deck has, five
        // cards at most, and of natural ranks.
        {"jacks-or-better-9/6", "5 4 suited, with 2 deuces", "is for a game with the deuces wild, and this one has "
                                                              "no wild card"},
        {"joker-poker-kings", "Q J 10 suited, with 2 deuces", "is for a game with the deuces wild"},
        {"deuces-wild-full-pay", "5 4 suited, with 5 deuces", "at most 4 deuces"},
        {"deuces-wild-full-pay", "A K Q J, with 2 deuces", "describes no cards of any deal"},
        {"deuces-wild-full-pay", "5 2 suited, with 1 deuce", "describes no cards of any deal"},
        {"deuces-wild-full-pay", "A A A, with 2 deuces", "a rank list that repeats a rank takes no qualifiers"},
        {"joker-poker-kings", "K Q, fitting 2 straights, with the joker", "the count of wild cards only"},
    };
    for (const Refusal& refusal : refusals) {
        std::string error;
        EXPECT_FALSE(ParseRule(refusal.rule, Words(refusal.game), true, error)) << refusal.rule;
        EXPECT_NE(error.find(refusal.message), std::string::npos) << refusal.rule << ": " << error;
    }
}

TEST(ChartGameWords, TheSearchsWordsAskedTogetherAnswerAsAlone)
{
    for (const char* game : {"deuces-wild-full-pay", "joker-poker-kings"}) {
        const ChartGame& words = Words(game);
        const std::vector<Rule> rules = chartgen::GameCandidates(words, true);
        const RuleMatcher matcher(rules);
        RuleMatcher::Scratch scratch = matcher.MakeScratch();
        const std::vector<DealClass> classes = DealClasses(*words.game);
        for (std::size_t c = 0; c < classes.size(); c += 7) {
            const HandView view(classes[c].cards, words);
            std::vector<std::optional<unsigned>> together(rules.size());
            matcher.Match(view, scratch, [&](int r, unsigned hold) { together[static_cast<std::size_t>(r)] = hold; });
            for (std::size_t r = 0; r < rules.size(); ++r)
                ASSERT_EQ(together[r], view.Hold(rules[r]))
                    << game << ": " << FormatRule(rules[r], words) << " in " << DealName(classes[c].cards);
        }
    }
}

}  // namespace
}  // namespace odds
