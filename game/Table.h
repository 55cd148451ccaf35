#pragma once
// The table: deck, hand, score, payout table and the round flag, with the operations that deal,
// judge, toggle the marks and work the main button. It shows itself only through TableDisplay.

#include "Card.h"
#include "Hand.h"
#include "Random.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class TableDisplay;

// Cards holds the deck, then the hand slots.
constexpr int CardCount = DeckSize + HandSize;
constexpr int FirstHandSlot = DeckSize;
// Hand position 1 to 5, left to right (Image1..Image5, HC1..HC5), is the hand slot
// Cards[HandSlot(position)].
constexpr int HandSlot(int position) noexcept
{
    return FirstHandSlot + position - 1;
}

class TTable {
public:
    explicit TTable(TableDisplay& display);
    // Cards points into this table's own records, so a copy would share them.
    TTable(const TTable&) = delete;
    TTable& operator=(const TTable&) = delete;

    // The start-up sequence: read the card file, set and show score and payouts, seed the random
    // source, create the hand slots and deal the first hand.
    void StartUp(std::uint32_t seed, const std::string& cardFile = "Card.dat");
    // The same from the card file's text in memory, with the same checks and messages; fileName
    // only names it in those messages.
    void StartUpFromText(std::uint32_t seed, std::string_view cardText, std::string_view fileName = "Card.dat");

    // Stakes one point, shuffles, deals five cards and shows them with every mark on "HOLD".
    void DealCards();
    // Sorts the hand slots, pays and shows the hand; returns its code.
    HandCode JudgeHand();
    // HC<n>Click, n = 1..5.
    void ToggleMark(int position);
    // Image6Click: in the marking state draws and judges, in the drawn state deals anew.
    // A draw that needs more cards than the deck has left throws an Exception and changes nothing.
    void MainButton();

    // Brings every mark through the mark toggle to HOLD where `hold` keeps the position (bit
    // position - 1) and to CHANGE elsewhere.
    void SetMarks(unsigned hold);
    struct DrawReport {
        std::array<TCard, HandSize> hand{};  // the hand after the draw, in position order
        HandCode code = HandCode::NoHand;
        std::int32_t payout = 0;  // what the judging added to the score
    };
    // A hold played as a player plays it: SetMarks, then the main button draws and judges.
    // Throws std::logic_error in the drawn state (the button would deal), and what MainButton throws.
    DrawReport DrawHold(unsigned hold);

    // What the payout field of a hand code holds (0 for code 0; the fields: PayTable.h).
    // Throws std::out_of_range for a value outside 0 to 9.
    std::int32_t Payout(HandCode code) const;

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
    // 0..51 the deck: each points to one of the 52 records read from the card file, and shuffling
    // exchanges these pointers only. 52..56 the hand slots: each points to a record of its own,
    // never into the deck; the deal and the draw copy whole deck records into them, and the
    // judging reorders these five pointers when it sorts the hand.
    std::array<TCard*, CardCount> Cards{};
    TRandom Random;

private:
    // The start-up once the deck's records are read.
    void Open(std::uint32_t seed);
    std::span<TCard* const, DeckSize> Deck();
    void Draw();
    void ShowScore();

    TableDisplay& display_;
    std::array<TCard, CardCount> records_{};
    // The hand slots in position order as the last draw filled them, before the judging sorted them.
    std::array<const TCard*, HandSize> drawnInOrder_{};
    HandCode lastCode_ = HandCode::NoHand;
};
