// Strategy charts: reading the language, deciding deals, the exact evaluation and the generator.

#include "Chart.h"
#include "ChartEval.h"
#include "ChartGen.h"
#include "ChartTidy.h"
#include "GameWalk.h"
#include "Presets.h"
#include "HandOdds.h"
#include "OddsTestSupport.h"
#include "RuleMatcher.h"
#include "StrategyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace odds {
namespace {

using test::HandOf;

PayRules JacksOrBetter()
{
    PayRules rules;
    std::string error;
    rules.payouts = *ParsePayouts("800,50,25,9,6,4,3,2,1", error);
    rules.minPair = 9;
    return rules;
}

constexpr std::string_view RoughJacksChart = R"(# jacks or better, written by hand
royal flush, straight flush, four of a kind
4 to a royal flush
full house, flush, straight, three of a kind
two pair
high pair
4 to a straight flush
3 to a royal flush
4 to a flush
low pair
4 to a straight, fitting 2 straights
2 high cards suited
3 to a straight flush
2 lowest high cards
1 high card
discard everything
)";

unsigned HoldOf(const std::string& positions)
{
    unsigned hold = 0;
    for (std::size_t k = 0; k < positions.size(); ++k)
        hold |= positions[k] == '1' ? 1u << k : 0u;
    return hold;
}

