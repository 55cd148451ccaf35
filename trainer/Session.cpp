#include "Session.h"

#include "Cards.h"
#include "PayRules.h"
#include "StandardDeck.h"

#include <stdexcept>

namespace trainer {

namespace {

bool Holds(unsigned hold, int position) noexcept
{
    return (hold >> (position - 1) & 1u) != 0;
}

}  // namespace

HoldGrade GradeHold(const std::array<odds::HoldResult, 32>& ranked, unsigned hold)
{
    HoldGrade grade;
    grade.hold = hold & 31u;
    grade.best = ranked[0].hold;
    grade.bestEv = ranked[0].Ev();
    const odds::HoldResult* mine = nullptr;
    for (const odds::HoldResult& result : ranked)
        if (result.hold == grade.hold)
            mine = &result;
    if (!mine)
        throw std::invalid_argument("the ranking lacks a hold");
    grade.ev = mine->Ev();
    grade.right = odds::CompareValue(*mine, ranked[0]) == 0;
    grade.place = 1;
    for (const odds::HoldResult& result : ranked)
        if (odds::CompareValue(result, *mine) > 0)
            ++grade.place;
    return grade;
}

Session::Session(std::uint32_t seed, const odds::Chart& chart, std::string tierName, Mode mode)
    : table_(display_), chart_(&chart), tierName_(std::move(tierName)), mode_(mode)
{
    table_.StartUpFromText(seed, StandardCardText());  // deals the first hand
    Judge();
}

void Session::SetChart(const odds::Chart& chart, std::string tierName)
{
    chart_ = &chart;
    tierName_ = std::move(tierName);
    if (phase_ == Phase::Holding)
        decision_ = chart_->Decide(dealt_);
}

void Session::Judge()
{
    for (int position = 1; position <= HandSize; ++position)
        dealt_[static_cast<std::size_t>(position - 1)] = odds::FromTableCard(*table_.Cards[HandSlot(position)]);
    ranking_ = odds::AnalyseHand(dealt_, odds::PayRules{});
    decision_ = chart_->Decide(dealt_);
    held_ = 0;
    help_ = Help::None;
    firstTried_ = false;
    phase_ = Phase::Holding;
}

void Session::Toggle(int position)
{
    if (position < 1 || position > HandSize)
        throw std::out_of_range("hand position " + std::to_string(position) + " is not 1 to 5");
    if (phase_ == Phase::Holding)
        held_ ^= 1u << (position - 1);
}

void Session::SetHeld(unsigned hold)
{
    if (phase_ == Phase::Holding)
        held_ = hold & 31u;
}

bool Session::Draw()
{
    if (phase_ != Phase::Holding)
        return false;
    const HoldGrade grade = GradeHold(ranking_, held_);
    if (!firstTried_) {
        firstTried_ = true;
        firstGrade_ = grade;
        firstHold_ = held_;
    }
    if (mode_ == Mode::Lesson && !grade.right) {
        if (help_ != Help::MarkCards)
            help_ = static_cast<enum Help>(static_cast<int>(help_) + 1);
        return false;
    }

    // The table's marks start on HOLD; bring each to what the player chose.
    for (int position = 1; position <= HandSize; ++position)
        if ((display_.MarkCaption(position) == "HOLD") != Holds(held_, position))
            table_.ToggleMark(position);
    // The judging sorts the hand slots, so the cards in position order are taken from the deck
    // first: the table replaces the changed positions left to right from NextCard on.
    Outcome outcome;
    outcome.dealt = dealt_;
    outcome.final = dealt_;
    int next = table_.NextCard;
    for (int position = 1; position <= HandSize; ++position)
        if (!Holds(held_, position))
            outcome.final[static_cast<std::size_t>(position - 1)] = odds::FromTableCard(*table_.Cards[next++]);
    // The score wraps past 32 bits, so the payout is the difference modulo 2^32.
    const auto before = static_cast<std::uint32_t>(table_.Score);
    table_.MainButton();
    outcome.payout = static_cast<std::int32_t>(static_cast<std::uint32_t>(table_.Score) - before);
    std::array<const TCard*, HandSize> finalCards{};
    for (int position = 1; position <= HandSize; ++position)
        finalCards[static_cast<std::size_t>(position - 1)] = table_.Cards[HandSlot(position)];
    outcome.code = ClassifyHand(finalCards);

    outcome.hold = held_;
    outcome.grade = firstGrade_;
    outcome.chart = decision_;
    outcome.followedChart = firstHold_ == decision_.hold;
    outcome_ = outcome;
    phase_ = Phase::Drawn;

    const std::string& rule = chart_->RuleText(decision_.rule);
    for (Statistics* statistics : {&session_, &allTime_})
        statistics->Record(!firstGrade_.right, firstGrade_.Loss(), outcome.payout, tierName_, rule,
                           !outcome.followedChart);
    return true;
}

void Session::Deal()
{
    if (phase_ == Phase::Drawn)
        table_.MainButton();
    else
        table_.DealCards();
    Judge();
}

void Session::Press()
{
    if (phase_ == Phase::Holding)
        Draw();
    else
        Deal();
}

}  // namespace trainer
