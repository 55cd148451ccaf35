/*
 * Feeds each hand of one game into three running views: sessions split by time gaps, fixed blocks,
 * and a tally per chart line with a window of its latest results. Add updates them all from the
 * same record, so hands must come in the order played; Lines counts the windows up when asked.
 */
#include "Progress.h"

namespace trainer {

double LineProgress::Trend() const noexcept
{
    const int before = hands - recentHands;
    if (before <= 0 || recentHands == 0)
        return 0.0;
    // With 50 hands and 10 missed, of which the last 20 hold 2, this is 2/20 - 8/30, about -0.17:
    // better than before.
    return RecentMissRate() - static_cast<double>(missed - recentMissed) / before;
}

void Progress::Count(ProgressPoint& point, const HandRecord& hand)
{
    if (point.hands == 0)
        point.firstTimeMs = hand.timeMs;
    ++point.hands;
    if (hand.Mistake()) {
        ++point.mistakes;
        // Both totals are over the same divisor, so their difference divided by it is the payout
        // lost on this hand.
        point.givenUp += static_cast<double>(hand.bestExpected - hand.expected) / static_cast<double>(hand.divisor);
    }
}

void Progress::Add(const HandRecord& hand)
{
    // A hinted hand is not the player's own decision: like the statistics, progress leaves it out.
    if (hand.hinted || hand.game != game_)
        return;
    const bool replay = hand.mode == Mode::Replay;
    const auto found = runs_.find(hand.run);
    // A known run goes on in its own session even if another run's hands came between. The seed
    // splits only run 0, where no run number tells the sessions apart.
    if (found == runs_.end() || hand.timeMs - found->second.lastTimeMs > SessionGapMs ||
        (hand.run == 0 && !replay && hand.seed != found->second.seed)) {
        sessions_.emplace_back();
        runs_[hand.run] = {sessions_.size() - 1, hand.timeMs, hand.seed};
    }
    RunStretch& run = runs_[hand.run];
    run.lastTimeMs = hand.timeMs;
    if (!replay)
        run.seed = hand.seed;
    Count(sessions_[run.session], hand);
    if (blocks_.empty() || blocks_.back().hands == BlockHands)
        blocks_.emplace_back();
    Count(blocks_.back(), hand);

    LineHands& line = lines_[{std::string(odds::TierName(hand.tier)), hand.rule}];
    ++line.hands;
    line.missed += hand.Mistake() ? 1 : 0;
    line.lastMissed.push_back(hand.Mistake());
    if (line.lastMissed.size() > static_cast<std::size_t>(RecentHands))
        line.lastMissed.erase(line.lastMissed.begin());
}

std::vector<LineProgress> Progress::Lines() const
{
    std::vector<LineProgress> lines;
    for (const auto& [key, seen] : lines_) {
        LineProgress line;
        line.tier = key.first;
        line.rule = key.second;
        line.hands = seen.hands;
        line.missed = seen.missed;
        line.recentHands = static_cast<int>(seen.lastMissed.size());
        for (const bool missed : seen.lastMissed)
            line.recentMissed += missed ? 1 : 0;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace trainer
