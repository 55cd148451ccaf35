// The chart search driven directly: the gains it predicts for its moves against full evaluations,
// and the charts it makes against the strategies players know.

#include "ChartGenInternal.h"
#include "StrategyReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace odds;
using namespace odds::chartgen;

PayRules JacksOrBetter()
{
    PayRules rules;
    std::string error;
    rules.payouts = *ParsePayouts("800,50,25,9,6,4,3,2,1", error);
    rules.minPair = Ten + 1;  // jacks
    return rules;
}

// The search's chart as a chart file would say it, evaluated by the chart evaluator.
Int128 FullEvaluation(const Search& search, const Lines& chart, const PayRules& rules)
{
    std::string text;
    for (int r : chart)
        text += FormatRule(search.CandidateRule(r), rules.minPair) + '\n';
    return EvaluateChart(ParseChart(text, "moved.chart", rules), rules, 2).value;
}

Lines ToLines(const Search& search, const std::vector<std::string>& texts, int minPair)
{
    Lines chart;
    for (const std::string& text : texts) {
        std::string error;
        const auto rule = ParseRule(text, minPair, true, error);
        EXPECT_TRUE(rule) << text << ": " << error;
        chart.push_back(rule ? search.CandidateOf(*rule) : -1);
        EXPECT_GE(chart.back(), 0) << text << " is no candidate";
    }
    return chart;
}

// A jacks or better chart as a player might write it.
Lines JacksByHand(const Search& search)
{
    return ToLines(search,
                   {"royal flush", "straight flush", "four of a kind", "4 to a royal flush", "full house", "flush",
                    "straight", "three of a kind", "two pair", "high pair", "4 to a flush", "3 to a royal flush",
                    "low pair", "2 lowest high cards", "1 high card", "discard everything"},
                   JacksOrBetter().minPair);
}

Lines Applied(const Lines& chart, std::size_t out, const Move& move)
{
    Lines moved = chart;
    if (out < chart.size())
        moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(out));
    if (move.candidate >= 0)
        moved.insert(moved.begin() + move.at, move.candidate);
    return moved;
}

