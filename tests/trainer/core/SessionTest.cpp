// The trainer's logic: exact grading, the three modes, the statistics, the statistics file of
// earlier versions and the embedded charts.
#include "Session.h"
#include "StatisticsJson.h"
#include "TierCharts.h"

#include "ChartEval.h"
#include "Presets.h"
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
#include <tuple>
#include <set>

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

const odds::HoldResult& ResultOf(const Session& session, unsigned hold)
{
    return *std::find_if(session.Ranking().begin(), session.Ranking().end(),
                         [hold](const odds::HoldResult& result) { return result.hold == hold; });
}

trainer::LineCount LineOf(const trainer::Statistics& statistics, const std::string& rule)
{
    const auto tier = statistics.lines.find("beginner");
    if (tier == statistics.lines.end() || !tier->second.count(rule))
        return {};
    return tier->second.at(rule);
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
    Session session(seed, Beginner(), odds::Tier::Beginner);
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
    Session session(9, Beginner(), odds::Tier::Beginner);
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

// The draw-or-deal step the window takes: it draws while holding (a lesson refuses a wrong hold),
// and once drawn deals the replay waiting before anything else, then the cards given (a drill's),
// then the seed's deal; the cards given are asked for only by a deal that takes them.
TEST(TrainerSession, TheDrawOrDealStepDealsTheReplayWaitingThenTheGivenCards)
{
    Session session(404, Beginner(), odds::Tier::Beginner);
    int asked = 0;
    std::optional<odds::FiveCards> drillHand;
    const auto given = [&] {
        ++asked;
        return drillHand;
    };
    EXPECT_EQ(session.Press(given), Session::Step::Drawn);
    const trainer::HandRecord first = session.LastRecord();
    EXPECT_EQ(session.Press(given), Session::Step::Dealt);
    EXPECT_EQ(asked, 1) << "asked, and it gave nothing";
    // Asked for while a hand is on the table: that hand is drawn first, never dropped.
    session.ReplayNext(first);
    EXPECT_TRUE(session.ReplayWaiting());
    const odds::FiveCards onTable = session.Dealt();
    EXPECT_EQ(session.Press(given), Session::Step::Drawn);
    EXPECT_EQ(session.LastRecord().dealt, onTable);
    drillHand = odds::FiveCards{0, 13, 26, 39, 1};
    EXPECT_EQ(session.Press(given), Session::Step::Replayed);
    EXPECT_EQ(asked, 1) << "a replay waiting comes before the cards given";
    EXPECT_FALSE(session.ReplayWaiting());
    EXPECT_EQ(session.Dealt(), first.dealt);
    EXPECT_EQ(session.Press(given), Session::Step::Drawn);
    EXPECT_EQ(session.LastRecord().mode, Mode::Replay);
    EXPECT_EQ(session.Press(given), Session::Step::Given);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(session.Dealt(), *drillHand);
    // A lesson's wrong hold draws nothing and deals nothing.
    session.SetMode(Mode::Lesson);
    DealUntilWrongExists(session);
    session.SetHeld(WrongHold(session));
    const int askedBefore = asked;
    EXPECT_EQ(session.Press(given), Session::Step::Refused);
    EXPECT_EQ(session.GetPhase(), Session::Phase::Holding);
    EXPECT_EQ(asked, askedBefore);
}

TEST(TrainerModes, LessonRefusesAWrongHoldWithGrowingHelpAndCountsTheFirstTry)
{
    Session session(77, Beginner(), odds::Tier::Beginner, Mode::Lesson);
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
    EXPECT_DOUBLE_EQ(s.Given(), wrongGrade.Loss());
    EXPECT_EQ(session.LastOutcome().grade.hold, wrong);
    EXPECT_EQ(session.LastOutcome().hold, session.Ranking().front().hold);
    session.Deal();
    EXPECT_EQ(session.Help(), Help::None);
}

TEST(TrainerModes, PracticeAndFreeDrawAnyHoldAndCountAlike)
{
    for (Mode mode : {Mode::Practice, Mode::Free}) {
        Session session(77, Beginner(), odds::Tier::Beginner, mode);
        DealUntilWrongExists(session);
        session.SetHeld(WrongHold(session));
        ASSERT_TRUE(session.Draw());
        EXPECT_EQ(session.Help(), Help::None);
        session.Deal();
        session.SetHeld(session.Ranking().front().hold);
        ASSERT_TRUE(session.Draw());
        const trainer::Statistics& s = session.SessionStatistics();
        EXPECT_EQ(s.hands, 2);
        EXPECT_EQ(s.mistakes, 1);
        EXPECT_GT(s.Given(), 0.0);
    }
}

TEST(TrainerStatistics, ChartLinesCountDecisionsAndMisses)
{
    Session session(31, Beginner(), odds::Tier::Beginner);
    std::map<std::string, trainer::LineCount> expected;
    for (int hand = 0; hand < 40; ++hand) {
        const odds::ChartDecision decision = session.ChartDecision();
        // Every other hand follows the chart, the rest keep nothing unless the chart does.
        const unsigned hold = hand % 2 ? decision.hold : (decision.hold == 0 ? 31u : 0u);
        session.SetHeld(hold);
        ASSERT_TRUE(session.Draw());
        const bool worthTheSame = odds::CompareValue(ResultOf(session, hold), ResultOf(session, decision.hold)) == 0;
        EXPECT_EQ(session.LastOutcome().followedChart, worthTheSame);
        EXPECT_EQ(session.LastRecord().followed, worthTheSame);
        trainer::LineCount& line = expected[Beginner().RuleText(decision.rule)];
        ++line.decided;
        line.missed += session.LastRecord().Mistake() ? 1 : 0;
        session.Deal();
    }
    EXPECT_EQ(session.SessionStatistics().lines.at("beginner"), expected);
    EXPECT_EQ(session.SessionStatistics().hands, 40);
}

// Trainers started together, in the same second, each deal hands of their own: the seed comes
// from the system's entropy, not the clock; so does the run each records.
TEST(TrainerSession, TrainersStartedTogetherDealHandsOfTheirOwn)
{
    std::set<std::uint32_t> seeds;
    std::set<std::int64_t> runs;
    std::set<std::vector<odds::Card>> deals;
    constexpr int Trainers = 8;
    for (int k = 0; k < Trainers; ++k) {
        Session session(trainer::FreshSeed(), Beginner(), odds::Tier::Beginner);
        seeds.insert(session.Seed());
        runs.insert(session.Run());
        deals.insert(std::vector<odds::Card>(session.Dealt().begin(), session.Dealt().end()));
    }
    EXPECT_EQ(seeds.size(), std::size_t{Trainers});
    EXPECT_EQ(runs.size(), std::size_t{Trainers});
    EXPECT_EQ(deals.size(), std::size_t{Trainers});
}

// The hint: only in practice and only before the draw; the hand is recorded as hinted and counts
// apart, so the mistakes, the payout given up and the lines are the unhinted hands' alone.
TEST(TrainerHint, OnlyInPracticeBeforeTheDraw)
{
    const std::tuple<Mode, bool> cases[] = {{Mode::Practice, true}, {Mode::Lesson, false}, {Mode::Free, false}};
    for (const auto& [mode, allowed] : cases) {
        Session session(21, Beginner(), odds::Tier::Beginner, mode);
        EXPECT_EQ(session.Hint(), allowed) << trainer::ModeName(mode);
        EXPECT_EQ(session.Hinted(), allowed);
        session.SetHeld(session.Ranking().front().hold);  // right, so a lesson draws too
        ASSERT_TRUE(session.Draw());
        EXPECT_EQ(session.LastRecord().hinted, allowed);
        EXPECT_EQ(session.LastOutcome().hinted, allowed);
        EXPECT_FALSE(session.Hint()) << "once drawn";
        EXPECT_EQ(session.LastRecord().hinted, allowed);
        session.Deal();
        EXPECT_FALSE(session.Hinted()) << "a new deal starts unhinted";
        session.SetHeld(session.Ranking().front().hold);
        ASSERT_TRUE(session.Draw());
        EXPECT_FALSE(session.LastRecord().hinted);
    }
}

TEST(TrainerHint, HintedHandsCountApartAndDiluteNothing)
{
    Session session(77, Beginner(), odds::Tier::Beginner);
    trainer::Statistics unhintedOnly;
    std::int64_t paid = 0;
    for (int hand = 0; hand < 24; ++hand) {
        DealUntilWrongExists(session);
        if (hand % 3 == 0) {
            ASSERT_TRUE(session.Hint());
        }
        // Hinted or not, half the hands are mistakes: a hint taken and ignored is still no mistake.
        session.SetHeld(hand % 2 ? WrongHold(session) : session.Ranking().front().hold);
        ASSERT_TRUE(session.Draw());
        paid += session.LastRecord().payout;
        if (!session.LastRecord().hinted)
            unhintedOnly.Record(session.LastRecord());
        session.Deal();
    }
    const trainer::Statistics& s = session.SessionStatistics();
    EXPECT_EQ(s.hands, 24);
    EXPECT_EQ(s.hinted, 8);
    EXPECT_EQ(s.Unhinted(), 16);
    EXPECT_EQ(s.paid, paid);
    EXPECT_EQ(s.mistakes, unhintedOnly.mistakes);
    EXPECT_EQ(s.givenScaled, unhintedOnly.givenScaled);
    EXPECT_EQ(s.lines, unhintedOnly.lines);
    EXPECT_DOUBLE_EQ(s.GivenPerHand(), unhintedOnly.Given() / 16.0);
    trainer::Statistics sum;
    sum.Add(s);
    sum.Add(s);
    EXPECT_EQ(sum.hinted, 16);
}

// The previous hand's feedback stays whole after the next deal: while holding it is the last
// draw, once drawn the draw before it.
TEST(TrainerSession, ThePreviousHandIsTheDrawBeforeTheCurrentDeal)
{
    Session session(64, Beginner(), odds::Tier::Beginner);
    EXPECT_EQ(session.PreviousOutcome(), nullptr);
    session.SetHeld(0b00110u);
    ASSERT_TRUE(session.Draw());
    EXPECT_EQ(session.PreviousOutcome(), nullptr) << "the first draw has none before it";
    const odds::FiveCards firstDealt = session.Dealt();
    const auto firstRanking = session.Ranking();
    session.Deal();
    session.SetChart(Charts().back().chart, Charts().back().tier);  // a tier changed meanwhile
    ASSERT_NE(session.PreviousOutcome(), nullptr);
    const trainer::Outcome first = *session.PreviousOutcome();
    EXPECT_EQ(first.dealt, firstDealt);
    EXPECT_EQ(first.hold, 0b00110u);
    EXPECT_EQ(first.tier, odds::Tier::Beginner);
    EXPECT_EQ(first.ranking[0].hold, firstRanking[0].hold);
    EXPECT_EQ(first.ranking[31].total, firstRanking[31].total);
    session.SetHeld(0b11000u);
    EXPECT_EQ(session.PreviousOutcome()->hold, 0b00110u) << "holding changes nothing of it";
    ASSERT_TRUE(session.Draw());
    EXPECT_EQ(session.PreviousOutcome()->dealt, firstDealt);
    EXPECT_EQ(session.LastOutcome().tier, odds::Tier::Expert);
    session.Deal();
    EXPECT_EQ(session.PreviousOutcome()->hold, 0b11000u);
}

trainer::Statistics SampleStatistics()
{
    Session session(5, Beginner(), odds::Tier::Beginner);
    for (int hand = 0; hand < 12; ++hand) {
        session.SetHeld(static_cast<unsigned>(hand * 7) & 31u);
        session.Draw();
        session.Deal();
    }
    return session.SessionStatistics();
}

// A hold worth exactly as much as the chart's but not the chart's own (two to a flush in another
// suit) follows the chart: no miss on the line. Found by dealing until such a deal comes.
TEST(TrainerStatistics, AnotherHoldWorthTheSameAsTheChartsFollowsIt)
{
    Session session(11, Beginner(), odds::Tier::Beginner);
    int found = 0;
    for (int deal = 0; deal < 3000 && found < 3; ++deal, session.Deal()) {
        const unsigned chartHold = session.ChartDecision().hold;
        const odds::HoldResult& chart = ResultOf(session, chartHold);
        const auto twin = std::find_if(session.Ranking().begin(), session.Ranking().end(), [&](const auto& result) {
            return result.hold != chartHold && odds::CompareValue(result, chart) == 0;
        });
        if (twin == session.Ranking().end())
            continue;
        ++found;
        const std::string& rule = Beginner().RuleText(session.ChartDecision().rule);
        const trainer::LineCount before = LineOf(session.SessionStatistics(), rule);
        session.SetHeld(twin->hold);
        ASSERT_TRUE(session.Draw());
        EXPECT_TRUE(session.LastOutcome().followedChart);
        EXPECT_TRUE(session.LastRecord().followed);
        EXPECT_EQ(session.LastRecord().hold, twin->hold);
        const trainer::LineCount after = LineOf(session.SessionStatistics(), rule);
        EXPECT_EQ(after.decided, before.decided + 1);
        EXPECT_EQ(after.missed, before.missed);
    }
    EXPECT_GT(found, 0) << "no deal with another hold worth the chart's was dealt";
}

// What one hold is worth against another, from the totals and draw counts alone (cross-multiplied:
// a total is at most 1,533,939 draws times the top payout, so the products stay far inside 64
// bits): the grading's own comparison is what is under test here.
int ExactOrder(const odds::HoldResult& a, const odds::HoldResult& b)
{
    const std::int64_t left = a.total * b.draws;
    const std::int64_t right = b.total * a.draws;
    return left < right ? -1 : left > right ? 1 : 0;
}

// "Followed the chart" is a hold worth exactly the chart's: one worth more (the beginner's chart
// gives up some deals to stay short) is no mistake, and did not follow it; one worth less is both
// a miss of the chart and a mistake. Deals are dealt until each case has come several times.
TEST(TrainerGrading, FollowingTheChartIsBeingWorthExactlyAsMuchAsItsHold)
{
    Session session(2027, Beginner(), odds::Tier::Beginner);
    std::map<int, int> seen;  // ExactOrder against the chart's hold -> deals drawn to
    for (int deal = 0; deal < 20000 && (seen[1] < 3 || seen[0] < 3 || seen[-1] < 3); ++deal, session.Deal()) {
        const odds::HoldResult chart = ResultOf(session, session.ChartDecision().hold);
        const odds::HoldResult best = session.Ranking().front();
        const odds::HoldResult worst = session.Ranking().back();
        // A better hold than the chart's where there is one, else the chart's own, else the worst.
        const odds::HoldResult& held = ExactOrder(best, chart) > 0 ? best
                                       : deal % 2                  ? chart
                                                                   : worst;
        const int order = ExactOrder(held, chart);
        if (seen[order] >= 3 && order != 1)
            continue;
        ++seen[order];
        session.SetHeld(held.hold);
        ASSERT_TRUE(session.Draw());
        const bool belowBest = ExactOrder(held, best) < 0;
        EXPECT_EQ(session.LastOutcome().followedChart, order == 0) << "hold " << held.hold << ", order " << order;
        EXPECT_EQ(session.LastRecord().followed, order == 0);
        EXPECT_EQ(session.LastRecord().Mistake(), belowBest);
        EXPECT_EQ(session.LastOutcome().grade.right, !belowBest);
    }
    EXPECT_GE(seen[1], 3) << "too few deals where a hold is worth more than the beginner chart's";
    EXPECT_GE(seen[0], 3);
    EXPECT_GE(seen[-1], 3);
}

// The record of a draw is what the history keeps: the deal can be dealt again from its seed and
// number, and its exact figures are the ranking's.
TEST(TrainerSession, TheRecordDealsAgainAndCarriesTheExactFigures)
{
    const std::uint32_t seed = 4321;
    Session session(seed, Beginner(), odds::Tier::Beginner, Mode::Practice);
    QuietDisplay display;
    for (int hand = 1; hand <= 6; ++hand) {
        if (hand == 3)
            session.Deal();  // abandoned while holding: the deal number still counts it
        const unsigned hold = static_cast<unsigned>(hand * 11) & 31u;
        session.SetHeld(hold);
        ASSERT_TRUE(session.Draw());
        const trainer::HandRecord& record = session.LastRecord();
        EXPECT_EQ(record.seed, seed);
        EXPECT_EQ(record.deal, session.DealNumber());
        // Dealt again: the table deals record.deal times from the seed.
        TTable again(display);
        again.StartUpFromText(seed, StandardCardText());
        for (std::int64_t deal = 1; deal < record.deal; ++deal)
            again.DealCards();
        for (int position = 1; position <= 5; ++position)
            EXPECT_EQ(record.dealt[static_cast<std::size_t>(position - 1)],
                      odds::FromTableCard(*again.Cards[HandSlot(position)]));
        const odds::HoldResult& mine = ResultOf(session, hold);
        const odds::HoldResult& best = session.Ranking().front();
        EXPECT_EQ(record.hold, hold);
        EXPECT_EQ(record.bestHold, best.hold);
        EXPECT_EQ(record.expected * mine.draws, mine.total * record.divisor);
        EXPECT_EQ(record.bestExpected * best.draws, best.total * record.divisor);
        EXPECT_EQ(record.divisor % mine.draws, 0);
        EXPECT_EQ(record.divisor % best.draws, 0);
        EXPECT_EQ(record.Mistake(), !session.LastOutcome().grade.right);
        EXPECT_EQ(record.line, session.LastOutcome().chart.rule + 1);
        EXPECT_EQ(record.final, session.LastOutcome().final);
        EXPECT_EQ(record.payout, session.LastOutcome().payout);
        EXPECT_FALSE(record.hinted);
        EXPECT_GE(record.decideMs, 0);
        session.Deal();
    }
}

// A deal played again from the history: the same five cards in their places, the draw from the
// rest of a deck shuffled anew, graded as usual and recorded as a replay of the hand it repeats;
// the deals around it are the ones the seed deals anyway.
TEST(TrainerReplay, DealsTheSameCardsAndDrawsFromAFreshRest)
{
    Session original(2024, Beginner(), odds::Tier::Beginner);
    std::vector<trainer::HandRecord> originals;
    for (int hand = 0; hand < 6; ++hand) {
        original.SetHeld(static_cast<unsigned>(hand * 5) & 31u);
        ASSERT_TRUE(original.Draw());
        originals.push_back(original.LastRecord());
        original.Deal();
    }

    // The same seed with and without replays between its deals.
    Session replaying(99, Beginner(), odds::Tier::Beginner);
    Session plain(99, Beginner(), odds::Tier::Beginner);
    std::set<odds::FiveCards> draws;
    for (std::size_t k = 0; k < originals.size(); ++k) {
        const trainer::HandRecord& hand = originals[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(replaying.Dealt(), plain.Dealt());
        // Replayed after a draw, or over a deal not drawn (which it abandons, as a deal does).
        if (k % 2 == 0) {
            ASSERT_TRUE(replaying.Draw());
            ASSERT_TRUE(plain.Draw());
        }
        replaying.Replay(hand);
        plain.Deal();
        EXPECT_TRUE(replaying.Replaying());
        EXPECT_EQ(replaying.GetPhase(), Session::Phase::Holding);
        EXPECT_EQ(replaying.Dealt(), hand.dealt);
        const auto ranking = odds::AnalyseHand(hand.dealt, odds::PayRules{});
        for (std::size_t place = 0; place < ranking.size(); ++place) {
            EXPECT_EQ(replaying.Ranking()[place].hold, ranking[place].hold);
            EXPECT_EQ(replaying.Ranking()[place].total, ranking[place].total);
        }
        EXPECT_EQ(replaying.ChartDecision().rule, hand.line - 1);

        const std::int64_t handsBefore = replaying.SessionStatistics().hands;
        replaying.SetHeld(0);  // all five drawn: the draw shows the rest of the deck
        ASSERT_TRUE(replaying.Draw());
        const trainer::HandRecord& record = replaying.LastRecord();
        EXPECT_EQ(record.mode, Mode::Replay);
        EXPECT_EQ(record.seed, hand.seed);
        EXPECT_EQ(record.deal, hand.deal);
        EXPECT_EQ(record.dealt, hand.dealt);
        EXPECT_EQ(record.bestHold, hand.bestHold);
        EXPECT_EQ(record.hold, 0u);
        for (const odds::Card card : record.final)
            EXPECT_EQ(std::count(hand.dealt.begin(), hand.dealt.end(), card), 0) << "a dealt card came back";
        EXPECT_EQ(std::set<odds::Card>(record.final.begin(), record.final.end()).size(), 5u);
        draws.insert(record.final);
        // A played hand like any other in the statistics.
        EXPECT_EQ(replaying.SessionStatistics().hands, handsBefore + 1);

        replaying.Deal();
        plain.Deal();
        EXPECT_FALSE(replaying.Replaying());
        EXPECT_EQ(replaying.Dealt(), plain.Dealt()) << "the deal after a replay is the seed's own";
        EXPECT_EQ(replaying.DealNumber(), plain.DealNumber());
        ASSERT_TRUE(replaying.Draw());
        ASSERT_TRUE(plain.Draw());
        EXPECT_EQ(replaying.LastRecord().mode, Mode::Practice);
        EXPECT_EQ(replaying.LastRecord().final, plain.LastRecord().final);
        replaying.Deal();
        plain.Deal();
    }
    // The same deal replayed over and over still draws from a deck shuffled anew each time.
    for (int again = 0; again < 5; ++again) {
        replaying.Replay(originals[0]);
        ASSERT_TRUE(replaying.Draw());
        draws.insert(replaying.LastRecord().final);
    }
    EXPECT_GE(draws.size(), originals.size() + 4);
}

TEST(TrainerReplay, ADealThatIsNotFiveDifferentCardsIsRefusedAndChangesNothing)
{
    Session session(8, Beginner(), odds::Tier::Beginner);
    const odds::FiveCards before = session.Dealt();
    const std::int64_t deal = session.DealNumber();
    trainer::HandRecord hand;
    const std::pair<const char*, odds::FiveCards> refused[] = {
        {"a card twice", {0, 1, 2, 3, 3}},
        {"no card", {0, 1, 2, 3, 52}},
        {"a negative card", {-1, 1, 2, 3, 4}},
    };
    for (const auto& [what, cards] : refused) {
        hand.dealt = cards;
        EXPECT_THROW(session.Replay(hand), std::invalid_argument) << what;
        EXPECT_EQ(session.Dealt(), before) << what;
        EXPECT_EQ(session.DealNumber(), deal) << what;
        EXPECT_FALSE(session.Replaying()) << what;
    }
}

// What the review shows of a recorded hand is the feedback its draw showed, in every mode (a
// lesson draws another hold than the first it graded).
TEST(TrainerReplay, TheOutcomeOfARecordIsTheOutcomeOfItsDraw)
{
    for (Mode mode : {Mode::Practice, Mode::Lesson, Mode::Free}) {
        Session session(61, Beginner(), odds::Tier::Beginner, mode);
        for (int hand = 0; hand < 12; ++hand) {
            const trainer::TierChart& chart = Charts()[static_cast<std::size_t>(hand % 3)];
            session.SetChart(chart.chart, chart.tier);
            session.SetHeld(static_cast<unsigned>(hand * 13) & 31u);
            if (!session.Draw()) {
                session.SetHeld(session.Ranking().front().hold);
                ASSERT_TRUE(session.Draw());
            }
            const trainer::Outcome& shown = session.LastOutcome();
            const trainer::Outcome again = trainer::OutcomeOf(session.LastRecord(), chart.chart);
            EXPECT_EQ(again.dealt, shown.dealt);
            EXPECT_EQ(again.final, shown.final);
            EXPECT_EQ(again.hold, shown.hold);
            EXPECT_EQ(again.grade.hold, shown.grade.hold);
            EXPECT_EQ(again.grade.best, shown.grade.best);
            EXPECT_EQ(again.grade.place, shown.grade.place);
            EXPECT_EQ(again.grade.right, shown.grade.right);
            EXPECT_EQ(again.grade.ev, shown.grade.ev);
            EXPECT_EQ(again.grade.bestEv, shown.grade.bestEv);
            EXPECT_EQ(again.chart.rule, shown.chart.rule);
            EXPECT_EQ(again.chart.hold, shown.chart.hold);
            EXPECT_EQ(again.followedChart, shown.followedChart);
            EXPECT_EQ(again.code, shown.code);
            EXPECT_EQ(again.payout, shown.payout);
            session.Deal();
        }
    }
}

// Another game: a preset of each family with wild cards or kickers, and a chart of one line (the
// chart's lines are not what these tests are about).
struct OtherGame {
    trainer::GamePointer game;
    odds::Chart chart;
};

OtherGame Preset(std::string_view name)
{
    auto game = std::make_shared<const odds::Game>(odds::PresetDefinition(name));
    odds::Chart chart = odds::ParseChart("discard everything\n", "test.chart", odds::ChartGame::Of(*game), std::nullopt);
    return {std::move(game), std::move(chart)};
}

// This table's pay table given as a game of data is dealt from a deck of its own, not the table's:
// the same seed deals and pays exactly what the table does, so the deck is shuffled the table's way.
TEST(TrainerGames, ThisTableAsAGameDealsAndPaysAsTheTable)
{
    const OtherGame asData{std::make_shared<const odds::Game>(odds::PayRules{}), Beginner()};
    for (const std::uint32_t seed : {0u, 5u, 4'294'967'295u}) {
        SCOPED_TRACE(seed);
        Session table(seed, Beginner(), odds::Tier::Beginner);
        Session game(seed, asData.chart, odds::Tier::Beginner, Mode::Practice, asData.game);
        for (int hand = 0; hand < 200; ++hand) {
            ASSERT_EQ(game.Dealt(), table.Dealt()) << "deal " << hand + 1;
            const unsigned hold = static_cast<unsigned>(hand * 11) & 31u;
            table.SetHeld(hold);
            game.SetHeld(hold);
            ASSERT_TRUE(table.Draw());
            ASSERT_TRUE(game.Draw());
            ASSERT_EQ(game.LastOutcome().final, table.LastOutcome().final);
            ASSERT_EQ(game.LastOutcome().payout, table.LastOutcome().payout);
            ASSERT_EQ(game.LastOutcome().line, table.LastOutcome().line);
            // The replay of a deal and the deal after it too.
            if (hand % 7 == 3) {
                table.Replay(table.LastRecord());
                game.Replay(game.LastRecord());
                ASSERT_EQ(game.Dealt(), table.Dealt());
                ASSERT_TRUE(table.Draw());
                ASSERT_TRUE(game.Draw());
                ASSERT_EQ(game.LastOutcome().final, table.LastOutcome().final);
            }
            table.Deal();
            game.Deal();
        }
    }
}

// Each family is dealt from its own deck (the joker in joker poker), graded against all 32 holds
// by the game's judge, paid by it, and recorded under the game's name.
TEST(TrainerGames, EachGameIsDealtFromItsDeckAndGradedByItsJudge)
{
    const std::pair<std::string_view, int> presets[] = {
        {"deuces-wild-full-pay", 52}, {"joker-poker-kings", 53}, {"double-double-bonus-9/6", 52}};
    for (const auto& [name, deckSize] : presets) {
        SCOPED_TRACE(name);
        const OtherGame other = Preset(name);
        Session session(77, other.chart, odds::Tier::Beginner, Mode::Practice, other.game);
        EXPECT_EQ(session.GameName(), std::string(name));
        std::set<odds::Card> seen;
        for (int hand = 0; hand < 120; ++hand) {
            const odds::FiveCards dealt = session.Dealt();
            seen.insert(dealt.begin(), dealt.end());
            EXPECT_EQ(std::set<odds::Card>(dealt.begin(), dealt.end()).size(), 5u);
            const auto ranking = odds::AnalyseHand(dealt, *other.game);
            for (std::size_t place = 0; place < ranking.size(); ++place) {
                ASSERT_EQ(session.Ranking()[place].hold, ranking[place].hold);
                ASSERT_EQ(session.Ranking()[place].total, ranking[place].total);
            }
            const unsigned hold = hand % 2 ? ranking.front().hold : static_cast<unsigned>(hand * 3) & 31u;
            session.SetHeld(hold);
            ASSERT_TRUE(session.Draw());
            const trainer::Outcome& outcome = session.LastOutcome();
            for (std::size_t position = 0; position < 5; ++position)
                if (hold >> position & 1u) {
                    EXPECT_EQ(outcome.final[position], dealt[position]);
                }
            EXPECT_EQ(std::set<odds::Card>(outcome.final.begin(), outcome.final.end()).size(), 5u);
            EXPECT_EQ(outcome.line, other.game->JudgeCards(outcome.final));
            EXPECT_EQ(outcome.payout, other.game->Pay(outcome.line));
            const trainer::HandRecord& record = session.LastRecord();
            EXPECT_EQ(record.game, std::string(name));
            EXPECT_EQ(record.hold, hold);
            const trainer::Outcome again = trainer::OutcomeOf(record, other.chart, other.game);
            EXPECT_EQ(again.grade.place, outcome.grade.place);
            EXPECT_EQ(again.line, outcome.line);
            session.Deal();
        }
        EXPECT_EQ(seen.count(odds::Joker), deckSize == 53 ? 1u : 0u) << "the joker in 120 deals of a 53-card deck";
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [&](odds::Card card) { return other.game->InDeck(card); }));
    }
}

// Choosing a game starts its deals from the seed, as a session of that game would; the joker
// can be replayed in a game with one and is refused in this table.
TEST(TrainerGames, ChoosingAGameDealsItFromTheSeed)
{
    const OtherGame joker = Preset("joker-poker-kings");
    Session fresh(31, joker.chart, odds::Tier::Beginner, Mode::Practice, joker.game);
    Session switched(31, Beginner(), odds::Tier::Beginner);
    switched.Deal();
    switched.SetGame(joker.game, joker.chart, odds::Tier::Beginner);
    EXPECT_EQ(switched.DealNumber(), 1);
    EXPECT_EQ(switched.Dealt(), fresh.Dealt());
    trainer::HandRecord withJoker;
    withJoker.dealt = {odds::Joker, 0, 13, 26, 39};
    switched.Replay(withJoker);
    EXPECT_EQ(switched.Dealt(), withJoker.dealt);
    switched.SetGame(nullptr, Beginner(), odds::Tier::Beginner);
    EXPECT_EQ(switched.GameName(), trainer::ThisTableName());
    EXPECT_EQ(switched.Dealt(), Session(31, Beginner(), odds::Tier::Beginner).Dealt());
    EXPECT_THROW(switched.Replay(withJoker), std::invalid_argument);
}

// The session counts each game apart: switching games shows the game's own hands, and coming back
// finds this table's as they were, its lines under the tier's name in either game.
TEST(TrainerGames, TheSessionCountsEachGameApart)
{
    const OtherGame deuces = Preset("deuces-wild-full-pay");
    Session session(41, Beginner(), odds::Tier::Beginner);
    const auto play = [&](int hands) {
        trainer::Statistics expected;
        for (int hand = 0; hand < hands; ++hand) {
            session.SetHeld(static_cast<unsigned>(hand) & 31u);
            EXPECT_TRUE(session.Draw());
            expected.RecordInGame(session.LastRecord());
            session.Deal();
        }
        return expected;
    };
    const trainer::Statistics table = play(3);
    EXPECT_EQ(session.SessionStatistics(), table);
    session.SetGame(deuces.game, deuces.chart, odds::Tier::Beginner);
    EXPECT_EQ(session.SessionStatistics(), trainer::Statistics{});
    const trainer::Statistics wild = play(4);
    EXPECT_EQ(session.SessionStatistics(), wild);
    EXPECT_EQ(session.SessionStatistics().lines.count("beginner"), 1u);
    session.SetGame(nullptr, Beginner(), odds::Tier::Beginner);
    EXPECT_EQ(session.SessionStatistics(), table);
    session.ClearStatistics();
    session.SetGame(deuces.game, deuces.chart, odds::Tier::Beginner);
    EXPECT_EQ(session.SessionStatistics(), trainer::Statistics{});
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

// Each embedded chart carries its own figures: evaluated exactly here, its return and its per-line
// counts are those of its JSON (a chart paired with another tier's figures fails).
TEST(TrainerCharts, EachEmbeddedChartCarriesItsOwnFigures)
{
    ASSERT_EQ(Charts().size(), 3u);
    for (const trainer::TierChart& chart : Charts()) {
        SCOPED_TRACE(chart.name.toStdString());
        EXPECT_EQ(chart.name.toStdString(), odds::TierName(chart.tier));
        const odds::ChartFigures figures = odds::EvaluateChart(chart.chart, odds::PayRules{}, 2);
        EXPECT_NEAR(chart.figures.ret, figures.Return(), 1e-8);
        EXPECT_NEAR(chart.figures.optimalReturn, figures.OptimalReturn(), 1e-8);
        EXPECT_NEAR(chart.figures.loss, figures.Loss(), 1e-8);
        ASSERT_EQ(chart.figures.lines.size(), static_cast<qsizetype>(chart.chart.RuleCount()));
        for (int rule = 0; rule < chart.chart.RuleCount(); ++rule) {
            const trainer::LineFigures& line = chart.figures.lines[rule];
            EXPECT_EQ(line.rule.toStdString(), chart.chart.RuleText(rule));
            EXPECT_EQ(line.decides, figures.lines[static_cast<std::size_t>(rule)].decides) << "line " << rule + 1;
            EXPECT_EQ(line.mistakes, figures.lines[static_cast<std::size_t>(rule)].mistakes) << "line " << rule + 1;
        }
    }
}

TEST(TrainerCharts, SummaryRefusesMissingOrNonNumericFields)
{
    EXPECT_TRUE(trainer::ParseChartSummary(R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[]})"));
    const std::pair<const char*, QByteArray> refused[] = {
        {"return as text", R"({"return":"1.5","optimal_return":3.6,"loss":2.1,"lines":[]})"},
        {"no return", R"({"optimal_return":3.6,"loss":2.1,"lines":[]})"},
        {"no optimal return", R"({"return":1.5,"loss":2.1,"lines":[]})"},
        {"no loss", R"({"return":1.5,"optimal_return":3.6,"lines":[]})"},
        {"lines not a list", R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":{}})"},
        {"a line without rule or cost", R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[{"line":1}]})"},
        {"a line without its number",
         R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[{"rule":"x","cost":0}]})"},
        {"a cost as text",
         R"({"return":1.5,"optimal_return":3.6,"loss":2.1,"lines":[{"line":1,"rule":"x","cost":"0"}]})"},
        {"not an object", "[1]"},
        {"not json", "not json"},
    };
    for (const auto& [what, json] : refused)
        EXPECT_FALSE(trainer::ParseChartSummary(json)) << what;
}

}  // namespace
