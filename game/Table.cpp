#include "Table.h"

#include "TableDisplay.h"
#include "Exception.h"
#include "Hand.h"
#include "PayTable.h"

#include <stdexcept>

namespace {

const std::string Hold = "HOLD";
const std::string Change = "CHANGE";
const std::string ScorePrefix = "スコア:";

void CheckPosition(int position)
{
    if (position < 1 || position > HandSize)
        throw std::out_of_range("hand position " + std::to_string(position) + " is not 1 to 5");
}

// The score has no bounds; past the 32-bit range it wraps instead of being undefined.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

TTable::TTable(TableDisplay& display) : display_(display)
{
}

std::span<TCard* const, DeckSize> TTable::Deck()
{
    for (int k = 0; k < DeckSize; ++k)
        Cards[k] = &records_[k];
    return std::span<TCard* const, DeckSize>(Cards.data(), DeckSize);
}

void TTable::StartUp(std::uint32_t seed, const std::string& cardFile)
{
    ReadCardFile(cardFile, Deck());
    Open(seed);
}

void TTable::StartUpFromText(std::uint32_t seed, std::string_view cardText, std::string_view fileName)
{
    ParseCardFile(cardText, fileName, Deck());
    Open(seed);
}

void TTable::Open(std::uint32_t seed)
{
    // The bare number first; the opening deal writes the full score text over it.
    Score = 100;
    display_.SetScoreText(std::to_string(Score));

    // Each payout, then its label, royal flush first.
    for (int row = 0; row < PayRowCount; ++row) {
        const PayingHand& hand = PayTable[row];
        this->*hand.Payout = hand.StartPayout;
        display_.SetPayoutText(row, std::to_string(this->*hand.Payout));
    }

    RoundOver = 0;
    Random.SeedRandom(seed);
    for (int k = FirstHandSlot; k < CardCount; ++k)
        Cards[k] = &records_[k];
    DealCards();
}

void TTable::ShowScore()
{
    display_.SetScoreText(ScorePrefix + std::to_string(Score));
}

void TTable::DealCards()
{
    Score = WrappingAdd(Score, -1);
    ShowScore();

    // 200 exchanges from whatever order the deck is in; an exchange of a card with itself counts.
    for (int exchange = 0; exchange < 200; ++exchange) {
        const int x = Random.DrawRandom() % DeckSize;
        const int y = Random.DrawRandom() % DeckSize;
        std::swap(Cards[x], Cards[y]);
    }

    for (int position = 1; position <= HandSize; ++position)
        *Cards[HandSlot(position)] = *Cards[position - 1];
    NextCard = HandSize;

    // One pass for each kind of item, in this order, and not one pass per position: a picture that
    // fails to load ends the deal there, and what stands afterwards is the pictures of the earlier
    // positions with every mark and the banner as they were. Merging these loops would change that.
    for (int position = 1; position <= HandSize; ++position)
        display_.LoadCardPicture(position, Cards[HandSlot(position)]->ImageFile);
    for (int position = 1; position <= HandSize; ++position)
        display_.SetMarkCaption(position, Hold);
    for (int position = 1; position <= HandSize; ++position)
        display_.SetMarkFontColor(position, clBlack);
    for (int position = 1; position <= HandSize; ++position)
        display_.SetMarkColor(position, clOlive);
    display_.SetResultVisible(false);
}

std::int32_t TTable::Payout(HandCode code) const
{
    return code == HandCode::NoHand ? 0 : this->*PayingHandOf(code).Payout;
}

HandCode TTable::JudgeHand()
{
    const std::span<TCard*, HandSize> hand(Cards.data() + FirstHandSlot, HandSize);
    SortHand(hand);
    const HandCode code = ClassifySortedHand(hand);
    display_.SetResultText(HandResultText(code));
    Score = WrappingAdd(Score, Payout(code));
    display_.SetResultVisible(true);
    ShowScore();
    return code;
}

void TTable::ToggleMark(int position)
{
    CheckPosition(position);
    if (display_.MarkCaption(position) == Hold) {
        display_.SetMarkCaption(position, Change);
        display_.SetMarkFontColor(position, clRed);
        display_.SetMarkColor(position, clYellow);
    } else {
        display_.SetMarkCaption(position, Hold);
        display_.SetMarkFontColor(position, clBlack);
        display_.SetMarkColor(position, clOlive);
    }
}

void TTable::MainButton()
{
    if (RoundOver != 0) {
        // The button picture first: if it cannot load, the judged hand stays in the drawn state and
        // the next press tries the new deal again instead of drawing on (and paying) that hand twice.
        display_.LoadMainButtonPicture("CH_BOT1.BMP");
        RoundOver = 0;
        DealCards();
        return;
    }
    Draw();
}

void TTable::Draw()
{
    // The marks are read once: nothing between here and the judging writes a caption.
    bool change[HandSize + 1] = {};
    int wanted = 0;
    for (int position = 1; position <= HandSize; ++position) {
        change[position] = display_.MarkCaption(position) == Change;
        wanted += change[position] ? 1 : 0;
    }
    // Only failed picture loads let draws follow one another without a deal; past the end of the
    // deck the press takes nothing at all, so the table stays as it was.
    const int left = NextCard < DeckSize ? DeckSize - NextCard : 0;
    if (wanted > left) {
        if (left == 0)
            throw Exception("山札にカードが残っていないため、交換できません。CHANGE のカードを HOLD に戻してください");
        throw Exception("山札の残りは " + std::to_string(left) + " 枚しかないため、" + std::to_string(wanted) +
                        " 枚は交換できません。CHANGE のカードを減らしてください");
    }

    // Copy, count, then show, position by position: a picture that fails to load leaves its slot
    // holding the new card and NextCard counting it, so the next press draws on from there.
    for (int position = 1; position <= HandSize; ++position) {
        if (!change[position])
            continue;
        TCard& slot = *Cards[HandSlot(position)];
        slot = *Cards[NextCard];
        ++NextCard;
        display_.LoadCardPicture(position, slot.ImageFile);
    }
    for (int position = 1; position <= HandSize; ++position)
        drawnInOrder_[position - 1] = Cards[HandSlot(position)];
    lastCode_ = JudgeHand();
    RoundOver = 1;
    display_.LoadMainButtonPicture("NEW_BOT1.BMP");
}

void TTable::SetMarks(unsigned hold)
{
    for (int position = 1; position <= HandSize; ++position) {
        const bool held = (hold >> (position - 1) & 1u) != 0;
        if ((display_.MarkCaption(position) == Hold) != held)
            ToggleMark(position);
    }
}

TTable::DrawReport TTable::DrawHold(unsigned hold)
{
    if (RoundOver != 0)
        throw std::logic_error("the hand is already drawn");
    SetMarks(hold);
    MainButton();
    DrawReport report;
    for (int position = 1; position <= HandSize; ++position)
        report.hand[position - 1] = *drawnInOrder_[position - 1];
    report.code = lastCode_;
    report.payout = Payout(lastCode_);
    return report;
}
