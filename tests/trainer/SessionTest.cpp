// The trainer's logic: exact grading, the three modes, the statistics and their file.
#include "Session.h"
#include "StatisticsStore.h"
#include "TierCharts.h"

#include "Cards.h"
#include "Hand.h"
#include "PayTable.h"
#include "QuietDisplay.h"
#include "StandardDeck.h"
#include "Table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

using trainer::Help;
using trainer::Mode;
using trainer::Session;

const std::vector<trainer::TierChart>& Charts()
{
    static const std::vector<trainer::TierChart> charts = trainer::LoadTierCharts();
    return charts;
}

const odds::Chart& Beginner()
{
    return Charts().front().chart;
}

// The hold of the session's current deal that is worth less than the best.
unsigned WrongHold(const Session& session)
{
    return session.Ranking().back().hold;
}

// Deals until the first deal whose best hold is worth more than its worst (nearly all are).
void DealUntilWrongExists(Session& session)
{
    while (session.Ranking().front().total * session.Ranking().back().draws ==
           session.Ranking().back().total * session.Ranking().front().draws)
        session.Deal();
}

TEST(TrainerGrading, EqualValueIsRightAndExactlyScaled)
{
    // Deals made by code: random hands until one has two different holds of exactly equal value
    // (suit-symmetric kickers do), so the tie is checked on a real ranking.
    std::mt19937 random(5);
    std::array<int, 52> deck{};
    for (int k = 0; k < 52; ++k)
        deck[static_cast<std::size_t>(k)] = k;
    int ties = 0;
    for (int attempt = 0; attempt < 200 && ties < 5; ++attempt) {
        std::shuffle(deck.begin(), deck.end(), random);
        const odds::FiveCards hand{deck[0], deck[1], deck[2], deck[3], deck[4]};
        const auto ranking = odds::AnalyseHand(hand, odds::PayRules{});
        for (std::size_t k = 1; k < ranking.size(); ++k) {
            const bool equal = ranking[k].total * ranking[0].draws == ranking[0].total * ranking[k].draws;
            const trainer::HoldGrade grade = trainer::GradeHold(ranking, ranking[k].hold);
            EXPECT_EQ(grade.right, equal) << "hold " << ranking[k].hold;
            EXPECT_EQ(grade.best, ranking[0].hold);
            if (equal) {
                ++ties;
                EXPECT_EQ(grade.place, 1);
                EXPECT_EQ(grade.Loss(), 0.0);
            } else {
                EXPECT_GT(grade.place, 1);
                EXPECT_GT(grade.Loss(), 0.0);
            }
        }
        const trainer::HoldGrade best = trainer::GradeHold(ranking, ranking[0].hold);
        EXPECT_TRUE(best.right);
        EXPECT_EQ(best.place, 1);
    }
    EXPECT_GT(ties, 0) << "no deal with a tie for the best hold was found";
}

TEST(TrainerGrading, PlaceCountsOnlyStrictlyBetterHolds)
{
    const odds::FiveCards hand{*odds::ParseCard("3H"), *odds::ParseCard("3S"), *odds::ParseCard("7H"),
                               *odds::ParseCard("9H"), *odds::ParseCard("KH")};
    const auto ranking = odds::AnalyseHand(hand, odds::PayRules{});
    const trainer::HoldGrade pair = trainer::GradeHold(ranking, 0b00011u);
    EXPECT_FALSE(pair.right);  // four to a flush beats the low pair on this table
    EXPECT_EQ(pair.best, 0b11101u);
    EXPECT_EQ(pair.place, 2);
    EXPECT_NEAR(pair.Loss(), 7.893617 - 3.383719, 1e-6);
}

// The session's draw is the table's: the same seed and marks on a bare table give the same
// final hand and payout.
TEST(TrainerSession, DrawIsTheGameTablesDraw)
{
    const std::uint32_t seed = 1234;
    Session session(seed, Beginner(), "beginner");
    QuietDisplay display;
    TTable table(display);
    table.StartUpFromText(seed, StandardCardText());
    const unsigned holds[] = {0b00000u, 0b10101u, 0b11111u, 0b00110u, 0b01000u};
    for (unsigned hold : holds) {
        session.SetHeld(hold);
        ASSERT_TRUE(session.Draw());
        for (int position = 1; position <= 5; ++position)
            if (!(hold >> (position - 1) & 1u))
                table.ToggleMark(position);  // HOLD to CHANGE
        const std::int32_t before = table.Score;
        table.MainButton();
        const trainer::Outcome& outcome = session.LastOutcome();
        std::vector<odds::Card> expected, got(outcome.final.begin(), outcome.final.end());
        for (int position = 1; position <= 5; ++position)
            expected.push_back(odds::FromTableCard(*table.Cards[HandSlot(position)]));
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(outcome.payout, table.Score - before);
        EXPECT_EQ(outcome.payout, table.Payout(outcome.code));
        for (int position = 1; position <= 5; ++position) {
            if (hold >> (position - 1) & 1u) {
                EXPECT_EQ(outcome.final[static_cast<std::size_t>(position - 1)],
                          outcome.dealt[static_cast<std::size_t>(position - 1)]);
            }
        }
        session.Deal();
        table.MainButton();
    }
}

