/*
 * Runs the cycle of dealing, holding and drawing, and grades each hold by its exact value among
 * all 32. Cards come from the table or, when a game is set, from that game's own deck; Judge reads
 * either into one form, so grading is the same for both. Judge opens the Holding phase with the
 * ranking and the chart's decision, and Draw closes it, leaving an outcome to show and a record to
 * count. Later deals go through NextDeal, which undoes a replay's rearrangement before shuffling
 * again. OutcomeOf rebuilds a draw's feedback from a stored record with the same analysis.
 */
#include "Session.h"

#include "Cards.h"
#include "PayRules.h"
#include "StandardDeck.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <utility>

namespace trainer {

// Searches by hold, since the ranking is ordered by value and not by bits. Only the low five bits
// of the hold count. The reference points into the array passed in and lives no longer than it.
const odds::HoldResult& ResultOf(const std::array<odds::HoldResult, 32>& ranked, unsigned hold)
{
    for (const odds::HoldResult& result : ranked)
        if (result.hold == (hold & 31u))
            return result;
    throw std::invalid_argument("the ranking lacks a hold");
}

std::uint32_t FreshSeed()
{
    return std::random_device{}();
}

namespace {

// The hold is worth exactly as much as the chart's (the chart's own or another of the same value).
bool FollowsChart(const std::array<odds::HoldResult, 32>& ranked, unsigned hold, unsigned chartHold)
{
    return odds::CompareValue(ResultOf(ranked, hold), ResultOf(ranked, chartHold)) == 0;
}

// A positive 63-bit number from the system's entropy: SQLite keeps it as it is.
std::int64_t NewRun()
{
    std::random_device entropy;
    const std::uint64_t bits = (std::uint64_t{entropy()} << 32) ^ entropy();
    // The shift clears the sign bit, so the number cannot be negative. Zero is turned into 1
    // because run 0 marks hands from before runs were recorded.
    const auto run = static_cast<std::int64_t>(bits >> 1);
    return run == 0 ? 1 : run;
}

HandCode CodeOf(const odds::FiveCards& cards)
{
    std::array<TCard, HandSize> records{};
    std::array<const TCard*, HandSize> pointers{};
    for (std::size_t k = 0; k < records.size(); ++k) {
        records[k] = odds::ToTableCard(cards[k]);
        // The pointers refer to the local records, so they hold good only for the call below.
        pointers[k] = &records[k];
    }
    return ClassifyHand(pointers);
}

std::array<odds::HoldResult, 32> Analyse(const odds::FiveCards& dealt, const GamePointer& game)
{
    return game ? odds::AnalyseHand(dealt, *game) : odds::AnalyseHand(dealt, odds::PayRules{});
}

// The line of this table's game a final hand makes.
int TableLine(const odds::FiveCards& final)
{
    return odds::GameOf(odds::PayRules{}).JudgeCards(final);
}

}  // namespace

HoldGrade GradeHold(const std::array<odds::HoldResult, 32>& ranked, unsigned hold)
{
    HoldGrade grade;
    grade.hold = hold & 31u;
    grade.best = ranked[0].hold;
    grade.bestEv = ranked[0].Ev();
    const odds::HoldResult& mine = ResultOf(ranked, grade.hold);
    grade.ev = mine.Ev();
    // Right unless below the best: the mistake's one definition, over the exact comparison.
    grade.right = !BelowBest(odds::CompareValue(mine, ranked[0]), 0);
    grade.place = 1;
    // Counts the holds strictly better than this one, so equals share a place: values 5, 4, 4, 3
    // get places 1, 2, 2, 4.
    for (const odds::HoldResult& result : ranked)
        if (odds::CompareValue(result, mine) > 0)
            ++grade.place;
    return grade;
}

Outcome OutcomeOf(const HandRecord& hand, const odds::Chart& chart, const GamePointer& game)
{
    Outcome outcome;
    outcome.ranking = Analyse(hand.dealt, game);
    const std::array<odds::HoldResult, 32>& ranking = outcome.ranking;
    outcome.tier = hand.tier;
    outcome.hinted = hand.hinted;
    outcome.dealt = hand.dealt;
    outcome.final = hand.final;
    outcome.hold = hand.drawnHold;
    // Graded on the first hold tried, while the hold above is the one drawn to. The two differ
    // when a lesson refused the first try.
    outcome.grade = GradeHold(ranking, hand.hold);
    outcome.chart = chart.Decide(hand.dealt);
    outcome.followedChart = FollowsChart(ranking, hand.hold, outcome.chart.hold);
    outcome.code = game ? HandCode::NoHand : CodeOf(hand.final);
    outcome.line = game ? game->JudgeCards(hand.final) : TableLine(hand.final);
    outcome.payout = hand.payout;
    return outcome;
}

Session::Session(std::uint32_t seed, const odds::Chart& chart, odds::Tier tier, Mode mode, GamePointer game)
    : table_(display_), game_(std::move(game)), chart_(&chart), tier_(tier), seed_(seed), run_(NewRun()), mode_(mode)
{
    StartDealing();
}

void Session::StartDealing()
{
    // The saved deck order belongs to the game dealt until now. It must be gone before the next
    // NextDeal, which would otherwise put it back into the new game's deck.
    replayed_.reset();
    replayNext_.reset();
    dealNumber_ = 1;
    draws_ = 0;  // the draws before were of another game
    if (game_) {
        deck_.emplace(*game_, seed_);
        deck_->Shuffle();
    } else {
        deck_.reset();
        table_.StartUpFromText(seed_, StandardCardText());  // deals the first hand
    }
    Judge();
}

// Only the chart's address is kept, while the game is shared. All three must be set before
// StartDealing, which deals and judges with them.
void Session::SetGame(GamePointer game, const odds::Chart& chart, odds::Tier tier)
{
    game_ = std::move(game);
    chart_ = &chart;
    tier_ = tier;
    StartDealing();
}

const std::string& Session::GameName() const noexcept
{
    return game_ ? game_->Definition().name : ThisTableName();
}

void Session::SetChart(const odds::Chart& chart, odds::Tier tier)
{
    chart_ = &chart;
    tier_ = tier;
    // Once drawn, the decision stays as it was, since the outcome and the record were made from
    // it.
    if (phase_ == Phase::Holding)
        decision_ = chart_->Decide(dealt_);
}

void Session::Judge()
{
    // Positions count from 1 and dealt_ from 0, so position 1 goes to index 0. HandSlot gives the
    // table's index for a position.
    if (deck_)
        dealt_ = deck_->Dealt();
    else
        for (int position = 1; position <= HandSize; ++position)
            dealt_[static_cast<std::size_t>(position - 1)] = odds::FromTableCard(*table_.Cards[HandSlot(position)]);
    ranking_ = Analyse(dealt_, game_);
    decision_ = chart_->Decide(dealt_);
    held_ = 0;
    help_ = Help::None;
    hinted_ = false;
    firstTried_ = false;
    phase_ = Phase::Holding;
    // Taken last, so the time spent on the analysis above is not counted as the player's thinking
    // time.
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
    // While holding, the newest outcome is itself the previous hand. Once drawn, the newest
    // belongs to the current deal, so the one before it is given, and only after a second draw.
    if (phase_ == Phase::Holding)
        return draws_ > 0 ? &outcome_ : nullptr;
    return draws_ > 1 ? &before_ : nullptr;
}

bool Session::Draw()
{
    if (phase_ != Phase::Holding)
        return false;
    const HoldGrade grade = GradeHold(ranking_, held_);
    // Only the first try on a deal sets the grade, the hold and the time. Later tries in a lesson
    // leave them alone, so a corrected hold does not hide the mistake.
    if (!firstTried_) {
        firstTried_ = true;
        firstGrade_ = grade;
        firstHold_ = held_;
        decideMs_ =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shownAt_).count();
    }
    if (mode_ == Mode::Lesson && !grade.right) {
        // Steps through the enum in its declared order, one level for each wrong try, and stays at
        // MarkCards. Reordering Help would change the order of the help.
        if (help_ != Help::MarkCards)
            help_ = static_cast<enum Help>(static_cast<int>(help_) + 1);
        return false;
    }

