#include "TablePlay.h"

#include "Cards.h"
#include "GameOdds.h"
#include "QuietDisplay.h"
#include "StandardDeck.h"
#include "Table.h"

#include <algorithm>
#include <cmath>

namespace odds {

PlayResult PlayTable(std::int64_t hands, std::uint32_t seed, const std::vector<std::uint8_t>& strategy,
                     const std::function<void(std::int64_t)>& progress)
{
    QuietDisplay display;
    TTable table(display);
    table.StartUpFromText(seed, StandardCardText());  // deals the first hand

    PlayResult result;
    double sumSquares = 0;
    for (std::int64_t hand = 0; hand < hands; ++hand) {
        if (hand > 0)
            table.MainButton();  // the next deal
        FiveCards dealt{};
        for (int position = 1; position <= 5; ++position)
            dealt[position - 1] = FromTableCard(*table.Cards[HandSlot(position)]);
        const unsigned hold = StrategyHold(strategy, dealt);
        const auto payout = static_cast<std::int64_t>(table.DrawHold(hold).payout);
        result.paid += payout;
        sumSquares += static_cast<double>(payout) * static_cast<double>(payout);
        if (progress && (hand & 0xFFFFF) == 0)
            progress(hand);
    }
    result.hands = hands;
    result.staked = hands;
    if (hands > 0) {
        const double n = static_cast<double>(hands);
        const double mean = static_cast<double>(result.paid) / n;
        result.ret = mean;
        const double variance = hands > 1 ? std::max(0.0, (sumSquares - n * mean * mean) / (n - 1)) : 0.0;
        result.standardError = std::sqrt(variance / n);
    }
    return result;
}

}  // namespace odds