// What one rule holds in one deal, and which of the sets it describes it takes.
TEST(ChartDecide, EachRuleTakesTheSetItsWordsAndOrderSay)
{
    struct Case {
        const char* rule;
        const char* hand;
        const char* hold;  // positions kept, or "-" when the rule describes nothing here
        int minPair = 9;
    };
    const Case cases[] = {
        {"royal flush", "AS KS QS JS 10S", "11111"},
        {"straight flush", "AS KS QS JS 10S", "11111"},  // a royal flush is a straight flush
        {"straight", "AS 2D 3S 4S 5S", "11111"},
        {"straight", "KS AD 2S 3S 4S", "-"},  // nothing wraps round the king
        {"flush", "2S 7S 9S JS KS", "11111"},
        {"four of a kind", "9S 9H 2D 9D 9C", "11011"},
        {"three of a kind", "9S 9H 2D 9D KC", "11010"},
        {"three of a kind", "9S 9H 2D 9D 2C", "-"},  // a full house is not three of a kind
        {"three of a kind", "9S 9H 9C 9D 2C", "-"},  // nor is four of a kind
        {"two pair", "9S 9H 2D KD 2C", "11101"},
        {"pair", "9S 9H 9D KD 2C", "-"},      // a pair is a rank dealt exactly twice
        {"pair", "9S 9H 2D 2C KD", "11000"},  // the higher pair first
        {"pair, lowest first", "9S 9H 2D 2C KD", "00110"},
        {"high pair", "10S 10H 2D 3C KD", "-"},
        {"low pair", "10S 10H 2D 3C KD", "11000"},
        {"pair of 10 or J", "10S 10H 2D 3C KD", "11000"},
        {"4 to a royal flush", "AS KS QS JS 9S", "11110"},
        {"3 to a royal flush", "AS KS 2D QS 3C", "11010"},
        {"4 to a flush", "2S 7S 9S JS KD", "11110"},
        {"4 to a straight, fitting 2 straights", "5S 6D 7H 8C KD", "11110"},
        {"4 to a straight, fitting 1 straight", "5S 6D 7H 9C KD", "11110"},
        {"4 to a straight, fitting 2 straights", "5S 6D 7H 9C KD", "-"},
        {"4 to a straight", "AS 2D 3H 4C KD", "11110"},  // the ace plays low too
        {"3 to a straight flush, fitting 3 straights", "5S 6S 7S KD 2C", "11100"},
        {"3 to a straight flush with 0 high cards", "5S 6S 7S KD 2C", "11100"},
        {"3 to a straight flush with 1 high card", "5S 6S 7S KD 2C", "-"},
        // Highest ranks first, then suited, then fewer discarded cards of the held suit.
        {"2 high cards", "AS KD QS JH 2C", "11000"},
        {"2 lowest high cards", "AS KD QS JH 2C", "00110"},
        {"2 high cards suited", "AS KD QS JH 2C", "10100"},
        {"K Q", "KS KD QS 2H 3C", "10100"},
        {"K Q unsuited", "KS KD QS 2H 3C", "01100"},
        {"K Q suited", "KS QS KH QH 2S", "00110"},
        {"A", "AS AH 7S 5D 2C", "01000"},            // the ace with no card of its suit thrown
        {"A", "AS AH 7S 5H 2C", "01000"},            // a thrown 5 of its suit costs less than a thrown 7
        {"1 high card", "AS AH AD AC 2S", "01000"},  // AS throws a spade; of the rest AH is furthest left
        // Choices of ranks: any one of them, the highest first.
        {"J 10, Q 10 or K 10 suited", "KS QS 10S 2D 3C", "10100"},
        {"J 10, Q 10 or K 10 suited", "JD 10D QS 10S 3C", "00110"},
        {"J 10 or Q 10 or K 10 suited", "JS 10S 9D 2C 3H", "11000"},
        {"J 10, Q 10 or K 10 suited", "AS 10S 9D 2C 3H", "-"},
        {"J 10, Q 10 or K 10", "QD 10S 9D 2C 3H", "11000"},
        {"J 10 suited, a straight penalty", "JS 10S 9D 2C 3H", "11000"},
        {"J 10 suited, no straight penalty", "JS 10S 9D 2C 3H", "-"},
        {"J 10 suited, no flush penalty", "JS 10S 9S 2C 3H", "-"},
        // Counted penalties: at least that many discarded cards are.
        {"2 to a straight flush, 2 or more straight penalties", "8S 9S 10D JC 2H", "11000"},
        {"2 to a straight flush, 3 or more straight penalties", "8S 9S 10D JC 2H", "-"},
        {"2 to a straight flush, a straight penalty", "8S 9S 10D JC 2H", "11000"},
        {"2 to a straight flush, no straight penalty", "8S 9S 2D 3C KH", "11000"},
        {"K Q, 2 or more straight penalties", "KS QD JC 10H 2S", "11000"},  // "2" here counts, no rank
        {"3 to a flush, 2 or more flush penalties", "2S 5S 9S KS 3S", "01110"},
        // A pair penalty: a discarded card of a held rank, the 10H beside the 10S held.
        {"3 to a royal flush, no straight penalty, no pair penalty", "5S 10S 10H QS AS", "-"},
        {"3 to a royal flush, no straight penalty, no pair penalty", "5S 10S 9H QS AS", "01011"},
        {"3 to a royal flush, a pair penalty", "5S 10S 10H QS AS", "01011"},
        {"J, no pair penalty", "JS JD 4C 7H 9S", "-"},
        {"K Q, a pair penalty", "KS QD QC 2H 7S", "11000"},
        // A rank said again is another card of it; sets of the same ranks go to the one further left.
        {"A A A", "AS 3D AH AD KC", "10110"},
        {"A A A", "AS AH AD AC KC", "11100"},
        {"A A A", "AS AH 3D KC QC", "-"},
        {"A A", "AS AH AD 3C 2S", "11000"},  // two of three aces: a set, not "pair of A"
        {"K K Q", "KS QD KH QH 2C", "11100"},
        {"A A A 2, A A A 3 or A A A 4", "AS AH AD 3C 2S", "11110"},  // the 3 is the higher kicker
        {"A A A 2, A A A 3 or A A A 4", "2S AH AD 9C AS", "11101"},
        {"A A A 2, A A A 3 or A A A 4", "AS AH AD 5C 9S", "-"},
        {"1 high card", "2S 3D 4H 6C 8D", "-"},
        {"1 high card", "2S 3D 4H 6C 8D", "00001", 0},  // every rank is high when every pair pays
        {"discard everything", "2S 3D 4H 6C 8D", "00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " / " + c.hand);
        std::string error;
        const auto rule = ParseRule(c.rule, c.minPair, true, error);
        ASSERT_TRUE(rule) << error;
        const HandView view(HandOf(c.hand), c.minPair);
        const auto hold = view.Hold(*rule);
        if (std::string(c.hold) == "-")
            EXPECT_FALSE(hold);
        else {
            ASSERT_TRUE(hold);
            EXPECT_EQ(*hold, HoldOf(c.hold));
        }
    }
}

TEST(ChartDecide, FirstRuleThatDescribesTheDealDecides)
{
    const Chart chart = ParseChart(RoughJacksChart, "rough.chart", JacksOrBetter());
    ASSERT_EQ(chart.RuleCount(), 15);
    EXPECT_EQ(chart.SourceLine(0), 2);
    EXPECT_EQ(chart.RuleText(9), "4 to a straight, fitting 2 straights");
    const ChartDecision royal = chart.Decide(HandOf("2D JS AS KS QS"));
    EXPECT_EQ(royal.rule, 1);
    EXPECT_EQ(royal.hold, HoldOf("01111"));
    const ChartDecision pair = chart.Decide(HandOf("3D 3S 9C 10H 2S"));
    EXPECT_EQ(pair.rule, 8);
    EXPECT_EQ(pair.hold, HoldOf("11000"));
    const ChartDecision nothing = chart.Decide(HandOf("2D 4S 7C 9H 3S"));
    EXPECT_EQ(nothing.rule, 14);
    EXPECT_EQ(nothing.hold, 0u);
}

// Every rule the generator may print reads back as itself, penalties after a bare rank list too
// ("Q, a straight penalty": the "a" is the article there, not an ace).
TEST(ChartRead, RankRulesWithPenaltiesReadBackAsThemselves)
{
    for (unsigned ranks : {1u << 10, 1u << 10 | 1u << Ten, 1u << Ace | 1u << 11})
        for (int suited = -1; suited <= 1; ++suited)
            for (int flush = -1; flush <= 1; ++flush)
                for (int straight = -1; straight <= 1; ++straight)
                    for (int pair = -1; pair <= 1; ++pair) {
                        Rule rule;
                        rule.kind = Rule::Kind::Ranks;
                        rule.ranks = ranks;
                        rule.size = std::popcount(ranks);
                        rule.suited = rule.size == 1 ? -1 : suited;
                        rule.flushPenalty = flush;
                        rule.straightPenalty = straight;
                        rule.pairPenalty = pair;
                        const std::string text = FormatRule(rule, 9);
                        std::string error;
                        if (!HandView::CanTake(rule, 9))
                            continue;  // "Q 10 unsuited, a flush penalty": refused, and never printed
                        const auto read = ParseRule(text, 9, true, error);
                        ASSERT_TRUE(read) << text << ": " << error;
                        EXPECT_EQ(*read, rule) << text;
                    }
}

// Rank lists that repeat a rank read back as written, however they were spelt.
TEST(ChartRead, RepeatedRanksReadBackAsWritten)
{
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"A A A", "A A A"},
        {"a ace A", "A A A"},
        {"A A A 2, A A A 3 or A A A 4", "A A A 2, A A A 3 or A A A 4"},
        {"2 a a a or 3 a a a", "A A A 2 or A A A 3"},
        {"Q K K", "K K Q"},
        {"J J, Q Q or K K", "J J, Q Q or K K"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto rule = ParseRule(c.text, 9, false, error);
        ASSERT_TRUE(rule) << c.text << ": " << error;
        EXPECT_TRUE(rule->RepeatsRank()) << c.text;
        EXPECT_EQ(FormatRule(*rule, 9), c.printed) << c.text;
        const auto again = ParseRule(FormatRule(*rule, 9), 9, false, error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(*again, *rule) << c.text;
    }
}

// The generator asks a thousand rules of every deal at once; each must answer as it does alone. A
// fixed sample of rules of every kind and qualifier, over every deal class, high cards both ways.
TEST(ChartDecide, RulesAskedTogetherAnswerAsAlone)
{
    std::mt19937 random(15);
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<Rule> rules;
    for (int n = 0; n < 400; ++n) {
        Rule rule;
        rule.kind = static_cast<Rule::Kind>(pick(0, 8));
        rule.size = pick(1, 5);
        rule.made[0] = static_cast<MadeHand>(pick(0, MadeHandCount - 1));
        rule.madeCount = 1;
        rule.ranks = static_cast<unsigned>(pick(1, (1 << RankCount) - 1));
        if (rule.kind == Rule::Kind::Ranks) {
            rule.ranks = 0;
            while (std::popcount(rule.ranks) < std::min(rule.size, 3))
                rule.ranks |= 1u << pick(0, RankCount - 1);
            rule.size = std::popcount(rule.ranks);
            if (rule.size == 2 && pick(0, 1))
                rule.orRanks[0] = (rule.ranks & (rule.ranks - 1)) | 1u << pick(0, RankCount - 1);
            if (std::popcount(rule.orRanks[0]) != 2)
                rule.orRanks[0] = 0;
        }
        rule.suited = pick(-1, 1);
        rule.fits = pick(0, 2) == 0 ? -1 : pick(1, 5);
        rule.high = pick(0, 1) == 0 ? -1 : pick(0, rule.size);
        rule.flushPenalty = pick(-1, 1);
        rule.straightPenalty = pick(-1, 1);
        rule.lowest = pick(0, 1) == 1;
        rule.pairPenalty = pick(-1, 1);
        rules.push_back(rule);
    }
    // Rank lists that repeat a rank, which the view answers itself, and counted penalties, which
    // the matcher tells apart by their counts.
    for (const char* text :
         {"A A A", "K K Q", "A A A 2, A A A 3 or A A A 4", "5 5, 6 6 or 7 7",
          "2 to a straight flush, 2 or more straight penalties", "3 to a flush, 2 or more flush penalties",
          "K Q, 3 or more straight penalties", "1 high card, 3 or more straight penalties",
          "3 to a royal flush, no straight penalty, no pair penalty"}) {
        std::string error;
        rules.push_back(ParseRule(text, 9, true, error).value());
    }
    const RuleMatcher matcher(rules);
    RuleMatcher::Scratch scratch = matcher.MakeScratch();
    const std::vector<DealClass> classes = DealClasses();
    for (int minPair : {0, 9}) {
        int found = 0;
        for (std::size_t c = 0; c < classes.size(); c += 3) {
            const HandView view(classes[c].cards, minPair);
            std::vector<std::optional<unsigned>> together(rules.size());
            matcher.Match(view, scratch, [&](int r, unsigned hold) { together[static_cast<std::size_t>(r)] = hold; });
            for (std::size_t r = 0; r < rules.size(); ++r)
                ASSERT_EQ(together[r], view.Hold(rules[r]))
                    << FormatRule(rules[r], minPair) << " in " << DealName(classes[c].cards);
            found += static_cast<int>(std::count_if(together.begin(), together.end(), [](auto hold) { return hold; }));
        }
        EXPECT_GT(found, 1000000);  // most rules describe something somewhere
    }
}

// Rules see ranks and suits only as patterns, so the walk over suit classes must give what playing
// every deal as dealt gives, line by line.
TEST(ChartEvaluate, EveryDealAsDealtGivesTheClassWalkFigures)
{
    const PayRules rules = JacksOrBetter();
    const Chart chart = ParseChart(RoughJacksChart, "rough.chart", rules);
    const ChartFigures byClass = EvaluateChart(chart, rules, 2);
    const ChartFigures everyDeal = EvaluateChartEveryDeal(chart, rules, 2);
    EXPECT_EQ(byClass, everyDeal);
    EXPECT_NEAR(byClass.OptimalReturn(), 0.995439, 5e-7);
    // Choices of ranks, suited and not, lean on the order among sets the most.
    const Chart choices = ParseChart("4 to a flush\nJ 10, Q 10 or K 10 suited\nA 2, K 2 or 3 4 unsuited\n"
                                     "9 8 7 or 5 4 3\npair, lowest first\ndiscard everything\n",
                                     "choices.chart", rules);
    EXPECT_EQ(EvaluateChart(choices, rules, 2), EvaluateChartEveryDeal(choices, rules, 2));
}

// A small chart and its return counted in the test: each deal's hold from its rank counts, worth
// what the draw tables say it is.
TEST(ChartEvaluate, SmallChartMatchesAnIndependentCount)
{
    const PayRules rules;  // the table's own
    const Chart chart = ParseChart("royal flush, straight flush, four of a kind, full house, flush, straight\n"
                                   "three of a kind\n"
                                   "two pair\n"
                                   "pair\n"
                                   "4 to a flush\n"
                                   "discard everything\n",
                                   "small.chart", rules);
    const DrawTables tables(rules);
    Int128 expected = 0;
    for (const DealClass& deal : DealClasses()) {
        const FiveCards& c = deal.cards;
        std::array<int, RankCount> count{};
        std::array<int, SuitCount> suits{};
        for (Card card : c) {
            ++count[RankIndex(card)];
            ++suits[SuitIndex(card)];
        }
        const int category = CategoryOfSorted(c);
        const bool pat = category == Code(HandCode::RoyalFlush) || category == Code(HandCode::StraightFlush) ||
                         category == Code(HandCode::FourCard) || category == Code(HandCode::FullHouse) ||
                         category == Code(HandCode::Flush) || category == Code(HandCode::Straight);
        unsigned hold = 0;
        auto keepRanksCounted = [&](int times) {
            unsigned kept = 0;
            for (int k = 0; k < 5; ++k)
                if (count[RankIndex(c[k])] == times)
                    kept |= 1u << k;
            return kept;
        };
        if (category == Code(HandCode::FourCard))
            hold = keepRanksCounted(4);
        else if (pat)
            hold = 31;
        else if (keepRanksCounted(3))
            hold = keepRanksCounted(3);
        else if (std::popcount(keepRanksCounted(2)) == 4)
            hold = keepRanksCounted(2);
        else if (keepRanksCounted(2))
            hold = keepRanksCounted(2);
        else
            for (int suit = 0; suit < SuitCount; ++suit)
                if (suits[suit] == 4)
                    for (int k = 0; k < 5; ++k)
                        hold |= SuitIndex(c[k]) == suit ? 1u << k : 0u;
        const HoldResult result = tables.Hold(c, hold);
        expected += static_cast<Int128>(result.total) * EvScaleByKept[KeptCount[hold]] * deal.weight;
    }
    const ChartFigures figures = EvaluateChart(chart, rules, 2);
    EXPECT_EQ(figures.value, expected);
}

TEST(ChartEvaluate, LineFiguresAddUpToTheTotals)
{
    const PayRules rules = JacksOrBetter();
    const Chart chart = ParseChart(RoughJacksChart, "rough.chart", rules);
    const ChartFigures figures = EvaluateChart(chart, rules, 2);
    std::int64_t decides = 0;
    Int128 cost = 0;
    for (const ChartLineFigures& line : figures.lines) {
        decides += line.decides;
        cost += line.cost;
        EXPECT_LE(line.mistakes, line.decides);
        EXPECT_EQ(line.mistakes == 0, line.cost == 0);
    }
    EXPECT_EQ(decides, HandCount);
    EXPECT_EQ(cost, figures.optimal - figures.value);
    // Made hands are never thrown away by this chart.
    EXPECT_EQ(figures.lines[0].mistakes, 0);
}

// The costliest deals are the chart's mistakes, costliest first: together they are all it gives up,
// line by line; each names the best play's hold as the engine ranks the deal's holds; a shorter
// list is the longer one's start. Of a 52-card table and of the joker's 53-card deck.
TEST(ChartEvaluate, CostliestDealsAreTheMistakesCostliestFirst)
{
    const Game joker(PresetDefinition("joker-poker-kings"));
    const PayRules jacks = JacksOrBetter();
    struct Case {
        const Game& game;
        std::string_view text;
    };
    for (const Case& c : {Case{GameOf(jacks), RoughJacksChart},
                          Case{joker, "high pair\n4 to a flush\npair\ndiscard everything\n"}}) {
        const Chart chart = ParseChart(std::string(c.text), "rough.chart", ChartGame::Of(c.game), std::nullopt);
        const ChartFigures figures = EvaluateChart(chart, c.game, 2);
        const std::vector<CostlyDeal> all = CostliestDeals(chart, c.game, 1'000'000, 2);
        Int128 total = 0;
        std::vector<Int128> byLine(figures.lines.size());
        std::int64_t mistakes = 0;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const CostlyDeal& deal = all[k];
            if (k > 0) {
                EXPECT_LE(deal.cost, all[k - 1].cost);
            }
            EXPECT_GT(deal.loss, 0);
            EXPECT_EQ(deal.cost, static_cast<Int128>(deal.loss) * deal.weight);
            EXPECT_EQ(chart.Decide(deal.cards).hold, deal.chartHold);
            total += deal.cost;
            byLine[static_cast<std::size_t>(deal.rule)] += deal.cost;
            mistakes += deal.weight;
        }
        EXPECT_EQ(total, figures.optimal - figures.value);
        std::int64_t lineMistakes = 0;
        for (std::size_t line = 0; line < figures.lines.size(); ++line) {
            EXPECT_EQ(byLine[line], figures.lines[line].cost) << "line " << line + 1;
            lineMistakes += figures.lines[line].mistakes;
        }
        EXPECT_EQ(mistakes, lineMistakes);
        for (std::size_t k = 0; k < std::min<std::size_t>(all.size(), 20); ++k)
            EXPECT_EQ(AnalyseHand(all[k].cards, c.game).front().hold, all[k].bestHold);
        const std::vector<CostlyDeal> first = CostliestDeals(chart, c.game, 7, 2);
        ASSERT_EQ(first.size(), 7u);
        for (std::size_t k = 0; k < first.size(); ++k)
            EXPECT_EQ(first[k].cards, all[k].cards);
        EXPECT_TRUE(CostliestDeals(chart, c.game, 0, 2).empty());
    }
}