TEST(TrainerSession, ANewDealHoldsNothingAndTogglesOnlyWhileHolding)
{
    Session session(9, Beginner(), "beginner");
    EXPECT_EQ(session.Held(), 0u);
    session.Toggle(2);
    session.Toggle(5);
    session.Toggle(2);
    EXPECT_EQ(session.Held(), 0b10000u);
    EXPECT_THROW(session.Toggle(6), std::out_of_range);
    ASSERT_TRUE(session.Draw());
    session.Toggle(1);
    EXPECT_EQ(session.LastOutcome().hold, 0b10000u);
    session.Press();  // the next deal
    EXPECT_EQ(session.GetPhase(), Session::Phase::Holding);
    EXPECT_EQ(session.Held(), 0u);
}

TEST(TrainerModes, LessonRefusesAWrongHoldWithGrowingHelpAndCountsTheFirstTry)
{
    Session session(77, Beginner(), "beginner", Mode::Lesson);
    DealUntilWrongExists(session);
    const unsigned wrong = WrongHold(session);
    const trainer::HoldGrade wrongGrade = trainer::GradeHold(session.Ranking(), wrong);
    const Help expected[] = {Help::TryAgain, Help::ShowChartLine, Help::MarkCards, Help::MarkCards};
    for (Help help : expected) {
        session.SetHeld(wrong);
        EXPECT_FALSE(session.Draw());
        EXPECT_EQ(session.Help(), help);
        EXPECT_EQ(session.GetPhase(), Session::Phase::Holding);
    }
    EXPECT_EQ(session.SessionStatistics().hands, 0);
    session.SetHeld(session.Ranking().front().hold);
    ASSERT_TRUE(session.Draw());
    const trainer::Statistics& s = session.SessionStatistics();
    EXPECT_EQ(s.hands, 1);
    EXPECT_EQ(s.mistakes, 1);
    EXPECT_DOUBLE_EQ(s.given, wrongGrade.Loss());
    EXPECT_EQ(session.LastOutcome().grade.hold, wrong);
    EXPECT_EQ(session.LastOutcome().hold, session.Ranking().front().hold);
    session.Deal();
    EXPECT_EQ(session.Help(), Help::None);
}

TEST(TrainerModes, PracticeAndFreeDrawAnyHoldAndCountAlike)
{
    for (Mode mode : {Mode::Practice, Mode::Free}) {
        Session session(77, Beginner(), "beginner", mode);
        DealUntilWrongExists(session);
        session.SetHeld(WrongHold(session));
        ASSERT_TRUE(session.Draw());
        EXPECT_EQ(session.Help(), Help::None);
        session.Deal();
        session.SetHeld(session.Ranking().front().hold);
        ASSERT_TRUE(session.Draw());
        for (const trainer::Statistics* s : {&session.SessionStatistics(), &session.AllTimeStatistics()}) {
            EXPECT_EQ(s->hands, 2);
            EXPECT_EQ(s->mistakes, 1);
            EXPECT_EQ(s->staked, 2);
            EXPECT_GT(s->given, 0.0);
        }
    }
}

TEST(TrainerStatistics, ChartLinesCountDecisionsAndMisses)
{
    Session session(31, Beginner(), "beginner");
    std::map<std::string, trainer::LineCount> expected;
    for (int hand = 0; hand < 40; ++hand) {
        const odds::ChartDecision decision = session.ChartDecision();
        // Every other hand follows the chart, the rest keep nothing unless the chart does.
        const unsigned hold = hand % 2 ? decision.hold : (decision.hold == 0 ? 31u : 0u);
        session.SetHeld(hold);
        ASSERT_TRUE(session.Draw());
        EXPECT_EQ(session.LastOutcome().followedChart, hold == decision.hold);
        trainer::LineCount& line = expected[Beginner().RuleText(decision.rule)];
        ++line.decided;
        line.missed += hold == decision.hold ? 0 : 1;
        session.Deal();
    }
    EXPECT_EQ(session.SessionStatistics().lines.at("beginner"), expected);
    EXPECT_EQ(session.SessionStatistics().hands, 40);
}

trainer::Statistics SampleStatistics()
{
    Session session(5, Beginner(), "beginner");
    for (int hand = 0; hand < 12; ++hand) {
        session.SetHeld(static_cast<unsigned>(hand * 7) & 31u);
        session.Draw();
        session.Deal();
    }
    return session.AllTimeStatistics();
}