    Outcome outcome;
    outcome.dealt = dealt_;
    outcome.ranking = ranking_;
    if (deck_) {
        outcome.final = deck_->Draw(held_);
        outcome.line = game_->JudgeCards(outcome.final);
        outcome.payout = static_cast<std::int32_t>(game_->Pay(outcome.line));
    } else {
        const TTable::DrawReport report = table_.DrawHold(held_);
        for (std::size_t k = 0; k < report.hand.size(); ++k)
            outcome.final[k] = odds::FromTableCard(report.hand[k]);
        outcome.code = report.code;
        outcome.line = TableLine(outcome.final);
        outcome.payout = report.payout;
    }
    outcome.hold = held_;
    // The grade and followedChart come from the first try, while hold and the final cards come
    // from the draw actually made.
    outcome.grade = firstGrade_;
    outcome.chart = decision_;
    outcome.tier = tier_;
    outcome.hinted = hinted_;
    outcome.followedChart = FollowsChart(ranking_, firstHold_, decision_.hold);
    // The old outcome moves to before_ as the new one takes its place, so two draws are kept.
    before_ = std::exchange(outcome_, outcome);
    draws_ = std::min(draws_ + 1, 2);  // only whether there are one or two draws matters
    phase_ = Phase::Drawn;

    const odds::HoldResult& mine = ResultOf(ranking_, firstHold_);
    const odds::HoldResult& best = ranking_[0];
    HandRecord record;
    record.timeMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    record.mode = replayed_ ? Mode::Replay : mode_;
    record.tier = tier_;
    // A replay is recorded under the seed and deal number of the hand it repeats, not this
    // session's own.
    record.seed = replayed_ ? replayed_->seed : seed_;
    record.deal = replayed_ ? replayed_->deal : dealNumber_;
    record.dealt = dealt_;
    record.hold = firstHold_;
    record.bestHold = best.hold;
    record.drawnHold = held_;
    // Holds can have different numbers of draws, so both totals are brought to one divisor and
    // compare exactly as integers. With 47 draws for mine and 1081 for the best, the divisor is
    // 1081: mine is multiplied by 23 and the best by 1.
    record.divisor = std::lcm(mine.draws, best.draws);
    record.expected = mine.total * (record.divisor / mine.draws);
    record.bestExpected = best.total * (record.divisor / best.draws);
    // The decision's rule counts from 0, the recorded line from 1.
    record.line = decision_.rule + 1;
    record.rule = chart_->RuleText(decision_.rule);
    record.followed = outcome.followedChart;
    record.final = outcome.final;
    record.payout = outcome.payout;
    record.hinted = hinted_;
    record.decideMs = decideMs_;
    record.run = run_;
    record.game = GameName();
    record_ = record;
    session_.Record(record_);
    return true;
}

