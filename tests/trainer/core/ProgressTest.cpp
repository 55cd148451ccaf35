// Progress from a history written out by hand: sessions split where the seed changes or play
// paused, blocks of 100 hands, what was given up, and each line's recent trend.

#include "Progress.h"

#include <gtest/gtest.h>

namespace {

using trainer::HandRecord;
using trainer::Progress;

// A hand on rule `rule` of the beginner chart; a mistake gives up `loss` / 4 (divisor 4).
HandRecord Hand(std::uint32_t seed, std::int64_t minute, const char* rule, bool followed, int loss = 0)
{
    HandRecord hand;
    hand.seed = seed;
    hand.timeMs = minute * 60'000;
    hand.rule = rule;
    hand.followed = followed;
    hand.divisor = 4;
    hand.bestExpected = 40;
    hand.expected = 40 - loss;
    return hand;
}

TEST(Progress, SessionsBlocksAndWhatWasGivenUp)
{
    Progress progress;
    // Session 1: seed 1, three hands, one mistake giving up 2/4.
    progress.Add(Hand(1, 0, "pair", true));
    progress.Add(Hand(1, 1, "pair", false, 2));
    progress.Add(Hand(1, 2, "high pair", true));
    // A hinted hand is not the player's own decision and counts nowhere.
    HandRecord hinted = Hand(1, 2, "pair", false, 4);
    hinted.hinted = true;
    progress.Add(hinted);
    // Session 2: the same seed after a pause of 31 minutes, one hand giving up 1/4.
    progress.Add(Hand(1, 33, "pair", false, 1));
    // Session 3: a new seed at once (a new start of the trainer), two right hands.
    progress.Add(Hand(9, 34, "pair", true));
    progress.Add(Hand(9, 35, "pair", true));
    ASSERT_EQ(progress.Sessions().size(), 3u);
    EXPECT_EQ(progress.Sessions()[0].hands, 3);
    EXPECT_EQ(progress.Sessions()[0].mistakes, 1);
    EXPECT_DOUBLE_EQ(progress.Sessions()[0].GivenUpPerHand(), 0.5 / 3);
    EXPECT_DOUBLE_EQ(progress.Sessions()[1].MistakeRate(), 1.0);
    EXPECT_DOUBLE_EQ(progress.Sessions()[1].GivenUpPerHand(), 0.25);
    EXPECT_EQ(progress.Sessions()[2].firstTimeMs, 34 * 60'000);
    EXPECT_DOUBLE_EQ(progress.Sessions()[2].GivenUpPerHand(), 0.0);

    // Blocks of 100 hands, the last one partial.
    for (int k = 0; k < 200; ++k)
        progress.Add(Hand(9, 36, "pair", k % 4 != 0, k % 4 == 0 ? 4 : 0));
    ASSERT_EQ(progress.Blocks().size(), 3u);
    EXPECT_EQ(progress.Blocks()[0].hands, 100);
    EXPECT_EQ(progress.Blocks()[2].hands, 6);
    EXPECT_EQ(progress.Blocks()[1].mistakes, 25);
    EXPECT_DOUBLE_EQ(progress.Blocks()[1].GivenUpPerHand(), 0.25);
}

// A session is a run of the trainer: a replay carries the seed of the hand it repeats and stays in
// the run it was played in, two trainers at once make two sessions side by side, and a pause still
// ends one. Hands from before runs were recorded (run 0) go by the seed, replays apart.
TEST(Progress, ASessionIsARunOfTheTrainer)
{
    const auto hand = [](std::int64_t run, std::uint32_t seed, std::int64_t minute, bool replay = false, int loss = 0) {
        HandRecord record = Hand(seed, minute, "pair", loss == 0, loss);
        record.run = run;
        record.mode = replay ? trainer::Mode::Replay : trainer::Mode::Practice;
        return record;
    };
    Progress progress;
    progress.Add(hand(0, 3, 0));
    progress.Add(hand(0, 77, 1, true));
    progress.Add(hand(0, 3, 2));
    progress.Add(hand(0, 4, 3));  // the next start, before runs were recorded
    // Run 11 with two replays of other seeds; run 12 beside it, with the same seed as 11.
    const struct {
        std::int64_t run;
        std::uint32_t seed;
        bool replay;
        int loss;
    } interleaved[] = {{11, 5, false, 0}, {12, 5, false, 4}, {11, 3, true, 0}, {12, 5, false, 4},
                       {11, 5, false, 0}, {11, 9, true, 0},  {12, 5, false, 0}, {11, 5, false, 0}};
    for (std::size_t k = 0; k < std::size(interleaved); ++k)
        progress.Add(hand(interleaved[k].run, interleaved[k].seed, 10 + static_cast<std::int64_t>(k),
                          interleaved[k].replay, interleaved[k].loss));
    progress.Add(hand(11, 5, 60));  // after a pause of more than half an hour
    const std::vector<trainer::ProgressPoint>& sessions = progress.Sessions();
    ASSERT_EQ(sessions.size(), 5u);
    EXPECT_EQ(sessions[0].hands, 3);
    EXPECT_EQ(sessions[1].hands, 1);
    EXPECT_EQ(sessions[2].hands, 5);
    EXPECT_EQ(sessions[2].mistakes, 0);
    EXPECT_EQ(sessions[3].hands, 3);
    EXPECT_EQ(sessions[3].mistakes, 2);
    EXPECT_EQ(sessions[3].firstTimeMs, 11 * 60'000);
    EXPECT_EQ(sessions[4].firstTimeMs, 60 * 60'000);
}

TEST(Progress, ALineShowsItsRecentTrend)
{
    Progress progress;
    // "4 to a flush": missed the first 20 times, then right 20 times: better.
    for (int k = 0; k < 40; ++k)
        progress.Add(Hand(1, k, "4 to a flush", k >= 20, k < 20 ? 3 : 0));
    // "pair": right, then missed every time lately: worse. "high pair": too few to tell.
    for (int k = 0; k < 30; ++k)
        progress.Add(Hand(1, 40 + k, "pair", k < 10, k < 10 ? 0 : 1));
    progress.Add(Hand(1, 70, "high pair", false, 1));
    const std::vector<trainer::LineProgress> lines = progress.Lines();
    ASSERT_EQ(lines.size(), 3u);
    const auto line = [&](const std::string& rule) {
        for (const trainer::LineProgress& l : lines)
            if (l.rule == rule)
                return l;
        ADD_FAILURE() << rule;
        return trainer::LineProgress{};
    };
    EXPECT_EQ(line("4 to a flush").hands, 40);
    EXPECT_EQ(line("4 to a flush").missed, 20);
    EXPECT_EQ(line("4 to a flush").recentHands, Progress::RecentHands);
    EXPECT_EQ(line("4 to a flush").recentMissed, 0);
    EXPECT_DOUBLE_EQ(line("4 to a flush").Trend(), -1.0);
    EXPECT_DOUBLE_EQ(line("pair").Trend(), 1.0);
    EXPECT_DOUBLE_EQ(line("high pair").Trend(), 0.0);
    EXPECT_EQ(line("high pair").tier, "beginner");
}

// Progress is one game's: another game's hands count in none of its sessions, blocks or lines,
// and a game's lines are kept under their tier's name, as this table's are.
TEST(Progress, EachGameHasItsOwn)
{
    struct Case {
        const char* game;
        int hands;  // of the game, in the history below
    };
    const Case cases[] = {{"tarvello", 3}, {"deuces-wild-full-pay", 2}, {"joker-poker-kings", 0}};
    ASSERT_EQ(trainer::ThisTableName(), cases[0].game);
    std::vector<HandRecord> history;
    for (int minute = 0; minute < 5; ++minute) {
        HandRecord hand = Hand(1, minute, "discard everything", minute != 1, minute == 1 ? 2 : 0);
        hand.tier = odds::Tier::Expert;
        hand.game = minute % 2 ? "deuces-wild-full-pay" : "tarvello";
        history.push_back(hand);
    }
    for (const Case& game : cases) {
        Progress progress(game.game);
        for (const HandRecord& hand : history)
            progress.Add(hand);
        int hands = 0;
        for (const trainer::ProgressPoint& session : progress.Sessions())
            hands += session.hands;
        EXPECT_EQ(hands, game.hands) << game.game;
        const std::vector<trainer::LineProgress> lines = progress.Lines();
        ASSERT_EQ(lines.size(), game.hands ? 1u : 0u) << game.game;
        if (game.hands) {
            EXPECT_EQ(lines[0].tier, "expert") << game.game;
            EXPECT_EQ(lines[0].hands, game.hands) << game.game;
        }
    }
}

}  // namespace