TEST(TrainerStatistics, JsonRoundTripsAndRefusesWhatIsNotOurs)
{
    const trainer::Statistics sample = SampleStatistics();
    EXPECT_EQ(trainer::StatisticsFromJson(trainer::StatisticsToJson(sample)), sample);

    const QByteArray good = trainer::StatisticsToJson(sample);
    const std::pair<const char*, QByteArray> broken[] = {
        {"empty", QByteArray()},
        {"cut short", good.left(good.size() / 2)},
        {"not an object", "[1, 2, 3]"},
        {"another version", QByteArray(good).replace("\"version\": 1", "\"version\": 2")},
        {"negative hands", R"({"version":1,"hands":-1,"mistakes":0,"given":0,"staked":-1,"paid":0,"lines":{}})"},
        {"more mistakes than hands",
         R"({"version":1,"hands":1,"mistakes":2,"given":0,"staked":1,"paid":0,"lines":{}})"},
        {"fractional count", R"({"version":1,"hands":1.5,"mistakes":0,"given":0,"staked":1.5,"paid":0,"lines":{}})"},
        {"missed more than decided",
         R"({"version":1,"hands":1,"mistakes":0,"given":0,"staked":1,"paid":0,"lines":{"beginner":{"pair":{"decided":1,"missed":2}}}})"},
        {"line without counts",
         R"({"version":1,"hands":1,"mistakes":0,"given":0,"staked":1,"paid":0,"lines":{"beginner":{"pair":7}}})"},
        {"no lines", R"({"version":1,"hands":1,"mistakes":0,"given":0,"staked":1,"paid":0})"},
    };
    for (const auto& [what, json] : broken)
        EXPECT_FALSE(trainer::StatisticsFromJson(json)) << what;
}

TEST(TrainerStatistics, AnUnreadableFileIsKeptAsideAndNeverOverwritten)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("sub/statistics.json");
    {
        trainer::StatisticsStore store(path);
        EXPECT_EQ(store.Load().statistics, trainer::Statistics{});  // no file yet
        ASSERT_TRUE(store.Save(SampleStatistics()));                // makes the folder
        EXPECT_EQ(trainer::StatisticsStore(path).Load().statistics, SampleStatistics());
    }
    const QByteArray garbage = "{\"version\": 1, \"hands\": 3";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    trainer::StatisticsStore store(path);
    const trainer::StatisticsStore::Loaded loaded = store.Load();
    EXPECT_TRUE(loaded.unreadable);
    EXPECT_EQ(loaded.statistics, trainer::Statistics{});
    ASSERT_FALSE(loaded.keptAside.isEmpty());
    QFile aside(loaded.keptAside);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), garbage);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(store.Save(SampleStatistics()));
    EXPECT_FALSE(store.Load().unreadable);
}

TEST(TrainerStatistics, AFolderInPlaceOfTheFileIsLeftAloneAndNothingIsSaved)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("statistics.json");
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    trainer::StatisticsStore store(path);
    const auto loaded = store.Load();
    EXPECT_TRUE(loaded.unreadable);
    // Moving a folder aside works too; either way the next save must not destroy anything.
    if (loaded.keptAside.isEmpty())
        EXPECT_FALSE(store.Save(SampleStatistics()));
    else
        EXPECT_TRUE(QDir(loaded.keptAside + "/inside").exists());
}

TEST(TrainerCharts, TheEmbeddedChartsDecideEveryDealAndCarryTheOptimalReturn)
{
    ASSERT_EQ(Charts().size(), 3u);
    std::mt19937 random(3);
    std::array<int, 52> deck{};
    for (int k = 0; k < 52; ++k)
        deck[static_cast<std::size_t>(k)] = k;
    for (const trainer::TierChart& chart : Charts()) {
        EXPECT_NEAR(chart.figures.optimalReturn, 3.67686558, 1e-8) << chart.name.toStdString();
        for (int deal = 0; deal < 500; ++deal) {
            std::shuffle(deck.begin(), deck.end(), random);
            const odds::FiveCards hand{deck[0], deck[1], deck[2], deck[3], deck[4]};
            const odds::ChartDecision decision = chart.chart.Decide(hand);
            EXPECT_GE(decision.rule, 0);
            EXPECT_LT(decision.rule, chart.chart.RuleCount());
            EXPECT_LT(decision.hold, 32u);
        }
    }
}

TEST(TrainerCharts, FiguresRefuseMissingOrNonNumericFields)
{
    EXPECT_TRUE(trainer::ParseChartFigures(R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[]})"));
    EXPECT_FALSE(trainer::ParseChartFigures(R"({"return":"1.5","optimal_return":3.6,"loss":2.1,"lines":[]})"));
    EXPECT_FALSE(trainer::ParseChartFigures(R"({"optimal_return":3.6,"loss":2.1,"lines":[]})"));
    EXPECT_FALSE(trainer::ParseChartFigures(R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[{"line":1}]})"));
    EXPECT_FALSE(trainer::ParseChartFigures("not json"));
}

}  // namespace
