// Charts of every length from one run: --lines N passes through every shorter length, each seeded
// by the one before, so the run to the longest gives the chart of each length on the way. Slow for
// the sanitizers (a search at every length), so it runs in the plain build only.

#include "ChartEval.h"
#include "ChartGen.h"
#include "Presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace odds;

PayRules Table(const char* payouts, int minPair)
{
    PayRules rules;
    std::string error;
    rules.payouts = *ParsePayouts(payouts, error);
    rules.minPair = minPair;
    return rules;
}

std::string Text(const std::vector<Rule>& chart, int minPair)
{
    std::string text;
    for (const Rule& rule : chart)
        text += FormatRule(rule, minPair) + '\n';
    return text;
}

Int128 Value(const std::string& text, const PayRules& rules)
{
    return EvaluateChart(ParseChart(text, "lengths.chart", rules), rules, 2).value;
}

// A chart a player can write in 20 lines for jacks or better 8/5, which the search once fell short
// of (97.2478 % against its 97.2734 %): the three-card straight-flush draws split by their high
// cards and straights, the broad one below a single high card.
const char* const Known85 =
    "royal flush, straight flush, four of a kind, full house\n4 to a royal flush\n"
    "flush, straight, three of a kind, two pair\n4 to a straight flush\nhigh pair\n3 to a royal flush\n"
    "4 to a flush\npair\n4 to a straight, fitting 2 straights\n3 to a straight flush, with 2 high cards\n"
    "3 to a straight flush, fitting 3 straights\n4 to a straight, with 4 high cards\n2 high cards suited\n"
    "3 to a straight flush, fitting 2 straights\n4 to a straight, with 3 high cards\n"
    "3 to a straight flush, with 1 high card\n2 lowest high cards\n1 high card\n3 to a straight flush\n"
    "discard everything\n";

// On several tables, through the lengths where the search used to stop short and across the switches
// to penalty qualifiers after 15 lines and to pair penalties after 30: a chart one line longer never
// returns less, one that returns more uses every line it has, and where a chart written by hand is
// known, the chart of its length returns at least as much.
TEST(ChartLengths, ALongerChartNeverReturnsLessAndUsesItsLinesWhenItReturnsMore)
{
    struct Case {
        const char* name;
        PayRules rules;
        int from, to;
        const char* known = nullptr;  // a chart of `to` lines
    };
    const std::vector<Case> cases = {
        {"jacks or better 9/6", Table("800,50,25,9,6,4,3,2,1", Ten + 1), 8, 22},
        {"jacks or better 8/5", Table("800,50,25,8,5,4,3,2,1", Ten + 1), 8, 20, Known85},
        {"this table", PayRules{}, 8, 16},
        {"jacks or better, four of a kind 40", Table("800,50,40,8,5,4,3,2,1", Ten + 1), 29, 32},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<ChartRequest> steps = RequestsFor(std::nullopt, test.to);
        const auto charts = GenerateCharts(test.rules, steps, 2);
        ASSERT_EQ(charts.size(), steps.size());
        Int128 shorter = 0;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const int lines = steps[k].lines;
            if (lines < test.from - 1)
                continue;
            SCOPED_TRACE(std::to_string(lines) + " lines");
            const Int128 value = Value(Text(charts[k], test.rules.minPair), test.rules);
            EXPECT_LE(static_cast<int>(charts[k].size()), lines);
            if (lines >= test.from) {
                EXPECT_GE(value, shorter);
                if (value > shorter) {
                    EXPECT_EQ(static_cast<int>(charts[k].size()), lines);
                }
            }
            shorter = value;
        }
        if (test.known) {
            EXPECT_GE(shorter, Value(test.known, test.rules));
        }
    }
}

// Jacks or better 9/6's expert tier above the best open generator's 99.543885 %, which was also
// the most a chart could return before the pair penalty: "3 to a royal flush, no straight
// penalty, no pair penalty" tells 10S QS AS with 10H thrown from the same with 9H thrown.
TEST(ChartLengths, JacksOrBetterExpertTierBeatsThePublishedOne)
{
    const PayRules rules = Table("800,50,25,9,6,4,3,2,1", Ten + 1);
    const std::string expert = Text(GenerateChart(rules, RequestsFor(Tier::Expert, 0), 2), rules.minPair);
    EXPECT_GT(EvaluateChart(ParseChart(expert, "expert.chart", rules), rules, 2).Return(), 0.99543885);
    EXPECT_NE(expert.find("no pair penalty"), std::string::npos);
}

// A game with its own pay table, its charts read back as a chart file says them.
struct GameCharts {
    Game game;
    ChartGame words;
    explicit GameCharts(const char* preset) : game(PresetDefinition(preset)), words(ChartGame::Of(game)) { }
    ChartFigures Figures(const std::vector<Rule>& chart) const
    {
        std::string text;
        for (const Rule& rule : chart)
            text += FormatRule(rule, words) + '\n';
        return EvaluateChart(ParseChart(text, "game.chart", words), game, 2);
    }
};

