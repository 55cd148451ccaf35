// The tarvello-odds program itself: its answers read back as JSON, its help, its answer to bad input,
// and output that is the same on every run.

#include "CommandRun.h"
#include "TarvelloBuild.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace odds::test {
namespace {

using Json = nlohmann::json;

// Matches may overlap, since the search resumes one character after the last hit: "aa" is found
// twice in "aaa". The tests count "\n", so an output whose last line lacks its newline counts one
// line fewer. An empty search text would match at each position and at the end, giving the length
// plus one.
int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The answer of a run that must succeed, read back as JSON.
Json JsonOf(const std::vector<std::string>& args)
{
    const CommandRun run = RunCommand(args);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
    // compile only in void functions. After a failed run the code therefore goes on to the parse,
    // which throws on empty output and ends the calling test as well.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Count(run.out, "\n"), 1) << "one line";
    return Json::parse(run.out);  // throws on anything that is no JSON
}

// Rounded to 8 decimals, as the text and the README give the figures.
long long Eighths(double value)
{
    // Two figures are compared as whole numbers, so digits past the eighth decimal cannot fail a
    // test: 3.67686558 becomes 367686558. llround takes halves away from zero.
    return std::llround(value * 1e8);
}

TEST(OddsCommand, BadInputGetsOneLineAndExitCodeTwo)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;  // part of the one line
    };
    const std::vector<Case> cases{
        {{}, "no command: use hand, game, play, strategy, games or bankroll"},
        {{"deal"}, "unknown command 'deal'"},
        {{"hand", "AS", "KS", "QS", "JS"}, "CARD: At least 5 required but received 4"},
        {{"hand", "AS", "KS", "QS", "JS", "2D", "3D"}, "CARD: At Most 5 required but received 6"},
        {{"hand", "AS", "KS", "QS", "JS", "AS"}, "the card AS is given twice"},
        {{"hand", "AS", "KS", "QS", "JS", "1X"},
         "'1X' is no card: a rank (A, 2..10 or T, J, Q, K) and a suit (S, H, D, C or a suit symbol, "
         "\u2660 \u2665 \u2666 \u2663 or \u2664 \u2661 \u2662 \u2667)"},
        // What was given is shown as every message shows it: control characters as ?, bytes that are
        // no UTF-8 as \xNN, a long word cut short; cards, words and paths alike.
        {{"hand", "AS", "KS", "QS", "JS", "bad\ncard"}, "'bad?card' is no card"},
        {{"hand", "AS", "KS", "QS", "JS", "A\xff"}, "'A\\xFF' is no card"},
        {{"hand", "AS", "KS", "QS", "JS", std::string(100'000, 'Q')}, "'" + std::string(40, 'Q') + "…' is no card"},
        {{"deal\xff\x01"}, "unknown command 'deal\\xFF?'"},
        {{"play", "--hands", std::string(50, '9')}, "--hands: '" + std::string(40, '9') + "…' is no number"},
        {{"strategy", "--tier", "all", "--output-dir", "/nonexistent/\xff\x02"},
         "--output-dir: /nonexistent/\\xFF?: cannot be made"},
        {{"strategy", "--chart", "/nonexistent/\xe9\x7f.chart"}, "/nonexistent/\\xE9?.chart: cannot be opened"},
        {{"game", "--game", "/nonexistent/\xe9\x7f"}, "'/nonexistent/\\xE9?' is no preset"},
        {{"hand", "--pays", "1,2,3", "AS", "KS", "QS", "JS", "2D"}, "--pays: needs exactly nine payouts"},
        {{"hand", "--pays", "800,50,25,9,6,4,3,2,x", "AS", "KS", "QS", "JS", "2D"},
         "--pays: 'x' is no payout from 0 to 1000000000"},
        {{"hand", "AS", "KS", "QS", "JS", "2D", "--pays"}, "--pays: 1 required LIST missing"},
        {{"hand", "--top", "0", "AS", "KS", "QS", "JS", "2D"}, "--top: '0' is no number of holds from 1 to 32"},
        {{"hand", "--top", "33", "AS", "KS", "QS", "JS", "2D"}, "--top: '33' is no number of holds"},
        {{"game", "--min-pair", "Z"}, "--min-pair: 'Z' is no rank (2..10, J, Q, K or A)"},
        {{"game", "--verbose"}, "not expected: --verbose"},
        {{"game", "AS"}, "not expected: AS"},
        {{"game", "--json=yes"}, "json was given a disallowed flag override"},
        {{"play"}, "--hands is required"},
        // Nothing staked has no return to give: refused.
        {{"play", "--hands", "0"}, "--hands: '0' is no number of hands from 1 to 1000000000000"},
        // Hands that would take more than days to play are refused, not started.
        {{"play", "--hands", "1000000000001"}, "--hands: '1000000000001' is no number of hands from 1 to"},
        {{"play", "--hands", "9223372036854775807"}, "--hands: '9223372036854775807' is no number of hands"},
        {{"play", "--hands", "ten"}, "--hands: 'ten' is no number of hands"},
        {{"play", "--hands", "10", "--seed", "-1"}, "--seed: '-1' is no seed from 0 to 4294967295"},
        {{"play", "--hands", "10", "--seed", "4294967296"}, "--seed: '4294967296' is no seed"},
        // CLI11 alone would read 0x10 as sixteen and 010 as eight.
        {{"play", "--hands", "10", "--seed", "0x10"}, "--seed: '0x10' is no seed"},
        {{"play", "--hands", "10", "--pays", "1,1,1,1,1,1,1,1,1"},
         "--pays does not apply to play: the game's table pays its own payouts"},
        {{"play", "--hands", "10", "--min-pair", "J"}, "--min-pair does not apply to play"},
        {{"game", "--hands", "10"}, "not expected: 10 --hands"},
        {{"strategy", "--tier", "master"}, "--tier: 'master' is no tier (beginner, intermediate, expert or all)"},
        {{"strategy", "--tier", "expert", "--output-dir", "/tmp"}, "--output-dir: only with --tier all"},
        {{"strategy", "--tier", "all", "--holds", "/tmp/x"}, "--holds: one chart only, not with --tier all"},
        {{"strategy", "--tier", "all", "--costliest", "5"}, "--costliest: one chart only, not with --tier all"},
        {{"strategy", "--costliest", "0"}, "--costliest: '0' is no number of deal classes from 1 to 1000"},
        // A folder that cannot be made or used is refused before the search, not after it.
        {{"strategy", "--tier", "all", "--output-dir", "/nonexistent/charts"},
         "--output-dir: /nonexistent/charts: cannot be made: the folder it goes in does not exist"},
        {{"strategy", "--tier", "all", "--output-dir", "/dev/null/charts"},
         "--output-dir: /dev/null/charts: cannot be made: Not a directory"},
        {{"strategy", "--tier", "all", "--output-dir", "/dev/null"}, "--output-dir: /dev/null: is no folder"},
        // Nothing is opened to be written but a regular file, and a device is not replaced either.
        {{"strategy", "--holds", "/dev/null"}, "--holds: /dev/null: is a FIFO, device or socket, not a file to write"},
        {{"strategy", "--holds", "/"}, "--holds: /: is a folder, not a file to write"},
        {{"strategy", "--tier", "expert", "--lines", "20"}, "--tier excludes --lines"},
        {{"strategy", "--lines", "61"}, "--lines: '61' is no number of lines from 2 to 60"},
        // The pat hands share a line and discard everything takes one: no chart has fewer.
        {{"strategy", "--lines", "1"},
         "--lines: '1' is no number of lines from 2 to 60 (the pat hands take one line, discard everything another)"},
        {{"strategy", "--chart", "/"}, "/: is a folder, not a chart file"},
        {{"strategy", "--chart", "/nonexistent/my.chart"}, "/nonexistent/my.chart"},
        {{"hand", "--chart", "/", "AS", "KS", "QS", "JS", "2D"}, "/: is a folder, not a chart file"},
        // Games given as data: the joker only where the game has it, charts only for the family that has them.
        {{"hand", "JK", "KS", "QS", "JS", "2D"}, "the joker (JK) is in no 52-card deck"},
        {{"hand", "--game", "deuces-wild-full-pay", "jk", "KS", "QS", "JS", "2D"}, "the joker (jk) is in no 52-card deck"},
        {{"game", "--game", "no-such-game"}, "'no-such-game' is no preset (see tarvello-odds games) and no file"},
        {{"game", "--game", "/"}, "/: is a folder"},
        {{"game", "--game", "jacks-or-better-9/6", "--min-pair", "Q"}, "--min-pair excludes --game"},
        {{"hand", "--game", "joker-poker-kings", "--chart", "/", "JK", "KS", "QS", "JS", "2D"},
         "/: is a folder, not a chart file"},
        {{"games", "--pays", "1"}, "--pays"},
        {{"bankroll", "--hands", "100"}, "--units is required"},
        {{"bankroll", "--units", "100"}, "--hands is required"},
        {{"bankroll", "--units", "0", "--hands", "100"}, "--units: '0' is no number of units from 1 to 1000000"},
        {{"bankroll", "--units", "1000001", "--hands", "100"}, "--units: '1000001' is no number of units"},
        {{"bankroll", "--units", "1.5", "--hands", "100"}, "--units: '1.5' is no number of units"},
        // The walk grows with the square of the hands: more than it finishes in minutes are refused.
        {{"bankroll", "--units", "10", "--hands", "100001"},
         "--hands: '100001' is no number of hands from 1 to 100000 (the walk grows with their square)"},
        {{"bankroll", "--units", "10", "--hands", "0"}, "--hands: '0' is no number of hands"},
        {{"bankroll", "--units", "10", "--hands", "10", "--risk", "0%"}, "--risk: '0%' is no risk above 0 and below 100 %"},
        {{"bankroll", "--units", "10", "--hands", "10", "--risk", "100"}, "--risk: '100' is no risk"},
        {{"bankroll", "--units", "10", "--hands", "10", "--risk", "-5%"}, "--risk: '-5%' is no risk"},
        {{"bankroll", "--units", "10", "--hands", "10", "--risk", "5.00001%"}, "(at most four decimals)"},
        {{"bankroll", "--units", "10", "--hands", "10", "--cashback", "100%"},
         "--cashback: '100%' is no cashback from 0 to below 100 %"},
        {{"bankroll", "--units", "10", "--hands", "10", "--cashback", "x"}, "--cashback: 'x' is no cashback"},
        {{"bankroll", "--units", "10", "--hands", "10", "--tier", "master"},
         "--tier: 'master' is no tier (beginner, intermediate or expert)"},
        {{"bankroll", "--units", "10", "--hands", "10", "--tier", "expert", "--chart", "x.chart"}, "excludes"},
        {{"bankroll", "--units", "10", "--hands", "10", "--game", "deuces-wild-full-pay", "--tier", "expert"},
         "charts exist for the jacks-or-better family only, and deuces-wild-full-pay is a game of deuces wild"},
        {{"bankroll", "--units", "10", "--hands", "10", "--chart", "/"}, "/: is a folder, not a chart file"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const CommandRun run = RunCommand(c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tarvello-odds: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Every tier from one search: each file the chart its tier alone prints, with its figures, in a
// folder the command makes.
TEST(OddsCommand, AllTiersWritesTheChartEachTierAlonePrints)
{
    const std::string dir = TestFolder() + "/command-test-tiers";
    std::filesystem::remove_all(dir);
    const CommandRun all = RunCommand({"strategy", "--tier", "all", "--output-dir", dir});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, "");
    for (const char* tier : {"beginner", "expert"}) {
        SCOPED_TRACE(tier);
        const CommandRun alone = RunCommand({"strategy", "--tier", tier});
        ASSERT_EQ(alone.exitCode, 0) << alone.err;
        EXPECT_EQ(ReadAll(dir + "/" + tier + ".chart"), alone.out);
        const Json figures = Json::parse(ReadAll(dir + "/" + tier + ".json"));
        EXPECT_EQ(figures["tier"], tier);
        char shown[32];
        std::snprintf(shown, sizeof shown, "# return %.8f ", figures["return"].get<double>());
        EXPECT_NE(alone.out.find(shown), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/intermediate.chart"));
    std::filesystem::remove_all(dir);
}

// The tiers go in as a set: when one file cannot be put in place, none of the new set stays and the
// old set is left byte for byte, with nothing beside it.
TEST(OddsCommand, AllTiersLeavesTheOldSetWhenOneFileCannotBeWritten)
{
    const std::filesystem::path dir = std::filesystem::path(TestFolder()) / "command-test-old-tiers";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::vector<std::string> names{"beginner.chart", "beginner.json", "intermediate.chart", "expert.chart",
                                         "expert.json"};
    for (const std::string& name : names)
        std::ofstream(dir / name) << "the last table's " << name << '\n';
    // Named after the fifth file: the first four are in place by the time it is refused.
    std::filesystem::create_directory(dir / "intermediate.json");

    const CommandRun run = RunCommand({"strategy", "--tier", "all", "--output-dir", dir.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tarvello-odds: " + (dir / "intermediate.json").string() + ": cannot be written: is a folder\n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"beginner.chart", "beginner.json", "expert.chart", "expert.json",
                                              "intermediate.chart", "intermediate.json"}));
    for (const std::string& name : names)
        EXPECT_EQ(ReadAll((dir / name).string()), "the last table's " + name + '\n') << name;
    std::filesystem::remove_all(dir);
}

// A chart file of the player's own: evaluated by strategy, its deciding line shown by hand, and a bad
// one refused with its file and line.
TEST(OddsCommand, StrategyEvaluatesAChartFileAndHandNamesItsLine)
{
    const std::string dir = TestFolder();
    const std::string chart = dir + "/command-test.chart";
    const std::string bad = dir + "/command-test-bad.chart";
    {
        std::ofstream(chart) << "# made hands, then pairs, then the rest\n"
                                "royal flush, straight flush, four of a kind, full house, flush, straight\n"
                                "three of a kind, two pair\n"
                                "4 to a royal flush\n"
                                "pair\n"
                                "discard everything\n";
        std::ofstream(bad) << "pair\n4 to a flsh\n";
    }
    const Json answer = JsonOf({"strategy", "--chart", chart, "--json"});
    EXPECT_EQ(answer["lines"].size(), 5u);
    EXPECT_EQ(answer["lines"][2]["rule"], "4 to a royal flush");
    long long decides = 0;
    for (const Json& line : answer["lines"])
        decides += line["decides"].get<long long>();
    EXPECT_EQ(decides, 2'598'960);
    EXPECT_EQ(Eighths(answer["optimal_return"].get<double>()), 367686558);
    EXPECT_LT(answer["return"].get<double>(), answer["optimal_return"].get<double>());
    EXPECT_NEAR(answer["loss"].get<double>(), answer["optimal_return"].get<double>() - answer["return"].get<double>(),
                1e-12);

    const Json hand = JsonOf({"hand", "--chart", chart, "--json", "--top", "1", "AS", "KS", "QS", "JS", "2D"});
    EXPECT_EQ(hand["chart"]["line"], 4);  // the file's line, the comment counted
    EXPECT_EQ(hand["chart"]["rule"], "4 to a royal flush");
    EXPECT_EQ(hand["chart"]["hold"], "11110");

    // Slips are refused with one line naming the file and line; bytes that are no UTF-8 escaped.
    const std::pair<std::string, std::string> slips[] = {
        {"pair\n4 to a flsh\n", ":2: unknown word 'flsh'"},
        {"pair, no straight penalty\n", ":1: a pair rule takes no qualifier but 'lowest first'"},
        {"A K, Q or J\n", ":1: each choice of ranks lists as many ranks as the last (1)"},
        {"# \xff is fine in a comment\n3 to a straight, fitting 5 straights\n",
         ":2: '3 to a straight, fitting 5 straights' describes no cards of any deal"},
        {"pair\nK \xff\x01\n", ":2: unknown word '\\xFF?'"},
    };
    for (const auto& [text, message] : slips) {
        std::ofstream(bad, std::ios::trunc) << text;
        const CommandRun refused = RunCommand({"strategy", "--chart", bad});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err.rfind("tarvello-odds: " + bad + message, 0), 0u) << refused.err;
        EXPECT_EQ(Count(refused.err, "\n"), 1) << refused.err;
    }
}

// --costliest lists the deal classes a chart gives up most on, after its lines as comments: the
// answer still reads as the chart, and the list agrees with the JSON answer's.
TEST(OddsCommand, CostliestDealsFollowTheChartAsComments)
{
    const std::string chart = TestFolder() + "/costliest.chart";
    const std::string again = TestFolder() + "/costliest-again.chart";
    std::ofstream(chart) << "high pair\n4 to a flush\npair\ndiscard everything\n";
    const CommandRun run = RunCommand({"strategy", "--chart", chart, "--costliest", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> listed;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("#   ", 0) == 0)
            listed.push_back(line);
    ASSERT_EQ(listed.size(), 3u) << run.out;
    std::ofstream(again) << run.out;
    const Json first = JsonOf({"strategy", "--chart", chart, "--costliest", "3", "--json"});
    const Json reread = JsonOf({"strategy", "--chart", again, "--json"});
    EXPECT_EQ(reread["return_fraction"], first["return_fraction"]);
    ASSERT_EQ(first["costliest"].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const Json& deal = first["costliest"][k];
        std::string cards;
        for (const Json& card : deal["cards"])
            cards += (cards.empty() ? "" : " ") + card.get<std::string>();
        const std::string expected = std::to_string(k + 1) + ". " + cards + " (" +
                                     std::to_string(deal["deals"].get<int>()) + " deals): line " +
                                     std::to_string(deal["line"].get<int>()) + " holds";
        EXPECT_NE(listed[k].find(expected), std::string::npos)
            << listed[k];
    }
    EXPECT_FALSE(reread.contains("costliest"));
}

TEST(OddsCommand, HelpExplainsTheProgramAndEachCommand)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const std::string exitStatuses = "Exit status: 0 on success, 2 for bad input";
    const std::string suits = "\u2660 \u2665 \u2666 \u2663 or \u2664 \u2661 \u2662 \u2667";
    const std::vector<Case> cases{
        {{"--help"},
         {"tarvello-odds hand [--pays LIST] [--min-pair RANK] [--game NAME|FILE] [--top N] [--chart FILE] [--json] "
          "CARD CARD CARD CARD CARD",
          "tarvello-odds game [--pays LIST]", "tarvello-odds play --hands N [--seed S] [--game NAME|FILE] [--json]",
          "tarvello-odds games [--json]", "tarvello-odds bankroll [--pays LIST]",
          "tarvello-odds strategy [--tier TIER] [--lines N] [--chart FILE] [--pays LIST]", "COMMAND --help",
          "--version", "The 32 ways to play a dealt hand", "per point staked", "Plays N hands", suits, exitStatuses},
         {"temporary"}},
        {{"hand", "--help"},
         {"Usage:\n  tarvello-odds hand [", "The 32 ways to play a dealt hand", "--pays LIST", "--min-pair RANK",
          "--top N", "--json", "CARD", suits, "Example", exitStatuses},
         {"--hands", "tarvello-odds game", "Plays N hands"}},
        {{"game", "-h"},
         {"Usage:\n  tarvello-odds game [", "the return when every dealt hand is kept", "--pays LIST", "--json",
          "standard error", "Example", exitStatuses},
         {"--top", "--hands", "CARD"}},
        {{"play", "--help"},
         {"Usage:\n  tarvello-odds play --hands N", "--hands N", "--seed S", "--json", "do not apply", "Example",
          exitStatuses},
         {"--top", "--pays LIST", "--min-pair RANK", "temporary"}},
        {{"strategy", "--help"},
         {"Usage:\n  tarvello-odds strategy [--tier TIER]", "beginner, intermediate, expert or all", "--lines N",
          "--chart FILE", "--output-dir DIR", "--holds FILE", "--pays LIST", "--json", "2,598,960 deals", "Example",
          exitStatuses},
         {"--top", "--hands", "CARD"}},
        {{"bankroll", "--help"},
         {"Usage:\n  tarvello-odds bankroll [--pays LIST] [--min-pair RANK] [--game NAME|FILE] [--tier TIER] "
          "[--chart FILE] --units B --hands N [--risk R%] [--cashback C%] [--json]",
          "risk of ruin", "at most 100,000 hands", "Example", exitStatuses},
         {"CARD", "--top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandRun run = RunCommand(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        for (const std::string& text : c.shown)
            EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
        for (const std::string& text : c.notShown)
            EXPECT_EQ(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    }
}

// The published figure for 9/6 jacks or better: 160 units last 1,600 hands of the best play about
// 92 times in 100. The bankroll a risk asks for is the first whose risk is at most it.
TEST(OddsCommand, BankrollGivesTheRiskOfRuinAndTheUnitsARiskNeeds)
{
    const std::vector<std::string> jacks{"bankroll", "--game", "jacks-or-better-9/6", "--json"};
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), jacks.begin(), jacks.end());
        return JsonOf(more);
    };
    const Json answer = with({"--units", "160", "--hands", "1600", "--risk", "5%"});
    EXPECT_EQ(answer["play"], "best");
    EXPECT_NEAR(answer["risk_percent"].get<double>(), 8, 0.5);
    EXPECT_EQ(answer["risk_percent_digits"], "8.15337");
    EXPECT_EQ(answer["safe_units"], 1601);
    // 1,600 hands of 1 - 99.5439 % each.
    EXPECT_NEAR(answer["expected_loss"].get<double>(), 1600 * (1 - answer["return"].get<double>()), 1e-4);
    const int needed = answer["units_needed"].get<int>();
    EXPECT_LE(answer["units_needed_risk_percent"].get<double>(), 5);
    EXPECT_EQ(with({"--units", std::to_string(needed), "--hands", "1600"})["risk_percent"],
              answer["units_needed_risk_percent"]);
    EXPECT_GT(with({"--units", std::to_string(needed - 1), "--hands", "1600"})["risk_percent"].get<double>(), 5);
    // The royal flush makes the spread: the normal approximation takes it for the spread of every
    // hand, and overstates the risk.
    EXPECT_GT(answer["normal_end_percent"].get<double>(), answer["risk_percent"].get<double>());
    EXPECT_GT(answer["normal_reflection_percent"].get<double>(), answer["normal_end_percent"].get<double>());

    // A cashback of nothing is none; any more lowers the risk and the loss by what it pays back.
    const Json none = with({"--units", "160", "--hands", "1600", "--cashback", "0%"});
    EXPECT_EQ(none["risk_percent_digits"], answer["risk_percent_digits"]);
    const Json back = with({"--units", "160", "--hands", "1600", "--cashback", "0.25%"});
    EXPECT_LT(back["risk_percent"].get<double>(), answer["risk_percent"].get<double>());
    EXPECT_NEAR(back["expected_loss"].get<double>(), answer["expected_loss"].get<double>() - 1600 * 0.0025, 1e-4);
    EXPECT_EQ(back["cashback_percent"], 0.25);
    // Cashback enough to turn the edge: more hands than the bankroll, and still it is seldom ruined.
    EXPECT_LT(with({"--units", "50", "--hands", "5000", "--cashback", "1%"})["risk_percent"].get<double>(),
              with({"--units", "50", "--hands", "5000"})["risk_percent"].get<double>());

    const CommandRun text = RunCommand({"bankroll", "--game", "jacks-or-better-9/6", "--units", "160", "--hands",
                                        "1600", "--risk", "5%"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    for (const std::string& line :
         {std::string("Game: Jacks or Better 9/6 [jacks-or-better-9/6]"), std::string("the best play, returning 99.543904 %"),
          std::string("Risk of ruin:       8.15337 %"), std::string("Expected loss:      7.2975 units over 1600 hands"),
          "Bankroll for a risk of at most 5 %: " + std::to_string(needed) + " units"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
}

// A tier's chart, generated for the game, and the same chart read from its file give the same
// risk; playing by it, less than the best play returns, the risk is higher.
TEST(OddsCommand, BankrollUnderAChartIsTheChartsOwn)
{
    const std::string chart = TestFolder() + "/command-test-bankroll.chart";
    std::ofstream(chart, std::ios::trunc).close();  // written through, as a shell's redirection would
    const CommandRun written = RunCommand({"strategy", "--game", "jacks-or-better-9/6", "--tier", "beginner"},
                                          {.stdoutPath = chart});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::vector<std::string> question{"bankroll", "--game", "jacks-or-better-9/6", "--units", "160",
                                            "--hands", "1600", "--json"};
    auto with = [&](const std::string& option, const std::string& value) {
        std::vector<std::string> args = question;
        args.push_back(option);
        args.push_back(value);
        return JsonOf(args);
    };
    const Json tier = with("--tier", "beginner");
    const Json file = with("--chart", chart);
    const Json best = JsonOf(question);
    EXPECT_EQ(tier["play"], "beginner");
    EXPECT_EQ(file["play"], "chart");
    EXPECT_EQ(file["chart"], chart);
    EXPECT_EQ(tier["risk_percent_digits"], file["risk_percent_digits"]);
    EXPECT_EQ(tier["return_fraction"], file["return_fraction"]);
    EXPECT_LT(tier["return"].get<double>(), best["return"].get<double>());
    EXPECT_GT(tier["risk_percent"].get<double>(), best["risk_percent"].get<double>());
    std::remove(chart.c_str());
}

TEST(OddsCommand, VersionIsTheBuilds)
{
    const CommandRun run = RunCommand({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, newline included, with the version constant compiled into this
    // test. The test and the program must therefore come from the same build.
    EXPECT_EQ(run.out, std::string("tarvello-odds ") + Build::Version + "\n");
    EXPECT_EQ(run.err, "");
}

// Follows one hand whose figures can be worked out by hand, A K Q J of spades with the 2 of
// diamonds, then checks the order and completeness of the whole list.
TEST(OddsCommand, HandAsJsonListsThe32HoldsBestFirst)
{
    // Black and white suit symbols and any case are read as cards.
    const Json answer = JsonOf({"hand", "--json", "as", "K\u2660", "Q\u2664", "JS", "2d"});
    EXPECT_EQ(answer["hand"], Json({"AS", "KS", "QS", "JS", "2D"}));
    // Payouts run from the royal flush down to a pair, while the "codes" counts run the other way,
    // from nothing up to the royal flush. So code k, from 1 to 9, is paid by entry 9 - k: a flush
    // is code 5 and takes entry 4, which is 40.
    EXPECT_EQ(answer["pays"], Json({500, 200, 100, 60, 40, 20, 10, 4, 1}));
    EXPECT_EQ(answer["min_pair"], "2");
    const Json& holds = answer["holds"];
    ASSERT_EQ(holds.size(), 32u);
    // Four to the royal flush first: of the 47 draws, 12 pair, 3 straights, 8 flushes, 1 royal flush.
    EXPECT_EQ(holds[0]["hold"], "11110");
    EXPECT_EQ(holds[0]["kept"], Json({"AS", "KS", "QS", "JS"}));
    // Five cards of the 52 are dealt, so a single replacement comes from the other 47.
    EXPECT_EQ(holds[0]["draws"], 47);
    // The sum of payouts over the 47 draws, not yet divided: 12 pairs at 1, 3 straights at 20, 8
    // flushes at 40 and one royal flush at 500 give 12 + 60 + 320 + 500 = 892.
    EXPECT_EQ(holds[0]["total"], 892);
    // Nine spades are left; the ten makes the royal flush and the other eight a flush. The three
    // other tens make straights, three cards of each of the four held ranks make the 12 pairs, and
    // 23 draws are left with nothing.
    EXPECT_EQ(holds[0]["codes"], Json({23, 12, 0, 0, 3, 8, 0, 0, 0, 1}));
    EXPECT_EQ(holds[0]["paid_pairs"], 12);
    // Squares 12 + 3 * 20^2 + 8 * 40^2 + 500^2 = 264,012: (47 * 264,012 - 892^2) / 47^2.
    EXPECT_EQ(holds[0]["variance_fraction"], Json({{"numerator", "11612900"}, {"denominator", "2209"}}));
    EXPECT_DOUBLE_EQ(holds[0]["variance"].get<double>(), 11612900.0 / 2209.0);
    // The count includes the best hold itself, so 1 means that no other hold equals it.
    EXPECT_EQ(answer["best_tied"], 1);
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < holds.size(); ++k) {
        const Json& hold = holds[k];
        EXPECT_DOUBLE_EQ(hold["ev"].get<double>(), hold["total"].get<double>() / hold["draws"].get<double>());
        // The first hold has none before it, and k - 1 would wrap round for an unsigned zero.
        // Equal neighbours are allowed, since different holds can be worth the same.
        if (k > 0) {
            EXPECT_LE(hold["ev"].get<double>(), holds[k - 1]["ev"].get<double>()) << k;
        }
        seen.push_back(hold["hold"]);
    }
    // std::unique only drops neighbours that are equal, hence the sort. Five cards can be kept or
    // not in 2^5 = 32 ways, so 32 different entries are the complete set.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "every hold once";
}

TEST(OddsCommand, TopShowsOnlyTheBestHolds)
{
    const std::vector<std::string> hand{"3H", "3S", "7H", "9H", "KH"};
    // Puts the command before the options and the cards after them, so {"--top", "3"} becomes hand
    // --top 3 3H 3S 7H 9H KH. The options come in by value, which lets the lambda build on its own
    // copy.
    auto with = [&](std::vector<std::string> options) {
        options.insert(options.begin(), "hand");
        options.insert(options.end(), hand.begin(), hand.end());
        return options;
    };
    const Json all = JsonOf(with({"--json"}));
    const Json top = JsonOf(with({"--json", "--top", "3"}));
    ASSERT_EQ(top["holds"].size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(top["holds"][k], all["holds"][k]) << k;

    // The text is the full list cut after the third hold: the header's four lines and three rows.
    const CommandRun full = RunCommand(with({}));
    const CommandRun three = RunCommand(with({"--top", "3"}));
    ASSERT_EQ(three.exitCode, 0) << three.err;
    EXPECT_EQ(Count(full.out, "\n"), 4 + 32);
    EXPECT_EQ(Count(three.out, "\n"), 4 + 3);
    // The shorter text must be an exact beginning of the longer one. A header that mentioned the
    // number of holds shown, or columns sized to the rows printed, could break this.
    EXPECT_EQ(full.out.rfind(three.out, 0), 0u) << three.out;
}

TEST(OddsCommand, GameAsJsonGivesTheTablesFigures)
{
    // The headline figures of this table, as the README states them.
    const Json table = JsonOf({"game", "--json"});
    EXPECT_EQ(Eighths(table["return"].get<double>()), 367686558);
    EXPECT_EQ(Eighths(table["no_draw_return"].get<double>()), 109510266);
    ASSERT_EQ(table["codes"].size(), 10u);
    double total = 0;
    for (const Json& chance : table["codes"])
        total += chance.get<double>();
    // The ten codes cover each outcome once, so their chances add up to 1, apart from the rounding
    // of ten additions.
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_EQ(table["paid_pairs"], table["codes"][1]) << "every pair pays";
    // The time taken differs from run to run, so only its sign can be checked.
    EXPECT_GE(table["seconds"].get<double>(), 0.0);

    // Jacks or better, 9/6: the published 99.5439 %.
    const Json jacks = JsonOf({"game", "--json", "--pays", "800,50,25,9,6,4,3,2,1", "--min-pair", "J"});
    // Six decimals of the return, which are four of the percentage: 0.995439 becomes 995439.
    EXPECT_EQ(std::llround(jacks["return"].get<double>() * 1e6), 995439);
    EXPECT_EQ(jacks["min_pair"], "J");
    EXPECT_EQ(jacks["pays"], Json({800, 50, 25, 9, 6, 4, 3, 2, 1}));
    // Strictly fewer, because code 1 still counts pairs of tens and lower, which pay nothing once
    // the lowest paid pair is a jack.
    EXPECT_LT(jacks["paid_pairs"].get<double>(), jacks["codes"][1].get<double>());
    // Its published variance, 19.5147, exact as a fraction too.
    EXPECT_EQ(std::llround(jacks["variance"].get<double>() * 1e4), 195147);
    EXPECT_DOUBLE_EQ(jacks["standard_deviation"].get<double>(), std::sqrt(jacks["variance"].get<double>()));
    const Json& fraction = jacks["variance_fraction"];
    // Text rather than numbers, because many JSON readers hold numbers as doubles, which are exact
    // only up to 2^53. Fatal, since get<std::string> below would throw on a number.
    ASSERT_TRUE(fraction["numerator"].is_string() && fraction["denominator"].is_string()) << fraction;
    EXPECT_NEAR(std::stod(fraction["numerator"].get<std::string>()) /
                    std::stod(fraction["denominator"].get<std::string>()),
                jacks["variance"].get<double>(), 1e-12);
    // The printed figure is matched only up to its third decimal, so the digits after 19.514 are
    // left open here; the rounded JSON figure above checks the fourth.
    EXPECT_NE(RunCommand({"game", "--pays", "800,50,25,9,6,4,3,2,1", "--min-pair", "J"})
                  .out.find("Variance under the best play: 19.514"),
              std::string::npos);
}

// Payouts at the limit make figures of 17 and more digits, beyond what a double holds: every digit
// printed is the exact fraction's, rounded in the last place (checked against the fractions the
// answers print, divided out by hand), and the two commands agree on the best play.
TEST(OddsCommand, FiguresPastADoublesDigitsAreExact)
{
    const std::string pays = "1000000000,1000000000,1000000000,1000000000,1000000000,1000000000,1000000000,"
                             "1000000000,1000000000";
    const std::string chart = TestFolder() + "/command-test-exact.chart";
    std::ofstream(chart) << "pair\ndiscard everything\n";
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {{"game", "--pays", pays},
         {"Return under the best play:   75475377999.799054 % (754753779.99799054 per point staked)\n",
          "Return keeping every deal:    49882260596.546311 % (498822605.96546311 per point staked)\n",
          "Variance under the best play: 185100511576735434.719125 (exactly "
          "27622538918236833661100000000000000/149229943682708889)\n",
          "Standard deviation:           430233089.820780\n"}},
        {{"strategy", "--chart", chart, "--pays", pays},
         {"# return 733812271.39667245 per point staked (73381227139.6672 %), exactly "
          "239007339250000000/325706381\n",
          "# best play 754753779.99799054 (75475377999.7991 %); this chart loses 20941508.60131809 per hand\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CommandRun run = RunCommand(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    }
    std::remove(chart.c_str());
}

// Holds worth exactly the same as the best: the best play takes the one keeping more cards, and says so.
TEST(OddsCommand, HandSaysWhichOfTiedHoldsTheBestPlayTakes)
{
    // Four of a kind with or without its kicker pays the same on every draw.
    const std::vector<std::string> quads{"hand", "7S", "7H", "7D", "7C", "2S"};
    std::vector<std::string> asJson = quads;
    // Inserted after the command name, at index 1, giving hand --json 7S 7H 7D 7C 2S; the
    // unchanged list serves for the text run below.
    asJson.insert(asJson.begin() + 1, "--json");
    const Json answer = JsonOf(asJson);
    EXPECT_EQ(answer["best_tied"], 2);
    EXPECT_EQ(answer["holds"][0]["hold"], "11111");
    EXPECT_EQ(answer["holds"][1]["hold"], "11110");
    // Both holds end as four of a kind whatever is drawn, so nothing varies. For the second, 47
    // draws at 100 give 47 * 470,000 - 4,700^2 = 0, and the fraction must come reduced to 0/1, not
    // 0/2209.
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(answer["holds"][k]["variance_fraction"], Json({{"numerator", "0"}, {"denominator", "1"}})) << k;
    const CommandRun text = RunCommand(quads);
    EXPECT_NE(text.out.find("holds 1 and 2 are worth the same: the best play takes hold 1"), std::string::npos)
        << text.out;
    // The opposite case: this hand has a single best hold, so the remark about ties must be
    // absent.
    EXPECT_EQ(RunCommand({"hand", "AS", "KS", "QS", "JS", "2D"}).out.find("worth the same"), std::string::npos);
}

TEST(OddsCommand, GamesGivenAsDataAnswerByTheirOwnPayLines)
{
    // Every preset, computed: this table first, and each figure the same as its own game command's.
    const Json games = JsonOf({"games", "--json"});
    ASSERT_GE(games["games"].size(), 28u);
    EXPECT_EQ(games["games"][0]["name"], "tarvello");
    EXPECT_EQ(Eighths(games["games"][0]["return"].get<double>()), 367686558);
    for (const Json& listed : games["games"]) {
        const std::string name = listed["name"];
        if (name != "double-double-bonus-9/6" && name != "joker-poker-kings")
            continue;
        const Json game = JsonOf({"game", "--json", "--game", name});
        EXPECT_EQ(game["game"]["name"], name);
        EXPECT_EQ(game["return"], listed["return"]) << name;
        EXPECT_EQ(game["return_fraction"], listed["return_fraction"]) << name;
        EXPECT_EQ(game["variance"], listed["variance"]) << name;
        ASSERT_EQ(game["chances"].size(), game["lines"].size()) << name;
        EXPECT_EQ(game["lines"].size(), game["game"]["pays"].size() + 1) << name;
        EXPECT_EQ(game["lines"].back(), "nothing");
        double total = 0;
        for (const Json& chance : game["chances"])
            total += chance.get<double>();
        EXPECT_NEAR(total, 1.0, 1e-12) << name;
    }

    // Deuces wild, full pay: the published 100.76 %, exactly this fraction.
    const Json deuces = JsonOf({"game", "--json", "--game", "deuces-wild-full-pay"});
    EXPECT_EQ(deuces["return_fraction"], Json({{"numerator", "32187682693"}, {"denominator", "31944279675"}}));
    EXPECT_EQ(deuces["game"]["wild"], "deuces");

    // A wild royal with the joker is kept whole, over 48 unseen cards.
    const Json hand = JsonOf({"hand", "--json", "--game", "joker-poker-kings", "JK", "AS", "KS", "QS", "JS"});
    EXPECT_EQ(hand["holds"][0]["hold"], "11111");
    for (const Json& hold : hand["holds"]) {
        if (hold["hold"] == "00000") {
            EXPECT_EQ(hold["draws"], 1712304) << "C(48, 5)";
        }
    }
    EXPECT_EQ(hand["lines"][2], "wild royal flush");
    EXPECT_EQ(hand["holds"][0]["lines"][2], 1);

    // Played on a joker deck: the same seed deals the same hands.
    const std::vector<std::string> play{"play", "--hands", "2000", "--seed", "9", "--game", "joker-poker-kings",
                                        "--json"};
    const Json played = JsonOf(play);
    EXPECT_EQ(played["game"]["deck"], 53);
    EXPECT_EQ(JsonOf(play), played);
}

// A chart for a game with wild cards: generated, read back for its game as the same chart, and
// refused on a game of other words with the game it was made for.
TEST(OddsCommand, ChartsOfEveryGameReadBackForTheirGameOnly)
{
    const std::string chart = TestFolder() + "/command-test-deuces.chart";
    const CommandRun made = RunCommand({"strategy", "--game", "deuces-wild-full-pay", "--tier", "beginner"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out.rfind("# Strategy chart for deuces-wild-full-pay, beginner tier", 0), 0u) << made.out;
    EXPECT_NE(made.out.find("deuce"), std::string::npos) << made.out;
    std::ofstream(chart) << made.out;
    const Json generated = JsonOf({"strategy", "--game", "deuces-wild-full-pay", "--tier", "beginner", "--json"});
    const Json reread = JsonOf({"strategy", "--game", "deuces-wild-full-pay", "--chart", chart, "--json"});
    EXPECT_EQ(reread["return_fraction"], generated["return_fraction"]);
    EXPECT_GT(generated["return"].get<double>(), 0.99);
    EXPECT_LE(generated["lines"].size(), 15u);
    for (const char* other : {"jacks-or-better-9/6", "joker-poker-kings"}) {
        const CommandRun refused = RunCommand({"strategy", "--game", other, "--chart", chart});
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("is a chart for deuces-wild-full-pay, not for"), std::string::npos) << refused.err;
    }
    const CommandRun plain = RunCommand({"strategy", "--chart", chart});
    EXPECT_EQ(plain.exitCode, 2);
    EXPECT_NE(plain.err.find("is a chart for deuces-wild-full-pay, not for tarvello"), std::string::npos) << plain.err;
    // The deal's deciding line, with the deuce held.
    const CommandRun hand =
        RunCommand({"hand", "--game", "deuces-wild-full-pay", "--chart", chart, "--top", "1", "2C", "5H", "9S", "JD", "KH"});
    ASSERT_EQ(hand.exitCode, 0) << hand.err;
    EXPECT_NE(hand.out.find("hold 2C"), std::string::npos) << hand.out;
}

TEST(OddsCommand, PlayAsJsonReadsBackTheSameForTheSameSeed)
{
    const std::vector<std::string> args{"play", "--hands", "1000", "--seed", "3", "--json"};
    const Json play = JsonOf(args);
    EXPECT_EQ(play["hands"], 1000);
    EXPECT_EQ(play["staked"], 1000);
    EXPECT_EQ(play["seed"], 3);
    // One point is staked on each hand, so the return is the points paid divided by the 1000
    // hands.
    EXPECT_DOUBLE_EQ(play["return"].get<double>(), play["paid"].get<double>() / 1000.0);
    EXPECT_GT(play["stderr"].get<double>(), 0.0);
    EXPECT_EQ(Eighths(play["exact"].get<double>()), 367686558);
    // The whole object is compared, not just the figures checked above. A field that depends on
    // the clock, like "seconds" in the answer of game, would make this fail.
    EXPECT_EQ(JsonOf(args), play);
    // No progress when standard error is no terminal: JsonOf checks it is empty.
}

// On a terminal the progress line shows from the start and is wiped before the answer.
TEST(OddsCommand, PlayProgressOnTheTerminalEndsCleared)
{
    const CommandRun run = RunCommand({"play", "--hands", "1000", "--seed", "3"}, {.errorToTerminal = true});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "\r\033[Ktarvello-odds: 0 of 1000 hands (0.0 %)\r\033[K");
    EXPECT_EQ(run.out, RunCommand({"play", "--hands", "1000", "--seed", "3"}).out);
}

TEST(OddsCommand, OneHandHasNoSpreadAndNoNonNumber)
{
    // One hand: no spread to measure, so no difference in standard errors; no nan or inf anywhere.
    const Json play = JsonOf({"play", "--hands", "1", "--seed", "7", "--json"});
    // JSON has no way to write nan or inf, and nlohmann writes null in their place. Asking for a
    // number therefore catches them, which a search of the text for "nan" would not.
    for (const char* key : {"return", "stderr", "exact"})
        EXPECT_TRUE(play[key].is_number()) << key;
    EXPECT_EQ(play["stderr"], 0.0);
    const CommandRun text = RunCommand({"play", "--hands", "1", "--seed", "7"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out.find("Difference"), std::string::npos) << text.out;
    // Plain substring searches: a word such as "information" added to the output would fail this
    // too.
    for (const char* word : {"nan", "inf"})
        EXPECT_EQ(text.out.find(word), std::string::npos) << text.out;
}

// Standard output has to be repeatable, so the time goes to standard error, and only when that is
// a terminal. The three runs cover both sides: twice with standard error captured in a file, once
// with a pseudo-terminal.
TEST(OddsCommand, GameTextIsTheSameOnEveryRunWithTheTimeOnTheTerminal)
{
    const CommandRun first = RunCommand({"game"});
    const CommandRun second = RunCommand({"game"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.find("Time"), std::string::npos) << first.out;
    EXPECT_EQ(first.err, "");

    const CommandRun onTerminal = RunCommand({"game"}, {.errorToTerminal = true});
    EXPECT_EQ(onTerminal.exitCode, 0);
    EXPECT_EQ(onTerminal.out, first.out);
    // Only the beginning and the unit are checked: the figure between them changes, and a terminal
    // commonly turns "\n" into "\r\n", so the line may not read back as it was written.
    EXPECT_EQ(onTerminal.err.rfind("Time: ", 0), 0u) << onTerminal.err;
    EXPECT_NE(onTerminal.err.find(" ms"), std::string::npos) << onTerminal.err;
}

// --lines N: a chart of at most N lines, N = 2 the smallest.
TEST(OddsCommand, LinesBoundsTheChartsLines)
{
    for (int lines : {2, 4}) {
        SCOPED_TRACE(lines);
        const std::vector<std::string> args{"strategy", "--lines", std::to_string(lines)};
        const CommandRun run = RunCommand(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int printed = 0;
        std::istringstream text(run.out);
        // Lines beginning with '#' are comments and do not count against the limit. A blank line
        // would be counted as a rule.
        for (std::string line; std::getline(text, line);)
            printed += line.starts_with('#') ? 0 : 1;
        EXPECT_LE(printed, lines) << run.out;
        EXPECT_NE(run.out.find("discard everything"), std::string::npos) << run.out;
        // With room for two lines both places are taken, one by the pat hands and one by discard
        // everything, so the number is exact. For 4 the option is only an upper limit.
        if (lines == 2) {
            EXPECT_EQ(printed, 2) << run.out;
        }
    }
}

// --holds FILE is written whole or not at all, through a link, never to what is no regular file; a
// failure names the file and the reason.
TEST(OddsCommand, HoldsFileIsWrittenWholeOrNotAtAll)
{
    const std::filesystem::path folder = std::filesystem::path(TestFolder()) / "holds-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "taken");
    const std::string chart = (folder / "small.chart").string();
    std::ofstream(chart) << "pair\ndiscard everything\n";
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto writeHolds = [&](const std::string& path) {
        return RunCommand({"strategy", "--chart", chart, "--holds", path});
    };

    const std::string good = (folder / "good.holds").string();
    const CommandRun written = writeHolds(good);
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(std::filesystem::file_size(good), 2'598'960u);
    EXPECT_EQ(files(), (std::vector<std::string>{"good.holds", "small.chart", "taken"})) << "nothing left beside it";

    // Written through a link: the file it leads to gets the holds, and the link stays a link.
    const std::filesystem::path linked = folder / "linked" / "target.holds";
    std::filesystem::create_directory(linked.parent_path());
    std::ofstream(linked) << "old";
    const std::filesystem::path link = folder / "link.holds";
    std::filesystem::create_symlink(linked, link);
    const CommandRun throughLink = writeHolds(link.string());
    ASSERT_EQ(throughLink.exitCode, 0) << throughLink.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::error_code notALink;
    EXPECT_EQ(std::filesystem::read_symlink(link, notALink), linked);
    EXPECT_EQ(ReadAll(linked.string()), ReadAll(good));
    std::filesystem::remove(link);
    std::filesystem::remove_all(linked.parent_path());

    // A FIFO with no reader would hold a program that opened it to write: refused without opening it.
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int exitCode;
        std::string error;  // after "tarvello-odds: "
    };
    std::vector<Case> cases{
        {(folder / "missing" / "my.holds").string(), 1,
         (folder / "missing" / "my.holds").string() + ": cannot be written: No such file or directory"},
        {(folder / "taken").string(), 2, "--holds: " + (folder / "taken").string() + ": is a folder, not a file to write"},
        {fifo, 2, "--holds: " + fifo + ": is a FIFO, device or socket, not a file to write"},
    };
    if (geteuid() != 0) {  // a folder without write permission stops anyone but root
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        cases.push_back({good, 1, good + ": cannot be written: Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CommandRun run = RunCommand({"strategy", "--chart", chart, "--holds", c.path}, {.timeoutSeconds = 60});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tarvello-odds: " + c.error + "\n");
        EXPECT_EQ(files(), (std::vector<std::string>{"fifo", "good.holds", "small.chart", "taken"}));
        EXPECT_EQ(std::filesystem::file_size(good), 2'598'960u) << "the old file as it was";
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder);
}

TEST(OddsCommand, OutputThatCannotBeWrittenIsAnError)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"hand", "AS", "KS", "QS", "JS", "2D"},
          std::vector<std::string>{"hand", "--json", "AS", "KS", "QS", "JS", "2D"},
          std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(args.back());
        // On Linux /dev/full opens normally but fails each write with "no space left". Short
        // output may sit in a buffer until it is flushed, so the program sees the failure only if
        // it flushes and checks the stream before it chooses its exit code.
        const CommandRun run = RunCommand(args, {.stdoutPath = "/dev/full"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tarvello-odds: cannot write the output", 0), 0u) << run.err;
    }
}

}  // namespace
}  // namespace odds::test
