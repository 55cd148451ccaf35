#include "Statistics.h"

namespace trainer {

void Statistics::Record(bool mistake, double loss, std::int64_t payout, const std::string& tier,
                        const std::string& rule, bool missedRule)
{
    ++hands;
    mistakes += mistake ? 1 : 0;
    given += loss;
    ++staked;
    paid += payout;
    LineCount& line = lines[tier][rule];
    ++line.decided;
    line.missed += missedRule ? 1 : 0;
}

}  // namespace trainer
