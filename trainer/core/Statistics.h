#pragma once
// What the trainer counts, for the session and for all time: hands, mistakes, expected payout
// given up, points staked and paid, and per chart line how often it decided and was missed.

#include <cstdint>
#include <map>
#include <string>

namespace trainer {

struct HandRecord;

struct LineCount {
    std::int64_t decided = 0;
    std::int64_t missed = 0;  // of them, the mistakes (HandRecord::Mistake)
    bool operator==(const LineCount&) const = default;
};

// A hinted hand (the chart line shown before the draw) counts apart: it is a hand played, staked
// and paid, but neither a mistake nor a line's decision, so a hint never flatters or spoils the
// player's own record. The mistakes, the payout given up and the lines count unhinted hands only.
struct Statistics {
    std::int64_t hands = 0;   // every hand, hinted or not
    std::int64_t hinted = 0;  // of them, the hinted
    std::int64_t mistakes = 0;
    // The expected payout given up, summed exactly in units of 1 / LossScale.
    std::int64_t givenScaled = 0;
    // One point is staked on each hand: the points staked are the hands.
    std::int64_t paid = 0;
    // tier name -> rule text -> counts. Keyed by text, not index, so a chart that gains a line in
    // a later version keeps the counts of the lines it still has.
    std::map<std::string, std::map<std::string, LineCount>> lines;

    // Counts the hand with the history's others, its lines under LinesKey (each game's apart).
    void Record(const HandRecord& hand);
    // Counts the hand as one game's statistics count it: its lines under their tier's name, the
    // way this table's always were, so a view of one game reads every game's alike.
    void RecordInGame(const HandRecord& hand);
    void Add(const Statistics& other);
    std::int64_t Unhinted() const noexcept { return hands - hinted; }
    // The payout given up, as a number to show.
    double Given() const noexcept;
    // Per unhinted hand.
    double GivenPerHand() const noexcept { return Unhinted() ? Given() / static_cast<double>(Unhinted()) : 0; }
    // Per point staked.
    double RealisedReturn() const noexcept
    {
        return hands ? static_cast<double>(paid) / static_cast<double>(hands) : 0;
    }
    bool operator==(const Statistics&) const = default;
};

}  // namespace trainer
