#include "TablePlay.h"

#include "Cards.h"
#include "Game.h"
#include "GameDeck.h"
#include "GameOdds.h"
#include "QuietDisplay.h"
#include "StandardDeck.h"
#include "Table.h"

#include <algorithm>
#include <cmath>

namespace odds {

namespace {

// The return and its standard error from the payouts' sum and sum of squares.
void Finish(PlayResult& result, std::int64_t hands, double sumSquares)
{
    result.hands = hands;
    result.staked = hands;
    if (hands > 0) {
        const double n = static_cast<double>(hands);
        const double mean = static_cast<double>(result.paid) / n;
        result.ret = mean;
        const double variance = hands > 1 ? std::max(0.0, (sumSquares - n * mean * mean) / (n - 1)) : 0.0;
        result.standardError = std::sqrt(variance / n);
    }
}

}  // namespace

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
    Finish(result, hands, sumSquares);
    return result;
}

PlayResult PlayGame(const Game& game, std::int64_t hands, std::uint32_t seed, const std::vector<std::uint8_t>& strategy,
                    const std::function<void(std::int64_t)>& progress)
{
    GameDeck deck(game, seed);
    PlayResult result;
    double sumSquares = 0;
    for (std::int64_t hand = 0; hand < hands; ++hand) {
        deck.Shuffle();
        const FiveCards cards = deck.Draw(StrategyHold(strategy, deck.Dealt()));
        const std::int64_t payout = game.Pay(game.JudgeCards(cards));
        result.paid += payout;
        sumSquares += static_cast<double>(payout) * static_cast<double>(payout);
        if (progress && (hand & 0xFFFFF) == 0)
            progress(hand);
    }
    Finish(result, hands, sumSquares);
    return result;
}

}  // namespace odds
