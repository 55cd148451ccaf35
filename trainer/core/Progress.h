#pragma once
// The player's progress from the hand history: payout given up per hand and the mistake rate, by
// session and by each 100 hands, and each chart line's misses with their recent trend. Plain C++
// (no Qt), tested as logic.

#include "HandRecord.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace trainer {

struct ProgressPoint {
    std::int64_t firstTimeMs = 0;  // the first hand of the stretch
    int hands = 0;
    int mistakes = 0;
    double givenUp = 0;  // the payout the holds gave up against the best, summed
    double GivenUpPerHand() const noexcept { return hands ? givenUp / hands : 0.0; }
    double MistakeRate() const noexcept { return hands ? static_cast<double>(mistakes) / hands : 0.0; }
};

struct LineProgress {
    std::string tier;  // its name (odds::TierName): the lines are the game's own
    std::string rule;
    int hands = 0;
    int missed = 0;       // the mistakes (HandRecord::Mistake)
    int recentHands = 0;  // the latest RecentHands of them, or fewer
    int recentMissed = 0;
    double MissRate() const noexcept { return hands ? static_cast<double>(missed) / hands : 0.0; }
    double RecentMissRate() const noexcept
    {
        return recentHands ? static_cast<double>(recentMissed) / recentHands : 0.0;
    }
    // The recent miss rate against the rate before it: below 0 is better. 0 while there are no
    // hands before the recent ones.
    double Trend() const noexcept;
};

class Progress {
public:
    // A session is one run of the trainer (HandRecord::run), ended early when no hand was drawn
    // for this long; two trainers at once make two sessions side by side. Hands from before runs
    // were recorded (run 0) end a session where the seed changes, a replay apart (it carries the
    // seed of the hand it repeats).
    static constexpr std::int64_t SessionGapMs = 30 * 60 * 1000;
    static constexpr int BlockHands = 100;
    static constexpr int RecentHands = 20;

    // The progress in one game: another game's hands are no part of it.
    explicit Progress(std::string game = ThisTableName()) : game_(std::move(game)) {}

    // Free play is counted like the rest: its holds are graded too. Hinted hands are left out, and
    // the hands of other games.
    void Add(const HandRecord& hand);
    const std::string& Game() const noexcept { return game_; }

    const std::vector<ProgressPoint>& Sessions() const noexcept { return sessions_; }
    // Each 100 hands in the order played; the last block may hold fewer.
    const std::vector<ProgressPoint>& Blocks() const noexcept { return blocks_; }
    // Every line played, by tier and then by rule text.
    std::vector<LineProgress> Lines() const;

private:
    struct LineHands {
        int hands = 0;
        int missed = 0;
        std::vector<bool> lastMissed;  // the latest RecentHands, oldest first
    };
    static void Count(ProgressPoint& point, const HandRecord& hand);

    std::string game_;
    std::vector<ProgressPoint> sessions_;
    std::vector<ProgressPoint> blocks_;
    struct RunStretch {
        std::size_t session = 0;  // in sessions_
        std::int64_t lastTimeMs = 0;
        std::uint32_t seed = 0;  // of its last hand that was no replay
    };
    std::map<std::int64_t, RunStretch> runs_;
    std::map<std::pair<std::string, std::string>, LineHands> lines_;
};

}  // namespace trainer
