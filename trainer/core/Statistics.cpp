#include "Statistics.h"

#include "Combinatorics.h"
#include "HandRecord.h"

namespace trainer {

void Statistics::SetGivenScaled(std::int64_t scaled)
{
    givenScaled = scaled;
    given = static_cast<double>(scaled) / static_cast<double>(odds::EvScale);
}

void Statistics::Record(const HandRecord& hand)
{
    ++hands;
    ++staked;
    paid += hand.payout;
    if (hand.hinted) {
        ++hinted;
        return;
    }
    mistakes += hand.Mistake() ? 1 : 0;
    SetGivenScaled(givenScaled + hand.LossScaled());
    LineCount& line = lines[std::string(odds::TierName(hand.tier))][hand.rule];
    ++line.decided;
    line.missed += hand.Mistake() ? 1 : 0;
}

void Statistics::Add(const Statistics& other)
{
    hands += other.hands;
    hinted += other.hinted;
    mistakes += other.mistakes;
    SetGivenScaled(givenScaled + other.givenScaled);
    staked += other.staked;
    paid += other.paid;
    for (const auto& [tier, rules] : other.lines)
        for (const auto& [rule, count] : rules) {
            LineCount& line = lines[tier][rule];
            line.decided += count.decided;
            line.missed += count.missed;
        }
}

}  // namespace trainer