// Paying hands named without a count of wild cards say one line together, whichever they are (a
// deal is only one of them), so two such lines never stand next to each other: the search counts
// them as the one line a player reads, and the chart put in reading order keeps them together
// (double double bonus 9/6 once printed 16 beginner lines, three of a kind above a pair of aces and
// two pair below). Each tier fits its lines and returns at least what the tier below does. Where
// four of a rank pay more with a kicker, three of them are kept with a kicker ("A A A 2, A A A 3
// or A A A 4") and a full house of them is broken: without those words double double bonus 9/6's
// expert chart gave up 4.1e-4 a hand and triple double bonus 9/7's 8.2e-3. Deuces wild not so ugly
// pays a full house as much as four of a kind, and two pair is held for it: without that word its
// expert chart gave up 5.8e-3. In deuces wild a deuce with a royal draw's ace is worth less than with
// K Q, told by the straights the draw fits, and with A K suited held where no discard is a penalty
// of either kind: without those, full pay's expert chart gave up 1.6e-4 and Illinois' 5.8e-5, and
// with the first alone full pay's 4.6e-5. In joker poker the joker is kept with the card the fewest discards fit a
// straight with: keeping it with the highest, the expert chart gave up 6.3e-5. Rank lists with a
// count of wild cards say what the draws cannot: without them not so ugly's expert chart gave up
// 1.0e-4 (two deuces with 4 5 suited), Illinois' 4.7e-5 and joker poker's 5.3e-5 (the joker with
// 10 J Q); with them, and without their penalties and the runs of three as one line, 2.4e-5,
// 1.7e-5 and 4.0e-5.
TEST(ChartLengths, AGamesMadeHandsShareALineAndEachTierReturnsAtLeastTheOneBelow)
{
    const Tier tiers[] = {Tier::Beginner, Tier::Intermediate, Tier::Expert};
    const struct {
        const char* preset;
        double expertLoss;  // at most, per coin a hand
    } tests[] = {
        {"double-bonus-10/7", 1e-4},
        {"double-double-bonus-9/6", 1e-5},
        {"triple-double-bonus-9/7", 1e-5},
        {"joker-poker-kings", 3.5e-5},
        {"deuces-wild-full-pay", 1e-5},
        {"deuces-wild-not-so-ugly", 1.25e-5},
        {"deuces-wild-illinois", 1.5e-5},
    };
    for (const auto& test : tests) {
        const char* preset = test.preset;
        SCOPED_TRACE(preset);
        const GameCharts game(preset);
        const auto charts = GenerateCharts(game.game, RequestsFor(Tier::Expert, 0), 2);
        ASSERT_EQ(charts.size(), 3u);
        Int128 below = 0;
        for (std::size_t tier = 0; tier < charts.size(); ++tier) {
            SCOPED_TRACE(tier);
            const std::vector<Rule>& chart = charts[tier];
            EXPECT_LE(static_cast<int>(chart.size()), TierLineLimit(tiers[tier]));
            for (std::size_t i = 1; i < chart.size(); ++i) {
                const bool made = chart[i].kind == Rule::Kind::Line && chart[i].wild < 0;
                const bool madeAbove = chart[i - 1].kind == Rule::Kind::Line && chart[i - 1].wild < 0;
                EXPECT_FALSE(made && madeAbove) << FormatRule(chart[i - 1], game.words) << " / "
                                                << FormatRule(chart[i], game.words);
            }
            const ChartFigures figures = game.Figures(chart);
            EXPECT_GE(figures.value, below);
            below = figures.value;
            if (tiers[tier] == Tier::Expert) {
                EXPECT_LE(figures.Loss(), test.expertLoss);
            }
        }
    }
}

// Double bonus 10/7 through every length to 20: never less than one line shorter, all the lines
// used where that returns more, and at 20 lines above the best published chart of 20 rules
// (100.053103 %).
TEST(ChartLengths, AGamesLongerChartNeverReturnsLessAndBeatsThePublishedOneOfItsLength)
{
    const GameCharts game("double-bonus-10/7");
    const std::vector<ChartRequest> steps = RequestsFor(std::nullopt, 20);
    const auto charts = GenerateCharts(game.game, steps, 2);
    ASSERT_EQ(charts.size(), steps.size());
    ChartFigures shorter;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int lines = steps[k].lines;
        SCOPED_TRACE(std::to_string(lines) + " lines");
        const ChartFigures figures = game.Figures(charts[k]);
        EXPECT_LE(static_cast<int>(charts[k].size()), lines);
        if (lines >= 8) {
            EXPECT_GE(figures.value, shorter.value);
            if (figures.value > shorter.value) {
                EXPECT_EQ(static_cast<int>(charts[k].size()), lines);
            }
        }
        shorter = figures;
    }
    EXPECT_GT(shorter.Return(), 1.00053103);
}

}  // namespace
