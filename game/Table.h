#pragma once
// The table: deck, hand, score, payout table and the round flag, with the operations that deal,
// judge, toggle the marks and work the main button. It shows itself only through TableDisplay.

#include "Card.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TableDisplay;

class TTable {
public:
    explicit TTable(TableDisplay& display);
    // Cards points into this table's own records, so a copy would share them.
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // The start-up sequence: read the card file, set and show score and payouts, seed the random
    // source, create the hand slots and deal the first hand.
    void StartUp(std::uint32_t seed, const std::string& cardFile = "Card.dat");

    // Stakes one point, shuffles, deals five cards and shows them with every mark on "HOLD".
    void DealCards();
    // Sorts the hand slots, pays and shows the hand; returns its code (see Hand.h).
    int JudgeHand();
    // HC<n>Click, n = 1..5.
    void ToggleMark(int position);
    // Image6Click: in the marking state draws and judges, in the drawn state deals anew.
    // A draw that needs more cards than the deck has left throws an Exception and changes nothing.
    void MainButton();

    // The payout field for a hand code (0 for code 0).
    std::int32_t Payout(int code) const;

    std::int32_t NextCard = 0;
    std::int32_t Score = 0;
    std::int32_t PayRoyalFlush = 0;
    std::int32_t PayStraightFlush = 0;
    std::int32_t PayFourCard = 0;
    std::int32_t PayFullHouse = 0;
    std::int32_t PayFlush = 0;
    std::int32_t PayStraight = 0;
    std::int32_t PayThreeCard = 0;
    std::int32_t PayTwoPair = 0;
    std::int32_t PayOnePair = 0;
    std::int32_t RoundOver = 0;
    std::array<TCard*, 57> Cards{};  // 0..51 the deck, 52..56 the hand slots
    TRandom Random;

private:
    void Draw();
    void ShowScore();

    TableDisplay& display_;
    std::array<TCard, 57> records_{};
};
