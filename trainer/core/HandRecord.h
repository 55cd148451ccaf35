#pragma once
// One played hand as the history keeps it: enough to deal it again (seed and deal number), to
// grade it again (the exact expected payouts) and to count it in the statistics.

#include "Cards.h"
#include "Chart.h"
#include "Combinatorics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trainer {

// Practice: full feedback after every draw. Lesson: a wrong hold does not draw; each retry shows
// more help. Free: no feedback, statistics only. Drill: hands of the chart lines the player
// misses, with the feedback of practice. Replay: no mode to play in, but what a hand dealt again
// from the history is recorded as (it is played in the mode chosen). The modes to play in come
// first, in the order of the Mode menu.
enum class Mode { Practice, Lesson, Free, Drill, Replay };

// "practice", "lesson", "free", "drill", "replay": the history's and the export's names.
std::string_view ModeName(Mode mode) noexcept;
std::optional<Mode> ParseMode(std::string_view name) noexcept;

// Five cards as the history and its export write them: the odds command's names, space-separated,
// in dealt order. ParseCardsText reads them back; nullopt unless the text names five cards.
std::string CardsText(const odds::FiveCards& cards);
std::optional<odds::FiveCards> ParseCardsText(std::string_view text);

// This table's name as the presets and --game give it ("tarvello"): the game of every hand
// recorded before hands named their game.
const std::string& ThisTableName();

// The least common multiple of every draw count of a 52-card deck (47 unseen) and of a 53-card
// one (48 unseen): what a hold gives up, in units of 1 / LossScale, is an exact integer in any
// game, so the statistics sum it exactly across games.
inline constexpr std::int64_t LossScale = 368'145'360;
static_assert(LossScale % odds::EvScale == 0 && LossScale % 1'712'304 == 0 && LossScale % 194'580 == 0 &&
              LossScale % 17'296 == 0 && LossScale % 1'128 == 0 && LossScale % 48 == 0);

// A mistake: a hold whose exact value is below the best's. The one definition the statistics, the
// review, the drills, the progress and the chart's counts go by, whether the hold kept to the chart
// or not; written over any value so that the history says it in SQL from this same expression.
template <class Value>
auto BelowBest(const Value& expected, const Value& bestExpected)
{
    return expected < bestExpected;
}

struct HandRecord {
    std::int64_t timeMs = 0;  // when it was drawn, UTC milliseconds since 1970
    Mode mode = Mode::Practice;
    odds::Tier tier = odds::Tier::Beginner;
    std::uint32_t seed = 0;
    std::int64_t deal = 1;  // the seed's first deal is 1
    odds::FiveCards dealt{};
    // Holds as bit masks, bit n - 1 for position n. `hold` is the first hold tried, the one graded
    // and counted; `drawnHold` is what was drawn to (a lesson draws only a right hold).
    unsigned hold = 0;
    unsigned bestHold = 0;
    unsigned drawnHold = 0;
    // Exact expected payouts: expected / divisor and bestExpected / divisor, the divisor being the
    // least common multiple of the two holds' draw counts (a divisor of LossScale).
    std::int64_t expected = 0;
    std::int64_t bestExpected = 0;
    std::int64_t divisor = 1;
    int line = 1;           // the deciding chart line, from 1
    std::string rule;       // its text: the per-line statistics are keyed by it
    // The hold is worth exactly as much as the chart's: what the feedback says of the chart, never
    // what makes a miss (a hold better than the chart's is no mistake).
    bool followed = false;
    odds::FiveCards final{};
    std::int32_t payout = 0;
    bool hinted = false;
    std::int64_t decideMs = 0;  // from the deal shown to the first draw key
    // The run of the trainer it was played in (Session::Run): a replay carries the seed of the hand
    // it repeats, so only this tells the runs apart. 0 for hands from before runs were recorded.
    std::int64_t run = 0;
    // The game it was dealt in, by its definition's name ("deuces-wild-full-pay", or the name a
    // player's own file gives).
    std::string game = ThisTableName();

    bool Mistake() const noexcept { return BelowBest(expected, bestExpected); }
    // The expected payout given up, in units of 1 / LossScale (an exact integer for any hold).
    std::int64_t LossScaled() const noexcept;
    bool operator==(const HandRecord&) const = default;
};

// What the per-line statistics of a hand are kept under: its tier's name for this table
// ("beginner"), the game's name and the tier's for another ("deuces-wild-full-pay/beginner"), so
// that the lines of different games' charts (each has its "discard everything") count apart.
std::string LinesKey(const HandRecord& hand);
// The tier's name when the per-line statistics kept under `key` are the game's: the one way the
// store and the views tell one game's lines from another's. nullopt for another game's key.
std::optional<std::string> TierOfLinesKey(std::string_view key, const std::string& game);

}  // namespace trainer