// A generated chart, saved and read back, plays to exactly the figures printed with it, and a
// longer tier never returns less.
TEST(ChartGenerate, GeneratedChartsReadBackToTheirFigures)
{
    StrategyOptions options;
    options.tier = Tier::Beginner;
    const StrategyResult beginner = RunStrategy(options);
    EXPECT_LE(beginner.chart.RuleCount(), 15);
    const std::string text = StrategyText(beginner);
    const Chart reread = ParseChart(text, "beginner.chart", options.rules, Tier::Beginner);
    ASSERT_EQ(reread.RuleCount(), beginner.chart.RuleCount());
    EXPECT_EQ(EvaluateChart(reread, options.rules, 2), beginner.figures);
    EXPECT_EQ(reread.RuleText(reread.RuleCount() - 1), "discard everything");
    // Every pat hand has a line.
    for (const char* pat : {"royal flush", "straight flush", "four of a kind", "full house", "flush", "straight"}) {
        bool named = false;
        for (int i = 0; i < reread.RuleCount(); ++i)
            named = named ||
                    (reread.RuleAt(i).kind == Rule::Kind::Made && reread.RuleText(i).find(pat) != std::string::npos);
        EXPECT_TRUE(named) << pat;
    }

    const nlohmann::json json = StrategyJson(beginner);
    EXPECT_EQ(json["tier"], "beginner");
    EXPECT_EQ(json["lines"].size(), static_cast<std::size_t>(beginner.chart.RuleCount()));
    double cost = 0;
    for (const auto& line : json["lines"])
        cost += line["cost"].get<double>();
    EXPECT_NEAR(cost, json["loss"].get<double>(), 1e-12);
    EXPECT_EQ(json["return_fraction"]["denominator"].get<std::string>().empty(), false);

    // The same inputs give the same chart whatever the threads do.
    options.threads = 1;
    EXPECT_EQ(StrategyText(RunStrategy(options)), text);

    options.tier = Tier::Intermediate;
    options.threads = 2;
    const StrategyResult intermediate = RunStrategy(options);
    EXPECT_LE(intermediate.chart.RuleCount(), 30);
    EXPECT_GE(intermediate.figures.value, beginner.figures.value);
}

