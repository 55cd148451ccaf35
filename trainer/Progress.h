#pragma once
// The player's progress from the hand history: payout given up per hand and the mistake rate, by
// session and by each 100 hands, and each chart line's misses with their recent trend. Plain C++
// (no Qt), tested as logic.

#include "HandRecord.h"

#include <cstdint>
#include <map>
#include <string>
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
    std::string tier;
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
    // A session ends where the seed changes (each start of the trainer seeds anew) or when no hand
    // was drawn for this long.
    static constexpr std::int64_t SessionGapMs = 30 * 60 * 1000;
    static constexpr int BlockHands = 100;
    static constexpr int RecentHands = 20;

    // Free play is counted like the rest: its holds are graded too. Hinted hands are left out.
    void Add(const HandRecord& hand);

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

    std::vector<ProgressPoint> sessions_;
    std::vector<ProgressPoint> blocks_;
    std::uint32_t lastSeed_ = 0;
    std::int64_t lastTimeMs_ = 0;
    std::map<std::pair<std::string, std::string>, LineHands> lines_;
};

}  // namespace trainer
