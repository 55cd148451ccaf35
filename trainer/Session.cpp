#include "Session.h"

#include "Cards.h"
#include "PayRules.h"
#include "StandardDeck.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace trainer {

const odds::HoldResult& ResultOf(const std::array<odds::HoldResult, 32>& ranked, unsigned hold)
{
    for (const odds::HoldResult& result : ranked)
        if (result.hold == (hold & 31u))
            return result;
    throw std::invalid_argument("the ranking lacks a hold");
}

HoldGrade GradeHold(const std::array<odds::HoldResult, 32>& ranked, unsigned hold)
{
    HoldGrade grade;
    grade.hold = hold & 31u;
    grade.best = ranked[0].hold;
    grade.bestEv = ranked[0].Ev();
    const odds::HoldResult& mine = ResultOf(ranked, grade.hold);
    grade.ev = mine.Ev();
    grade.right = odds::CompareValue(mine, ranked[0]) == 0;
    grade.place = 1;
    for (const odds::HoldResult& result : ranked)
        if (odds::CompareValue(result, mine) > 0)
            ++grade.place;
    return grade;
}

Session::Session(std::uint32_t seed, const odds::Chart& chart, odds::Tier tier, Mode mode)
    : table_(display_), chart_(&chart), tier_(tier), seed_(seed), mode_(mode)
{
    table_.StartUpFromText(seed, StandardCardText());  // deals the first hand
    Judge();
}

void Session::SetChart(const odds::Chart& chart, odds::Tier tier)
{
    chart_ = &chart;
    tier_ = tier;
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
    hinted_ = false;
    firstTried_ = false;
    phase_ = Phase::Holding;
    shownAt_ = std::chrono::steady_clock::now();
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

bool Session::Hint()
{
    if (phase_ != Phase::Holding || mode_ != Mode::Practice)
        return false;
    hinted_ = true;
    return true;
}

const Outcome* Session::PreviousOutcome() const noexcept
{
    if (phase_ == Phase::Holding)
        return draws_ > 0 ? &outcome_ : nullptr;
    return draws_ > 1 ? &before_ : nullptr;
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
        decideMs_ =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shownAt_).count();
    }
    if (mode_ == Mode::Lesson && !grade.right) {
        if (help_ != Help::MarkCards)
            help_ = static_cast<enum Help>(static_cast<int>(help_) + 1);
        return false;
    }

    const TTable::DrawReport report = table_.DrawHold(held_);
    Outcome outcome;
    outcome.dealt = dealt_;
    outcome.ranking = ranking_;
    for (std::size_t k = 0; k < report.hand.size(); ++k)
        outcome.final[k] = odds::FromTableCard(report.hand[k]);
    outcome.code = report.code;
    outcome.payout = report.payout;
    outcome.hold = held_;
    outcome.grade = firstGrade_;
    outcome.chart = decision_;
    outcome.tier = tier_;
    outcome.hinted = hinted_;
    const odds::HoldResult& mine = ResultOf(ranking_, firstHold_);
    outcome.followedChart = odds::CompareValue(mine, ResultOf(ranking_, decision_.hold)) == 0;
    before_ = std::exchange(outcome_, outcome);
    draws_ = std::min(draws_ + 1, 2);  // only whether there are one or two draws matters
    phase_ = Phase::Drawn;

    const odds::HoldResult& best = ranking_[0];
    HandRecord record;
    record.timeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    record.mode = mode_;
    record.tier = tier_;
    record.seed = seed_;
    record.deal = dealNumber_;
    record.dealt = dealt_;
    record.hold = firstHold_;
    record.bestHold = best.hold;
    record.drawnHold = held_;
    record.divisor = std::lcm(mine.draws, best.draws);
    record.expected = mine.total * (record.divisor / mine.draws);
    record.bestExpected = best.total * (record.divisor / best.draws);
    record.line = decision_.rule + 1;
    record.rule = chart_->RuleText(decision_.rule);
    record.followed = outcome.followedChart;
    record.final = outcome.final;
    record.payout = outcome.payout;
    record.hinted = hinted_;
    record.decideMs = decideMs_;
    record_ = record;
    session_.Record(record_);
    allTime_.Record(record_);
    return true;
}

void Session::NextDeal()
{
    if (phase_ == Phase::Drawn)
        table_.MainButton();
    else
        table_.DealCards();
    ++dealNumber_;
}

void Session::Deal()
{
    NextDeal();
    Judge();
}

void Session::DealGiven(const odds::FiveCards& cards)
{
    odds::FiveCards sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end() || sorted.front() < 0 ||
        sorted.back() >= DeckSize)
        throw std::invalid_argument("a deal of five different cards is wanted");
    NextDeal();
    // Each card is brought to its place at the top of the deck by exchanging it with the card
    // there, and copied into its hand slot as the deal copies the cards it deals.
    for (std::size_t k = 0; k < cards.size(); ++k) {
        std::size_t at = k;
        while (odds::FromTableCard(*table_.Cards[at]) != cards[k])
            ++at;
        std::swap(table_.Cards[k], table_.Cards[at]);
        *table_.Cards[HandSlot(static_cast<int>(k) + 1)] = *table_.Cards[k];
    }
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