// One line naming the file and line for every way a chart can be bad.
TEST(ChartRead, BadChartsAreRefusedWithTheirLine)
{
    struct Case {
        std::string text;
        std::optional<Tier> tier;
        std::string message;
    };
    std::string sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen += "pair\n";
    const Case cases[] = {
        {"pair\n4 to a flsh\ndiscard everything\n", std::nullopt, "bad.chart:2: unknown word 'flsh'"},
        {"flsh\n", std::nullopt, "bad.chart:1: unknown word 'flsh'"},
        {"K K suited\n", std::nullopt, "bad.chart:1: a rank list that repeats a rank takes no qualifiers"},
        {"A A K, a straight penalty\n", std::nullopt,
         "bad.chart:1: a rank list that repeats a rank takes no qualifiers"},
        {"A A A A A\n", std::nullopt, "bad.chart:1: no deal holds 5 cards of rank A: a deck has four"},
        {"Q Q Q Q Q Q\n", std::nullopt, "bad.chart:1: no deal holds 5 cards of rank Q: a deck has four"},
        {"A A A 2, A A A 2 or A A A 4\n", std::nullopt, "bad.chart:1: a choice of ranks is listed twice"},
        {"K X suited\n", std::nullopt, "bad.chart:1: unknown word 'x'"},
        {"pair of\n", std::nullopt, "bad.chart:1: the rule ends too soon after 'of'"},
        {"6 to a flush\n", std::nullopt, "bad.chart:1: a draw holds 2 to 4 cards, not 6"},
        {"4 to a flush, fitting 2 straights\n", std::nullopt,
         "bad.chart:1: a flush draw takes 'with H high cards' and the penalties only"},
        {"pair, no straight penalty\n", std::nullopt, "bad.chart:1: a pair rule takes no qualifier but 'lowest first'"},
        {"full house, suited\n", std::nullopt, "bad.chart:1: a made-hand rule takes no qualifiers"},
        {"discard everything, with 2 high cards\n", std::nullopt,
         "bad.chart:1: 'discard everything' takes no qualifiers"},
        {"K Q, fitting 2 straights\n", std::nullopt,
         "bad.chart:1: a rank list takes 'suited', 'unsuited', the penalties and the count of wild cards only"},
        {"4 to a straight suited\n", std::nullopt,
         "bad.chart:1: a straight, straight flush or royal flush draw takes 'fitting K straights', 'with H high "
         "cards' and the penalties only"},
        {"4 to a flush, fewest straight penalties\n", std::nullopt,
         "bad.chart:1: a flush draw takes 'with H high cards' and the penalties only"},
        {"3 to a royal flush, fitting 4 straights\n", std::nullopt,
         "bad.chart:1: '3 to a royal flush, fitting 4 straights' describes no cards of any deal"},
        {"3 to a straight, fitting 5 straights\n", std::nullopt,
         "bad.chart:1: '3 to a straight, fitting 5 straights' describes no cards of any deal"},
        {"4 to a royal flush, with no high cards\n", std::nullopt,
         "bad.chart:1: '4 to a royal flush, with no high cards' describes no cards of any deal"},
        {"K Q unsuited, a flush penalty\n", std::nullopt,
         "bad.chart:1: 'K Q unsuited, a flush penalty' describes no cards of any deal"},
        {"K 5, a straight penalty\n", std::nullopt,
         "bad.chart:1: 'K 5, a straight penalty' describes no cards of any deal"},
        {"A unsuited\n", std::nullopt, "bad.chart:1: 'A unsuited' describes no cards of any deal"},
        {"A K, Q or J\n", std::nullopt,
         "bad.chart:1: each choice of ranks lists as many ranks as the last (1), with commas between choices"},
        {"J, 10 Q 10 or K 10\n", std::nullopt,
         "bad.chart:1: each choice of ranks lists as many ranks as the last (2), with commas between choices"},
        {"K \xff\n", std::nullopt, "bad.chart:1: unknown word '\\xFF'"},
        {"a flush penalty\n", std::nullopt, "bad.chart:1: unknown word 'a'"},
        {"3 to a flush with 4 high cards\n", std::nullopt, "bad.chart:1: 4 high cards among 3 held"},
        {"4 to a flush, no flush penalty\ndiscard everything\n", Tier::Beginner,
         "bad.chart:1: penalty qualifiers belong to the intermediate and expert tiers"},
        {"4 to a flush, 2 or more straight penalties\ndiscard everything\n", Tier::Beginner,
         "bad.chart:1: penalty qualifiers belong to the intermediate and expert tiers"},
        {"2 to a straight, fewest straight penalties\ndiscard everything\n", Tier::Beginner,
         "bad.chart:1: penalty qualifiers belong to the intermediate and expert tiers"},
        {"2 to a straight, fewest straight penalties, fewest straight penalties\n", std::nullopt,
         "bad.chart:1: 'fewest straight penalties' is stated twice"},
        {"3 to a flush, no flush penalty, a flush penalty\n", std::nullopt,
         "bad.chart:1: the flush penalty is stated twice"},
        {"3 to a flush, 2 flush penalties\n", std::nullopt,
         "bad.chart:1: a penalty qualifier says 'a', 'no' or 'N or more', not 2: 'a flush penalty', 'no flush "
         "penalty' or '2 or more flush penalties'"},
        {"3 to a flush, 4 or more flush penalties\n", std::nullopt,
         "bad.chart:1: penalties are counted from 1 to 3 or more, not 4 or more"},
        {"3 to a flush, 0 or more flush penalties\n", std::nullopt,
         "bad.chart:1: penalties are counted from 1 to 3 or more, not 0 or more"},
        {"K Q, 2 or more pair penalties\n", std::nullopt,
         "bad.chart:1: a pair penalty is not counted: 'a pair penalty' or 'no pair penalty'"},
        {"3 to a royal flush, no pair penalty\ndiscard everything\n", Tier::Beginner,
         "bad.chart:1: penalty qualifiers belong to the intermediate and expert tiers"},
        {"pair, no pair penalty\n", std::nullopt, "bad.chart:1: a pair rule takes no qualifier but 'lowest first'"},
        {"4 to a straight, 2 or more straight penalties\n", std::nullopt,
         "bad.chart:1: '4 to a straight, 2 or more straight penalties' describes no cards of any deal"},
        {sixteen, Tier::Beginner, "bad.chart:16: the beginner tier has at most 15 rules"},
        {"# nothing but a comment\n\n", std::nullopt, "bad.chart: the chart has no rules"},
        {"pair\n", std::nullopt, "bad.chart: no rule decides the deal QC KC AS AH AD"},
        {"flush, flush\n", std::nullopt, "bad.chart:1: 'flush' is listed twice"},
        {"J 10, Q or K 10 suited\n", std::nullopt,
         "bad.chart:1: each choice of ranks lists as many ranks as the last (2), with commas between choices"},
        {"J 10 Q or K 10 suited\n", std::nullopt,
         "bad.chart:1: each choice of ranks lists as many ranks as the last (2), with commas between choices"},
        {"J 10, J 10 or K 10 suited\n", std::nullopt, "bad.chart:1: a choice of ranks is listed twice"},
        {"J 10 or\n", std::nullopt, "bad.chart:1: the rule ends too soon after 'or'"},
        {"A 2 3 4 5\n", std::nullopt, "bad.chart:1: a rank list holds at most four ranks"},
        {std::string("pair\nK \0 Q\n", 10), std::nullopt, "bad.chart:2: a NUL byte is no text"},
        // A long word is quoted in part: 40 characters, a character of several bytes or a byte
        // escaped counting one.
        {"pair\nK " + std::string(1'000'000, 'q') + "\n", std::nullopt,
         "bad.chart:2: unknown word '" + std::string(40, 'q') + "…'"},
        {"pair of " + std::string(41, 'x') + "\n", std::nullopt,
         "bad.chart:1: unknown word '" + std::string(40, 'x') + "…'"},
        {"pair of " + std::string(40, 'x') + "\n", std::nullopt,
         "bad.chart:1: unknown word '" + std::string(40, 'x') + "'"},
        {"4 to a " + std::string(10, '\xff') + "ééé" + std::string(40, '\x01') + "\n", std::nullopt,
         "bad.chart:1: unknown word '\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFFééé" + std::string(27, '?') +
             "…'"},
        {"pair\n" + std::string(60, 'z'), std::nullopt, "bad.chart:2: unknown word '" + std::string(40, 'z') + "…'"},
        // A byte-order mark is skipped at the start only; anywhere else it is a character.
        {"\xEF\xBB\xBFpair\n\xEF\xBB\xBFK\n", std::nullopt, "bad.chart:2: unknown word '\xEF\xBB\xBFk'"},
        {std::string("pair # \0\n\0\n", 11), std::nullopt, "bad.chart:2: a NUL byte is no text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseChart(c.text, "bad.chart", JacksOrBetter(), c.tier);
            ADD_FAILURE() << "accepted";
        } catch (const ChartError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// A chart saved with a UTF-8 byte-order mark reads as the chart without it.
TEST(ChartRead, ByteOrderMarkAtTheStartIsSkipped)
{
    const Chart chart = ParseChart("\xEF\xBB\xBFpair\ndiscard everything\n", "marked.chart", JacksOrBetter());
    ASSERT_EQ(chart.RuleCount(), 2);
    EXPECT_EQ(chart.RuleText(0), "pair");
    EXPECT_EQ(chart.SourceLine(0), 1);
}

TEST(ChartRead, FilesAreOpenedWithoutWaitingAndWithinSize)
{
    const auto folder = std::filesystem::temp_directory_path() / ("chart-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (folder / "large.chart").string();
    {
        std::ofstream out(large);
        out << std::string(MaxChartFileSize, '#') << "\ndiscard everything\n";
    }
    const std::string good = (folder / "good.chart").string();
    {
        std::ofstream out(good);
        out << RoughJacksChart;
    }
    const PayRules rules = JacksOrBetter();
    for (const std::string& path : {folder.string(), fifo, large, (folder / "missing").string()})
        EXPECT_THROW(ReadChartFile(path, rules), ChartError) << path;
    try {
        ReadChartFile(folder.string(), rules);
    } catch (const ChartError& error) {
        EXPECT_EQ(std::string(error.what()), folder.string() + ": is a folder, not a chart file");
    }
    EXPECT_EQ(ReadChartFile(good, rules).RuleCount(), 15);
    std::filesystem::remove_all(folder);
}

// The holds file numbers cards 13 * suit + rank with the ace low (AS 0, KS 12, AH 13, 10C 48, KC 51)
// and lists the deals in lexicographic order of their numbers; the hold bits follow the deal's cards
// in that order. The offsets, worked out by hand:
//   {0,1,2,3,4}      the first deal                                     0
//   {0,1,2,3,x}      the deals before it are {0,1,2,3,y}, 4 <= y < x:   x - 4  (9, 13, 47 below)
//   {12,48,49,50,51} the last deal starting with 12; after it come the
//                    C(39, 5) = 575,757 deals of cards 13..51 only:     2,598,959 - 575,757 = 2,023,202
//   {47,48,49,50,51} the last deal                                      2,598,959
TEST(ChartHolds, HoldsFileFollowsItsOwnCardNumbers)
{
    const Chart chart = ParseChart(RoughJacksChart, "rough.chart", JacksOrBetter());
    const std::vector<std::uint8_t> holds = ChartHolds(chart, 2);
    ASSERT_EQ(holds.size(), static_cast<std::size_t>(HandCount));
    struct Case {
        std::size_t offset;
        const char* deal;  // in card-number order
        unsigned hold;
    };
    const std::vector<Case> cases{
        {0, "AS 2S 3S 4S 5S", 0b11111},           // straight flush
        {9, "AS 2S 3S 4S AH", 0b10001},           // high pair: the aces, first and last
        {13, "AS 2S 3S 4S 5H", 0b11111},          // straight, the ace low
        {47, "AS 2S 3S 4S KC", 0b01111},          // 4 to a straight flush, the king last
        {2'023'202, "KS 10C JC QC KC", 0b11110},  // 4 to a royal flush over the pair of kings
        {2'598'959, "9C 10C JC QC KC", 0b11111},  // straight flush
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deal);
        EXPECT_EQ(holds[c.offset], c.hold);
        EXPECT_EQ(chart.Decide(HandOf(c.deal)).hold, c.hold) << "the chart holds these cards";
    }
}

// Hand-written charts that use every rule and qualifier, and what they hold on chosen deals, worked
// out by hand from the sentences of docs/strategy.md (ties included), not by the code under test.
TEST(ChartDecide, HandWrittenChartsHoldWhatTheDocsSay)
{
    struct Deal {
        const char* hand;
        int line;          // the source line that decides
        const char* hold;  // positions kept
    };
    struct Case {
        int minPair;
        const char* chart;
        std::vector<Deal> deals;
    };
    const Case cases[] = {
        {9,                                                           // jacks or better: J Q K A are high
         "royal flush, straight flush, four of a kind, full house\n"  // 1
         "three of a kind\n"                                          // 2
         "two pair\n"                                                 // 3
         "pair of A, K, Q or J, lowest first\n"                       // 4
         "4 to a straight flush, with 1 high card\n"                  // 5
         "K Q, a straight penalty\n"                                  // 6
         "Q J 10 4 a flush penalty\n"                                 // 7
         "3 to a royal flush, no straight penalty\n"                  // 8
         "2 lowest high cards unsuited\n"                             // 9
         "K Q or A J\n"                                               // 10
         "1 high card\n"                                              // 11
         "discard everything\n",                                      // 12
         {
             {"9S 9H 2D 9D 2C", 1, "11111"},  // a full house
             {"9S 9H 2D 9D KC", 2, "11010"},
             {"9S 9H 9C 9D 2C", 1, "11110"},
             {"JS JH KD KC 2S", 3, "11110"},
             {"JS JH KD 3C 2S", 4, "11000"},
             {"8S 9S 10S JS 2D", 5, "11110"},
             {"KS QD JC 2H 3S", 6, "11000"},    // the thrown J fits a straight with K Q
             {"QS JS 10S 4S 2S", 7, "11110"},   // a flush, but no line above names one
             {"QS JS 10S 4S 2D", 8, "11100"},   // 4 and 2 fit no straight with Q J 10
             {"9S 10S JS QS 2D", 11, "00010"},  // two high cards: not line 5; 9 fits: not line 8
             {"AS KD JH 5C 2S", 9, "01100"},    // the lowest card first: K J before A J
             {"KS QD 2C 3H 4S", 9, "11000"},
             {"AS JS 3D 4H 5C", 10, "11000"},  // suited: not line 9
             {"2S 5D 7H 9C 3S", 12, "00000"},
         }},
        {0,                                                                 // every pair pays: every rank is high
         "4 to a flush, no flush penalty\n"                                 // 1
         "2 to a straight flush, fitting 3 straights, with 2 high cards\n"  // 2
         "J 10, Q 10 or K 10 suited\n"                                      // 3
         "3 to a straight, fitting 2 straights, with 3 high cards\n"        // 4
         "3 to a straight, fitting 1 straight, a flush penalty\n"           // 5
         "K Q unsuited\n"                                                   // 6
         "2 high cards suited\n"                                            // 7
         "1 high card\n"                                                    // 8
         "discard everything\n"                                             // 9
         "pair\n",                                                          // 10: never decides
         {
             {"2S 5S 9S KS 3D", 1, "11110"},
             {"2S 5S 9S KS 8S", 5, "01101"},  // 5 8 9 fits 5-9 alone; 2 and K are of its suit
             {"3S 4S KD 9H QC", 2, "11000"},  // 3 4 fits A-5, 2-6 and 3-7
             {"KS QD 10S 2C 7H", 3, "10100"},
             {"5S 6D 7H 8C 2C", 4, "10110"},  // 5 6 8 and 5 7 8 fit 4-8 and 5-9; the higher: 8 7 5
             // Two sets of mixed suits: neither has a suit, so the one further left.
             {"KS QD KH 2C 3C", 6, "11000"},
             {"4D 6S 8H KD JC", 7, "10010"},  // every rank is high: 4 K is two high cards
         }},
        {9,
         "four of a kind\n"               // 1
         "A A A 2, A A A 3 or A A A 4\n"  // 2
         "A A A\n"                        // 3
         "K K Q\n"                        // 4
         "pair\n"                         // 5
         "discard everything\n",          // 6
         {
             {"AS AH AD 3C 2S", 2, "11110"},  // A A A 3 before A A A 2: the higher kicker
             {"AS AH AD AC 2S", 1, "11110"},
             {"AH 9C AS AD KD", 3, "10110"},
             {"AS AH AD AC 9S", 1, "11110"},
             {"KS QD KH QH 2C", 4, "11100"},  // KS QD KH: its rightmost card lies further left
             {"KS KH 5D 9C 2C", 5, "11000"},
         }},
    };
    for (const Case& c : cases) {
        PayRules rules = JacksOrBetter();
        rules.minPair = c.minPair;
        const Chart chart = ParseChart(c.chart, "hand.chart", rules);
        for (const Deal& deal : c.deals) {
            SCOPED_TRACE(deal.hand);
            const ChartDecision decision = chart.Decide(HandOf(deal.hand));
            EXPECT_EQ(chart.SourceLine(decision.rule), deal.line);
            EXPECT_EQ(decision.hold, HoldOf(deal.hold));
        }
    }
}

// A line below "discard everything" is read, shown, and decides no deal.
TEST(ChartEvaluate, LineBelowDiscardEverythingDecidesNothing)
{
    const Chart chart = ParseChart("pair\ndiscard everything\nflush\n", "below.chart", JacksOrBetter());
    const ChartFigures figures = EvaluateChart(chart, JacksOrBetter(), 2);
    ASSERT_EQ(figures.lines.size(), 3u);
    EXPECT_EQ(figures.lines[2].decides, 0);
    EXPECT_EQ(figures.lines[0].decides + figures.lines[1].decides, HandCount);
}

// Lines the lines above take every deal from are found as the chart is read and never asked: a rule
// said again (its lowest-first twin too), a pair or made hand named above, anything below "discard
// everything". Every deal is still decided by the first line that describes it, and lines left
// asked that decide nothing are still lines.
TEST(ChartDecide, LinesTheLinesAboveLeaveNothingAreNeverAsked)
{
    struct Case {
        const char* chart;
        const char* canDecide;  // by line: 1 may decide, 0 found to decide nothing
    };
    const Case cases[] = {
        {"pair\npair\npair, lowest first\n4 to a flush\ndiscard everything\nK\npair\n", "1001100"},
        {"pair of K\npair\npair of Q, lowest first\nhigh pair\nlow pair\npair of A\ndiscard everything\n",
         "1100001"},
        {"high pair\npair of 2, 3 or 4\nlow pair\npair of 5 or 6\ndiscard everything\n", "11101"},
        {"flush\nstraight\nroyal flush, straight flush\nstraight flush\nfour of a kind\nfull house, four of a kind\n"
         "three of a kind\ntwo pair\ntwo pair, full house\ndiscard everything\n",
         "1100111101"},
        {"royal flush\nstraight flush\nflush, royal flush\nstraight, straight flush\n2 high cards\n"
         "2 lowest high cards\n2 high cards suited\nK Q J\nK Q J\nK Q J suited\ndiscard everything\n",
         "11111011011"},
        {"straight flush\nroyal flush\n4 to a royal flush\n4 to a royal flush, a flush penalty\n"
         "4 to a royal flush\nJ 10, Q 10 or K 10\nJ 10 or Q 10 or K 10\nQ 10\ndiscard everything\n",
         "101101011"},
    };
    const PayRules rules = JacksOrBetter();
    const std::vector<DealClass> classes = DealClasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        const Chart chart = ParseChart(c.chart, "repeats.chart", rules);
        std::string canDecide;
        for (int i = 0; i < chart.RuleCount(); ++i)
            canDecide += chart.CanDecide(i) ? '1' : '0';
        EXPECT_EQ(canDecide, c.canDecide);
        for (const DealClass& deal : classes) {
            const HandView view(deal.cards, rules.minPair);
            int first = 0;
            while (!view.Hold(chart.RuleAt(first)))
                ++first;
            ASSERT_EQ(chart.Decide(view).rule, first) << DealName(deal.cards);
        }
    }
}

// A chart that says one rule fifty thousand times plays as the chart that says it once.
TEST(ChartEvaluate, RepeatedLinesGiveTheFiguresOfTheLineOnce)
{
    const PayRules rules;
    std::string text;
    for (int i = 0; i < 50'000; ++i)
        text += i % 2 ? "pair\n" : "PAIR,  lowest first\n";
    text += "discard everything\npair\n";
    const ChartFigures many = EvaluateChart(ParseChart(text, "many.chart", rules), rules, 2);
    const ChartFigures once = EvaluateChart(ParseChart("pair, lowest first\ndiscard everything\n", "once.chart", rules),
                                            rules, 2);
    ASSERT_EQ(many.lines.size(), 50'002u);
    EXPECT_EQ(many.value, once.value);
    EXPECT_EQ(many.optimal, once.optimal);
    EXPECT_EQ(many.lines.front(), once.lines.front());
    EXPECT_EQ(many.lines[50'000], once.lines.back());
    for (std::size_t i = 1; i < many.lines.size(); ++i) {
        if (i != 50'000) {
            ASSERT_EQ(many.lines[i], ChartLineFigures{}) << "line " << i + 1;
        }
    }
}

// Whether a rule can describe anything is worked out from the ranks; every deal says the same.
TEST(ChartRead, RulesRefusedAsUnmeetableMatchNoDeal)
{
    std::vector<Rule> sample;
    for (int size = 1; size <= 4; ++size)
        for (Rule::Kind kind : {Rule::Kind::RoyalDraw, Rule::Kind::StraightFlushDraw, Rule::Kind::FlushDraw,
                                Rule::Kind::StraightDraw, Rule::Kind::HighCards, Rule::Kind::Ranks})
            for (int fits = -1; fits <= 5; ++fits)
                for (int high = -1; high <= size; high += 1 + (high == 0 ? size - 1 : 0))
                    for (int flush = -1; flush <= 1; ++flush)
                        for (int straight = -1; straight <= 1; ++straight)
                            for (int suited = -1; suited <= 1; ++suited) {
                                Rule rule;
                                rule.kind = kind;
                                rule.size = size;
                                const bool draw = kind != Rule::Kind::HighCards && kind != Rule::Kind::Ranks;
                                const bool straightDraw =
                                    kind == Rule::Kind::StraightDraw || kind == Rule::Kind::StraightFlushDraw;
                                if ((draw && (size < 2 || suited >= 0)) || (!straightDraw && fits >= 0) ||
                                    (!draw && high >= 0))
                                    continue;
                                rule.fits = fits;
                                rule.high = high;
                                rule.suited = suited;
                                rule.flushPenalty = flush;
                                rule.straightPenalty = straight;
                                if (kind == Rule::Kind::Ranks)
                                    for (unsigned ranks : {0x1u << 11 | 0x7u, 0x1Fu << 8, 0x1u << 12 | 0x1u << 4})
                                        for (unsigned bits = ranks; bits != 0; bits &= bits - 1)
                                            if (std::popcount(ranks & ~(bits - 1)) == size)
                                                rule.ranks = ranks & ~(bits - 1);
                                if (kind == Rule::Kind::Ranks && rule.ranks == 0)
                                    continue;
                                sample.push_back(rule);
                                // A pair penalty beside at most one other penalty.
                                for (int pair : {0, 1})
                                    if (flush < 0 || straight < 0) {
                                        rule.pairPenalty = pair;
                                        sample.push_back(rule);
                                    }
                            }
    for (unsigned ranks : {0u, 1u << 3, (1u << RankCount) - 1})
        for (bool lowest : {false, true}) {
            Rule pair;
            pair.kind = Rule::Kind::Pair;
            pair.ranks = ranks;
            pair.lowest = lowest;
            sample.push_back(pair);
        }
    for (int minPair : {0, 9, 10}) {
        const RuleMatcher matcher(sample);
        RuleMatcher::Scratch scratch = matcher.MakeScratch();
        std::vector<char> matched(sample.size(), 0);
        for (const DealClass& deal : DealClasses())
            matcher.Match(HandView(deal.cards, minPair), scratch,
                          [&](int r, unsigned) { matched[static_cast<std::size_t>(r)] = 1; });
        int unmeetable = 0;
        for (std::size_t r = 0; r < sample.size(); ++r) {
            EXPECT_EQ(HandView::CanTake(sample[r], minPair), matched[r] != 0) << FormatRule(sample[r], minPair);
            unmeetable += matched[r] ? 0 : 1;
        }
        EXPECT_GT(unmeetable, 100);  // the sample holds slips of every kind, and rules that are fine
        EXPECT_GT(static_cast<int>(sample.size()) - unmeetable, 100);
    }
}

// Rules that name no cards on some tables only: where every pair pays no pair is low, and a table
// that pays from queens has three high ranks. Refused as any rule no deal meets is, qualified or not.
TEST(ChartRead, RulesNoDealOfThisTableMeetsAreRefused)
{
    struct Case {
        const char* text;
        int minPair;
        const char* message;  // empty: read
    };
    const Case cases[] = {
        {"low pair", 0, "bad.chart:1: 'low pair' describes no cards of any deal"},
        {"low pair, lowest first", 0, "bad.chart:1: 'low pair, lowest first' describes no cards of any deal"},
        {"low pair", 1, ""},  // the 2s
        {"high pair", 1, ""},
        {"4 high cards", 10, "bad.chart:1: '4 high cards' describes no cards of any deal"},
        {"4 lowest high cards", 10, "bad.chart:1: '4 lowest high cards' describes no cards of any deal"},
        {"4 high cards suited", 10, "bad.chart:1: '4 high cards suited' describes no cards of any deal"},
        {"3 high cards", 10, ""},
        {"4 high cards", 9, ""},
        {"2 high cards", 12, "bad.chart:1: '2 high cards' describes no cards of any deal"},
        {"1 high card", 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.minPair));
        PayRules rules;
        rules.minPair = c.minPair;
        const std::string chart = std::string(c.text) + "\ndiscard everything\n";
        try {
            EXPECT_EQ(ParseChart(chart, "bad.chart", rules).RuleText(0), c.text);
            EXPECT_STREQ(c.message, "");
        } catch (const ChartError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // A pair rule of no rank is said as what reads as it, or plainly, never as "pair of" and nothing.
    Rule none;
    none.kind = Rule::Kind::Pair;
    EXPECT_EQ(FormatRule(none, 0), "low pair");
    EXPECT_EQ(FormatRule(none, 9), "pair of no rank");
}

// "a" before a penalty is the article; where a rank is meant it is the ace.
TEST(ChartRead, ArticleBeforePenaltyIsNoAce)
{
    struct Case {
        const char* text;
        const char* reads;
    };
    const Case cases[] = {
        {"K Q, a straight penalty", "K Q, a straight penalty"},
        {"Q J 10 4 a flush penalty", "Q J 10 4, a flush penalty"},
        {"K a suited", "A K suited"},
        {"a k, a flush penalty", "A K, a flush penalty"},
        {"pair of a, k or q", "pair of A, K or Q"},
        {"K Q or A J suited, an straight penalty", "K Q or A J suited, a straight penalty"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto rule = ParseRule(c.text, 9, true, error);
        ASSERT_TRUE(rule) << c.text << ": " << error;
        EXPECT_EQ(FormatRule(*rule, 9), c.reads);
    }
}

// The holds of two charts on every deal class (a class stands for its renamings), by Chart::Decide.
bool SameHoldsEverywhere(const Chart& a, const Chart& b)
{
    for (const DealClass& deal : DealClasses())
        if (a.Decide(deal.cards).hold != b.Decide(deal.cards).hold)
            return false;
    return true;
}

Chart ChartOf(const std::vector<Rule>& lines, const PayRules& rules)
{
    std::string text;
    for (const Rule& rule : lines)
        text += FormatRule(rule, rules.minPair) + "\n";
    return ParseChart(text, "tidy.chart", rules);
}

// Neighbours that one rule says become that rule, rank lists the shorter word, and the holds stay.
TEST(ChartTidy, NeighboursOneRuleSaysBecomeThatRule)
{
    PayRules table = JacksOrBetter();
    table.minPair = 0;
    const Chart made = ParseChart("royal flush, straight flush, four of a kind, full house, flush\n"
                                  "straight, three of a kind, two pair\n"
                                  "pair of K\n"
                                  "pair of A, K, Q, J, 10, 9, 8, 7, 6, 5, 4 or 3\n"
                                  "pair of 2\n"
                                  "4 to a flush\n"
                                  "2 to a flush\n"
                                  "discard everything\n",
                                  "made.chart", table);
    std::vector<Rule> lines;
    for (int i = 0; i < made.RuleCount(); ++i)
        lines.push_back(made.RuleAt(i));
    const std::vector<Rule> tidy = TidyChart(lines, table, 2);
    std::vector<std::string> texts;
    for (const Rule& rule : tidy)
        texts.push_back(FormatRule(rule, 0));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "royal flush, straight flush, four of a kind, full house, flush, straight, three of a kind, "
                         "two pair",
                         "pair", "4 to a flush", "2 to a flush", "discard everything"}));
    EXPECT_TRUE(SameHoldsEverywhere(made, ChartOf(tidy, table)));

    // On jacks or better the pair ranks J and up are "high pair"; a low pair above them stays apart.
    const PayRules jacks = JacksOrBetter();
    const Chart high =
        ParseChart("pair of A, K or Q\npair of J\n4 to a flush\nlow pair\ndiscard everything\n", "high.chart", jacks);
    lines.clear();
    for (int i = 0; i < high.RuleCount(); ++i)
        lines.push_back(high.RuleAt(i));
    const std::vector<Rule> tidyHigh = TidyChart(lines, jacks, 2);
    ASSERT_EQ(tidyHigh.size(), 4u);
    EXPECT_EQ(FormatRule(tidyHigh[0], jacks.minPair), "high pair");
    EXPECT_TRUE(SameHoldsEverywhere(high, ChartOf(tidyHigh, jacks)));
}

// The charts the build makes and a generated jacks or better chart are tidy already.
TEST(ChartTidy, GeneratedChartsHaveNothingLeftToTidy)
{
    auto lines = [](const Chart& chart) {
        std::vector<Rule> rules;
        for (int i = 0; i < chart.RuleCount(); ++i)
            rules.push_back(chart.RuleAt(i));
        return rules;
    };
    const PayRules jacks = JacksOrBetter();
    const std::vector<Rule> beginner = GenerateChart(jacks, RequestsFor(Tier::Beginner, 0), 2);
    EXPECT_EQ(TidyChart(beginner, jacks, 2), beginner);
#ifdef TARVELLO_CHARTS_DIR
    const PayRules table = StrategyOptions().rules;
    int read = 0;
    for (const char* tier : {"beginner", "intermediate", "expert"}) {
        const std::string path = std::string(TARVELLO_CHARTS_DIR) + "/" + tier + ".chart";
        if (!std::filesystem::exists(path))
            continue;
        const Chart chart = ReadChartFile(path, table);
        EXPECT_EQ(TidyChart(lines(chart), table, 2), lines(chart)) << tier;
        ++read;
    }
    if (read == 0)
        GTEST_SKIP() << "the build made no charts yet (target tarvello_charts)";
#endif
}

TEST(ChartHand, HandChartNamesTheLineAndHold)
{
    const Chart chart = ParseChart(RoughJacksChart, "rough.chart", JacksOrBetter());
    const nlohmann::json json = HandChartJson(chart, HandOf("2D JS AS KS QS"));
    EXPECT_EQ(json["line"], 3);
    EXPECT_EQ(json["rule"], "4 to a royal flush");
    EXPECT_EQ(json["hold"], "01111");
    EXPECT_EQ(HandChartText(chart, HandOf("2D JS AS KS QS")), "chart line 3 (4 to a royal flush): hold JS AS KS QS\n");
}

}  // namespace
}  // namespace odds
