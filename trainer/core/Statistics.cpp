#include "Statistics.h"

#include "Combinatorics.h"
#include "HandRecord.h"

namespace trainer {

double Statistics::Given() const noexcept
{
    return static_cast<double>(givenScaled) / static_cast<double>(LossScale);
}

void Statistics::Record(const HandRecord& hand)
{
    ++hands;
    paid += hand.payout;
    if (hand.hinted) {
        ++hinted;
        return;
    }
    mistakes += hand.Mistake() ? 1 : 0;
    givenScaled += hand.LossScaled();
    LineCount& line = lines[LinesKey(hand)][hand.rule];
    ++line.decided;
    line.missed += hand.Mistake() ? 1 : 0;
}

void Statistics::Add(const Statistics& other)
{
    hands += other.hands;
    hinted += other.hinted;
    mistakes += other.mistakes;
    givenScaled += other.givenScaled;
    paid += other.paid;
    for (const auto& [tier, rules] : other.lines)
        for (const auto& [rule, count] : rules) {
            LineCount& line = lines[tier][rule];
            line.decided += count.decided;
            line.missed += count.missed;
        }
}

}  // namespace trainer
