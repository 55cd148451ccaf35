/*
 * Keeps running totals of graded hands. Record and RecordInGame share one count and differ only in
 * the key their chart lines go under; Add merges two totals kept the same way.
 */
#include "Statistics.h"

#include "Combinatorics.h"
#include "HandRecord.h"

namespace trainer {

double Statistics::Given() const noexcept
{
    return static_cast<double>(givenScaled) / static_cast<double>(LossScale);
}

namespace {

void Count(Statistics& statistics, const HandRecord& hand, const std::string& linesKey)
{
    ++statistics.hands;
    statistics.paid += hand.payout;
    // The hand and its payout are already counted here; leaving now keeps a hinted hand out of the
    // mistakes, the loss and the lines.
    if (hand.hinted) {
        ++statistics.hinted;
        return;
    }
    statistics.mistakes += hand.Mistake() ? 1 : 0;
    statistics.givenScaled += hand.LossScaled();
    LineCount& line = statistics.lines[linesKey][hand.rule];
    ++line.decided;
    line.missed += hand.Mistake() ? 1 : 0;
}

}  // namespace

void Statistics::Record(const HandRecord& hand)
{
    Count(*this, hand, LinesKey(hand));
}

void Statistics::RecordInGame(const HandRecord& hand)
{
    Count(*this, hand, std::string(odds::TierName(hand.tier)));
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
            // A line known only to the other side is created at zero first, so merging into empty
            // statistics works too.
            LineCount& line = lines[tier][rule];
            line.decided += count.decided;
            line.missed += count.missed;
        }
}

}  // namespace trainer