void Session::NextDeal()
{
    // A replay rearranged the deck after its shuffle: put back the shuffle's order, so the seed
    // goes on dealing what it would have dealt.
    if (replayed_) {
        if (deck_)
            deck_->Order() = replayed_->gameDeck;
        else
            std::copy(replayed_->deck.begin(), replayed_->deck.end(), table_.Cards.begin());
    }
    replayed_.reset();
    if (deck_)
        deck_->Shuffle();
    else if (phase_ == Phase::Drawn)
        table_.MainButton();
    else
        table_.DealCards();
    // Counts every shuffle after the first deal, also when a drill's or a replay's cards are then
    // put on top.
    ++dealNumber_;
}

void Session::Deal()
{
    NextDeal();
    Judge();
}

void Session::DealGiven(const odds::FiveCards& cards)
{
    // Checked before anything moves, so a bad deal throws and leaves the current one in play.
    CheckDeal(cards);
    NextDeal();
    PutOnTop(cards);
    Judge();
}

void Session::Replay(const HandRecord& asked)
{
    // A copy: the hand may be the one waiting, which is cleared.
    const HandRecord original = asked;
    // Cleared before the check, so a waiting hand that cannot be dealt is not tried again at the
    // next press.
    replayNext_.reset();
    CheckDeal(original.dealt);
    NextDeal();
    Replayed replayed{original.seed, original.deal, {}, {}};
    // The order is saved after the shuffle and before PutOnTop changes it. For the table these are
    // pointers to its own cards, not copies of them.
    if (deck_)
        replayed.gameDeck = deck_->Order();
    else
        std::copy_n(table_.Cards.begin(), DeckSize, replayed.deck.begin());
    PutOnTop(original.dealt);
    // Set only now, because NextDeal clears it.
    replayed_ = replayed;
    Judge();
}