// For several charts and moves, the change the move table predicts (a line taken out or not, a
// rule put in) is the difference of two full evaluations. The moves taken are the best one for
// every line taken out, which reads every part of the table, the next-line correction included, and
// a few fixed rules placed where they do best, whether they gain or lose, and the drift's moves:
// each line replaced by the best other rule, or only taken out, at whatever loss.
TEST(ChartSearch, PredictedMoveGainsAreWhatFullEvaluationsSay)
{
    struct Case {
        const char* name;
        PayRules rules;
        std::vector<std::string> chart;
        std::vector<std::string> placed;
    };
    const std::vector<Case> cases = {
        {"jacks or better, simple",
         JacksOrBetter(),
         {"royal flush", "straight flush", "four of a kind", "4 to a royal flush", "full house", "flush", "straight",
          "three of a kind", "two pair", "high pair", "4 to a flush", "3 to a royal flush", "low pair",
          "2 lowest high cards", "1 high card", "discard everything"},
         {"4 to a straight flush", "K Q J unsuited", "3 to a straight flush, fitting 1 straight, a flush penalty"}},
        {"jacks or better, broad lines first",
         JacksOrBetter(),
         {"royal flush", "straight flush", "four of a kind", "full house", "flush", "straight", "pair",
          "three of a kind", "two pair", "1 high card", "4 to a flush", "discard everything"},
         {"high pair", "3 to a royal flush, no flush penalty"}},
        {"this table",
         PayRules{},
         {"royal flush", "straight flush", "four of a kind", "full house", "flush", "straight", "three of a kind",
          "two pair", "4 to a flush", "pair", "3 to a flush", "2 to a straight flush", "2 to a flush",
          "discard everything"},
         {"4 to a straight, fitting 2 straights", "pair of K", "2 to a straight flush, fitting 4 straights"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Search search(test.rules, 2, true);
        const Lines chart = ToLines(search, test.chart, test.rules.minPair);
        const MoveTable table = search.Prepare(chart);
        const Int128 before = FullEvaluation(search, chart, test.rules);
        ASSERT_EQ(table.walk.total, before);
        int checked = 0;
        // Every line but the last taken out, and none (out == the chart's size).
        std::vector<std::size_t> outs;
        for (std::size_t out = 0; out + 1 < chart.size(); ++out)
            outs.push_back(out);
        outs.push_back(chart.size());
        for (std::size_t out : outs) {
            const Move move = search.BestMove(table, out, 60);
            if (move.candidate < 0)
                continue;
            EXPECT_EQ(move.change, FullEvaluation(search, Applied(chart, out, move), test.rules) - before)
                << "line " << out << " out, " << FormatRule(search.CandidateRule(move.candidate), test.rules.minPair)
                << " in at " << move.at;
            ++checked;
        }
        for (std::size_t out = 0; out + 1 < chart.size(); ++out) {
            const Move other = search.BestMove(table, out, 60, -1, chart[out]);
            EXPECT_NE(other.candidate, chart[out]);
            EXPECT_LE(other.change, search.BestMove(table, out, 60).change);
            EXPECT_EQ(other.change, FullEvaluation(search, Applied(chart, out, other), test.rules) - before)
                << "line " << out << " replaced by "
                << (other.candidate < 0 ? "nothing" : FormatRule(search.CandidateRule(other.candidate), test.rules.minPair));
            ++checked;
        }
        for (const Lines placed = ToLines(search, test.placed, test.rules.minPair); int r : placed)
            for (std::size_t out : {chart.size(), chart.size() / 2}) {
                ASSERT_TRUE(search.Allowed(r)) << FormatRule(search.CandidateRule(r), test.rules.minPair);
                const Move move = search.BestMove(table, out, 60, r);
                ASSERT_EQ(move.candidate, r);
                EXPECT_EQ(move.change, FullEvaluation(search, Applied(chart, out, move), test.rules) - before)
                    << FormatRule(search.CandidateRule(r), test.rules.minPair) << " at " << move.at;
                ++checked;
            }
        EXPECT_GT(checked, static_cast<int>(chart.size()));
    }
}

// The best move is the best of all: no rule placed alone where it does best, with the line taken
// out or none, gains more, with room for more lines and with none (the budget the chart fills, so
// that only a made hand beside another may come in), and a move that leaves the budget is never
// chosen; a rule that fits nowhere is not placed.
TEST(ChartSearch, NoRulePlacedAloneBeatsTheBestMove)
{
    const PayRules rules = JacksOrBetter();
    const Search search(rules, 2, true);
    const Lines chart = JacksByHand(search);
    const MoveTable table = search.Prepare(chart);
    const int full = search.LineCount(chart);
    for (const int budget : {60, full}) {
        for (const std::size_t out : {chart.size(), std::size_t{3}, chart.size() - 2}) {
            SCOPED_TRACE("budget " + std::to_string(budget) + ", line " + std::to_string(out) + " out");
            const Move best = search.BestMove(table, out, budget);
            if (best.candidate >= 0) {
                EXPECT_LE(search.LineCount(Applied(chart, out, best)), budget);
            }
            for (int r = 0; r < search.CandidateCount(); ++r) {
                if (!search.Allowed(r) || r == search.Discard() ||
                    (std::find(chart.begin(), chart.end(), r) != chart.end() && (out == chart.size() || r != chart[out])))
                    continue;
                const Move alone = search.BestMove(table, out, budget, r);
                ASSERT_LE(alone.change, best.change) << FormatRule(search.CandidateRule(r), rules.minPair);
                if (alone.candidate >= 0) {
                    ASSERT_LE(search.LineCount(Applied(chart, out, alone)), budget)
                        << FormatRule(search.CandidateRule(r), rules.minPair) << " at " << alone.at;
                }
            }
        }
    }
}

// Prepare and Evaluate walk only the classes a chart's changed lines touch and keep the rest of the
// last table, and BestMove keeps the corrections of lines whose classes stay: through a run of
// edits (a line put in, taken out, moved, two swapped, several at once, a chart with little in
// common, an empty one) each walk, table and best move is the one a search that never prepared
// anything makes, whatever the threads.
TEST(ChartSearch, TablesCarriedFromTheLastChartAreThoseMadeAfresh)
{
    const PayRules rules = JacksOrBetter();
    const Search search(rules, 3, true);
    const Lines start = JacksByHand(search);
    const int fourStraight = ToLines(search, {"4 to a straight, fitting 2 straights"}, rules.minPair)[0];
    auto edited = [](Lines chart, auto edit) {
        edit(chart);
        return chart;
    };
    const std::vector<Lines> charts = {
        start,
        edited(start, [&](Lines& c) { c.insert(c.begin() + 12, fourStraight); }),
        start,
        edited(start, [](Lines& c) { c.erase(c.begin() + 13); }),
        edited(start, [](Lines& c) {  // line 10 moved down three
            const int moved = c[10];
            c.erase(c.begin() + 10);
            c.insert(c.begin() + 13, moved);
        }),
        edited(start, [](Lines& c) { std::swap(c[12], c[13]); }),
        edited(start, [&](Lines& c) {
            c.erase(c.begin() + 11);
            std::swap(c[9], c[10]);
            c.insert(c.begin() + 3, fourStraight);
        }),
        edited(start, [](Lines& c) { std::reverse(c.begin() + 9, c.end() - 1); }),
        {start.back()},
        start,
    };
    for (std::size_t k = 0; k < charts.size(); ++k) {
        SCOPED_TRACE("chart " + std::to_string(k));
        const Walk walk = search.Evaluate(charts[k]);
        const MoveTable carried = search.Prepare(charts[k]);
        const Search afresh(rules, 2, true);
        const MoveTable fresh = afresh.Prepare(charts[k]);
        for (const Walk* walked : {&walk, &carried.walk}) {
            EXPECT_EQ(walked->total, fresh.walk.total);
            EXPECT_EQ(walked->decider, fresh.walk.decider);
            EXPECT_EQ(walked->current, fresh.walk.current);
            EXPECT_EQ(walked->next, fresh.walk.next);
            EXPECT_EQ(walked->nextValue, fresh.walk.nextValue);
        }
        EXPECT_EQ(carried.base, fresh.base);
        EXPECT_EQ(carried.byLineStart, fresh.byLineStart);
        EXPECT_EQ(carried.byLine, fresh.byLine);
        for (std::size_t out = 0; out <= charts[k].size(); ++out) {
            const Move kept = search.BestMove(carried, out, 60);
            const Move made = afresh.BestMove(fresh, out, 60);
            EXPECT_EQ(kept.candidate, made.candidate) << "line " << out << " out";
            EXPECT_EQ(kept.at, made.at) << "line " << out << " out";
            EXPECT_EQ(kept.change, made.change) << "line " << out << " out";
        }
    }
}

// BestMove keeps a line's corrections for the last prepared chart only: asked of the table of a chart
// prepared before, once another chart's corrections are kept, it answers as a fresh search does, and
// the other chart's answers stay right after it.
TEST(ChartSearch, CorrectionsKeptForOneChartServeNoOther)
{
    const PayRules rules = JacksOrBetter();
    const Search search(rules, 2, true);
    const Lines first = JacksByHand(search);
    Lines second = first;
    second.insert(second.begin() + 10, ToLines(search, {"4 to a straight, fitting 2 straights"}, rules.minPair)[0]);
    second.erase(second.begin() + 14);  // "2 lowest high cards": its deals go to "1 high card"
    const MoveTable firstTable = search.Prepare(first);
    const MoveTable secondTable = search.Prepare(second);
    std::vector<Move> secondMoves;
    for (std::size_t out = 0; out <= second.size(); ++out)
        secondMoves.push_back(search.BestMove(secondTable, out, 60));
    const Search afresh(rules, 2, true);
    const MoveTable fresh = afresh.Prepare(first);
    for (std::size_t out = 0; out <= first.size(); ++out) {
        const Move kept = search.BestMove(firstTable, out, 60);
        const Move made = afresh.BestMove(fresh, out, 60);
        EXPECT_EQ(kept.candidate, made.candidate) << "line " << out << " out";
        EXPECT_EQ(kept.at, made.at) << "line " << out << " out";
        EXPECT_EQ(kept.change, made.change) << "line " << out << " out";
    }
    for (std::size_t out = 0; out <= second.size(); ++out) {
        const Move again = search.BestMove(secondTable, out, 60);
        EXPECT_EQ(again.candidate, secondMoves[out].candidate) << "line " << out << " out";
        EXPECT_EQ(again.change, secondMoves[out].change) << "line " << out << " out";
    }
}

// The start the search makes for itself from the exact values, on every table.
// Played in full it comes close to the best play: within 0.01 points of a percent on jacks or
// better, 0.02 on this table (ordering the rules by their average over every deal they describe,
// decided above or not, gives up more than a point). It names every pat hand and is the same
// whatever the threads do; cutting it to a budget takes out the lines that a fresh evaluation
// after each removal says cost least.
TEST(ChartSearch, AutomaticStartIsNearTheBestPlayAndCutsAsFreshEvaluationsSay)
{
    struct Case {
        const char* name;
        PayRules rules;
        double within;  // of the best play, per point staked
    };
    for (const Case& test : {Case{"jacks or better", JacksOrBetter(), 1e-4}, Case{"this table", PayRules{}, 2e-4}}) {
        SCOPED_TRACE(test.name);
        const Search search(test.rules, 2, false);
        const Lines full = search.GreedyOrder();
        EXPECT_EQ(Search(test.rules, 1, false).GreedyOrder(), full);
        ASSERT_EQ(full.back(), search.Discard());
        for (int r = 0; r < search.CandidateCount(); ++r)
            EXPECT_TRUE(!IsPat(search.CandidateRule(r)) || std::find(full.begin(), full.end(), r) != full.end())
                << FormatRule(search.CandidateRule(r), 0);
        std::string text;
        for (int r : full)
            text += FormatRule(search.CandidateRule(r), test.rules.minPair) + '\n';
        const ChartFigures figures = EvaluateChart(ParseChart(text, "automatic.chart", test.rules), test.rules, 2);
        EXPECT_EQ(figures.value, search.Evaluate(full).total);
        EXPECT_LT(figures.Loss(), test.within);
        for (int budget : {30, 15, 9}) {
            Lines expected = full;
            while (search.LineCount(expected) > budget) {
                const std::vector<Int128> losses = search.RemovalLosses(search.Evaluate(expected));
                std::size_t cheapest = expected.size();
                for (std::size_t i = 0; i + 1 < expected.size(); ++i)
                    if (search.CandidateRule(expected[i]).kind != Rule::Kind::Made &&
                        (cheapest == expected.size() || losses[i] < losses[cheapest]))
                        cheapest = i;
                ASSERT_LT(cheapest, expected.size());
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(cheapest));
            }
            Lines cut = full;
            search.Shorten(cut, budget);
            EXPECT_EQ(cut, expected) << budget << " lines";
        }
    }
}

// The charts generated for jacks or better 9/6, tier by tier, return at least what the strategies
// players know return in as many lines: the simple one at beginner length, the full one (30 lines,
// no penalty qualifiers) at intermediate and expert length; and no tier returns less than the one
// below it.
TEST(ChartSearch, JacksOrBetterChartsReturnAtLeastTheKnownStrategies)
{
    const PayRules rules = JacksOrBetter();
    auto value = [&](const std::string& text, const char* name) {
        return EvaluateChart(ParseChart(text, name, rules), rules, 2).value;
    };
    const std::string simple =
        "royal flush, straight flush, four of a kind\n4 to a royal flush\nfull house, flush, straight, "
        "three of a kind, two pair\n4 to a straight flush\nhigh pair\n3 to a royal flush\n4 to a flush\n"
        "low pair\n4 to a straight, fitting 2 straights\n2 high cards suited\n3 to a straight flush\n"
        "2 lowest high cards\nJ 10, Q 10 or K 10 suited\n1 high card\ndiscard everything\n";
    const std::string full =
        "royal flush, straight flush, four of a kind\n4 to a royal flush\nfull house, flush, three of a kind, "
        "straight\n4 to a straight flush\ntwo pair\nhigh pair\n3 to a royal flush\n4 to a flush\n"
        "4 to a straight, fitting 2 straights, with 3 high cards\nlow pair\n4 to a straight, fitting 2 straights\n"
        "3 to a straight flush, fitting 3 straights\n3 to a straight flush, fitting 2 straights, with 1 high card\n"
        "3 to a straight flush, fitting 2 straights, with 2 high cards\n"
        "3 to a straight flush, fitting 1 straight, with 2 high cards\n4 to a straight, with 4 high cards\n"
        "2 high cards suited\n4 to a straight, fitting 1 straight, with 3 high cards\n"
        "3 to a straight flush, fitting 2 straights\n3 to a straight flush, fitting 1 straight, with 1 high card\n"
        "K Q J unsuited\nQ J unsuited\nJ 10 suited\nK Q or K J unsuited\nQ 10 suited\n"
        "A K, A Q or A J unsuited\nK 10 suited\n1 high card\n3 to a straight flush\ndiscard everything\n";
    const Int128 known[] = {value(simple, "simple.chart"), value(full, "full.chart"), value(full, "full.chart")};
    const auto charts = GenerateCharts(rules, RequestsFor(Tier::Expert, 0), 2);
    ASSERT_EQ(charts.size(), 3u);
    Int128 below = 0;
    for (std::size_t tier = 0; tier < charts.size(); ++tier) {
        SCOPED_TRACE(tier);
        std::string text;
        for (const Rule& rule : charts[tier])
            text += FormatRule(rule, rules.minPair) + '\n';
        const Int128 generated = value(text, "generated.chart");
        EXPECT_GE(generated, known[tier]);
        EXPECT_GE(generated, below);
        below = generated;
    }
}

// The generated chart of a tier for these payouts and lowest paying pair, and its exact figures.
struct Generated {
    std::vector<Rule> lines;
    ChartFigures figures;
};

Generated GenerateTier(const char* payouts, int minPair, Tier tier)
{
    PayRules rules;
    std::string error;
    rules.payouts = *ParsePayouts(payouts, error);
    rules.minPair = minPair;
    Generated generated;
    generated.lines = GenerateChart(rules, RequestsFor(tier, 0), 2);
    std::string text;
    for (const Rule& rule : generated.lines)
        text += FormatRule(rule, rules.minPair) + '\n';
    generated.figures = EvaluateChart(ParseChart(text, "generated.chart", rules), rules, 2);
    return generated;
}

// Kings or better with two pair paying 2: the beginner search fills its 15 lines with lines the
// tidied chart says in 14, and the search run again in the line that frees gives up half as much
// (57 per million hands instead of 116).
TEST(ChartSearch, TheRoomTheTidiedChartLeavesIsFilled)
{
    const Generated beginner = GenerateTier("800,50,25,9,6,4,3,2,2", Ten + 3, Tier::Beginner);
    EXPECT_EQ(beginner.lines.size(), 15u);
    EXPECT_LT(beginner.figures.Loss(), 80e-6);
}

// The classes each candidate describes, kept by their words that are not zero, read back whole as
// they were marked: rows with no class, with every class, with classes on both sides of a block's
// edge and in a last block cut short, and scattered ones, whatever threads mark the blocks.
TEST(ChartSearch, DescribedClassesReadBackAsMarked)
{
    constexpr std::size_t Edge = DescribedClasses::BlockClasses;
    struct Case {
        const char* name;
        std::size_t rows, classes;
        bool (*describes)(std::size_t r, std::size_t c);
    };
    const Case cases[] = {
        {"none", 3, 2 * Edge + 100, [](std::size_t, std::size_t) { return false; }},
        {"every class", 2, 2 * Edge + 100, [](std::size_t, std::size_t) { return true; }},
        {"block edges", 4, 3 * Edge + 1,
         [](std::size_t r, std::size_t c) { return c + r == Edge - 1 || c == Edge + r || c == 3 * Edge; }},
        {"scattered", 9, Edge + 777, [](std::size_t r, std::size_t c) { return (c * 7 + r * 13) % (r + 5) == 0; }},
        {"one row of some", 5, 130,
         [](std::size_t r, std::size_t c) { return r == 4 && (c == 0 || c == 63 || c == 64 || c == 129); }},
    };
    for (const Case& test : cases)
        for (int threads : {1, 3}) {
            SCOPED_TRACE(std::string(test.name) + ", threads " + std::to_string(threads));
            const DescribedClasses described(
                test.rows, test.classes, threads, [&](std::size_t from, std::size_t to, std::uint64_t* block) {
                    for (std::size_t r = 0; r < test.rows; ++r)
                        for (std::size_t c = from; c < to; ++c)
                            if (test.describes(r, c))
                                block[r * DescribedClasses::BlockWords + (c - from) / 64] |= 1ull << (c % 64);
                });
            ASSERT_EQ(described.Words(), (test.classes + 63) / 64);
            std::vector<std::size_t> rows(test.rows);
            for (std::size_t r = 0; r < test.rows; ++r)
                rows[r] = test.rows - 1 - r;  // asked in another order than made
            const std::vector<std::uint64_t> whole = described.Expand(rows);
            ASSERT_EQ(whole.size(), test.rows * described.Words());
            for (std::size_t k = 0; k < test.rows; ++k)
                for (std::size_t c = 0; c < described.Words() * 64; ++c) {
                    const bool marked = c < test.classes && test.describes(rows[k], c);
                    ASSERT_EQ((whole[k * described.Words() + c / 64] >> (c % 64) & 1) != 0, marked)
                        << "row " << rows[k] << ", class " << c;
                }
        }
}

}  // namespace