void Session::CheckDeal(const odds::FiveCards& cards) const
{
    // InDeck decides for another game's deck, the range 0 to DeckSize - 1 for the table's. A count
    // other than 1 means a duplicate, which PutOnTop could not place twice.
    for (const odds::Card card : cards)
        if (!(game_ ? game_->InDeck(card) : card >= 0 && card < DeckSize) ||
            std::count(cards.begin(), cards.end(), card) != 1)
            throw std::invalid_argument("a deal is five different cards");
}

// The table has no operation that deals chosen cards, and its rules stay as they are: the cards
// are brought to the top of the shuffled deck, in their places, and dealt from there as DealCards
// deals. Whatever the shuffle, the rest of the deck below them is in a random order.
void Session::PutOnTop(const odds::FiveCards& cards)
{
    if (deck_) {
        std::vector<odds::Card>& order = deck_->Order();
        // Each search starts at the place being filled, so cards already placed are not moved.
        // From A B C D E, asking for C then A gives C B A D E, then C A B D E. CheckDeal must have
        // passed, or the search could reach the end and the swap would be invalid.
        for (std::size_t place = 0; place < cards.size(); ++place)
            std::iter_swap(order.begin() + static_cast<std::ptrdiff_t>(place),
                           std::find(order.begin() + static_cast<std::ptrdiff_t>(place), order.end(), cards[place]));
        return;
    }
    for (std::size_t place = 0; place < cards.size(); ++place) {
        const auto found =
            std::find_if(table_.Cards.begin() + static_cast<std::ptrdiff_t>(place), table_.Cards.begin() + DeckSize,
                         [&](const TCard* card) { return odds::FromTableCard(*card) == cards[place]; });
        std::iter_swap(table_.Cards.begin() + static_cast<std::ptrdiff_t>(place), found);
    }
    // Copies the card values into the hand's slots and leaves the deck's pointers where they are;
    // position 1 takes the card at index 0.
    for (int position = 1; position <= HandSize; ++position)
        *table_.Cards[HandSlot(position)] = *table_.Cards[position - 1];
}

Session::Step Session::Press(const std::function<std::optional<odds::FiveCards>()>& given)
{
    if (phase_ == Phase::Holding)
        return Draw() ? Step::Drawn : Step::Refused;
    if (replayNext_) {
        Replay(*replayNext_);
        return Step::Replayed;
    }
    // Calling an empty function would throw, so it is tested first. When it returns no cards, the
    // seed's next deal follows.
    if (given)
        if (const std::optional<odds::FiveCards> cards = given()) {
            DealGiven(*cards);
            return Step::Given;
        }
    Deal();
    return Step::Dealt;
}

}  // namespace trainer
