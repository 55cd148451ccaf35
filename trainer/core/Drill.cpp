#include "Drill.h"

#include "Combinatorics.h"
#include "GameWalk.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace trainer {

DrillDeals::DrillDeals(const odds::Chart& chart, const odds::Game* game)
{
    const std::vector<odds::DealClass> classes = game ? odds::DealClasses(*game) : odds::DealClasses();
    std::vector<int> lineOf(classes.size());
    std::vector<std::size_t> count(static_cast<std::size_t>(chart.RuleCount()) + 1, 0);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        lineOf[c] = chart.Decide(classes[c].cards).rule;
        ++count[static_cast<std::size_t>(lineOf[c]) + 1];
    }
    lineStart_.assign(count.size(), 0);
    std::partial_sum(count.begin(), count.end(), lineStart_.begin());
    cards_.resize(classes.size());
    cumulative_.resize(classes.size());
    std::vector<std::size_t> fill(lineStart_.begin(), lineStart_.end() - 1);
    std::vector<std::int64_t> deals(count.size() - 1, 0);
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const auto line = static_cast<std::size_t>(lineOf[c]);
        const std::size_t at = fill[line]++;
        cards_[at] = classes[c].cards;
        deals[line] += classes[c].weight;
        cumulative_[at] = deals[line];
    }
}

std::int64_t DrillDeals::Deals(int line) const
{
    const std::size_t from = lineStart_.at(static_cast<std::size_t>(line));
    const std::size_t to = lineStart_.at(static_cast<std::size_t>(line) + 1);
    return from == to ? 0 : cumulative_[to - 1];
}

odds::FiveCards DrillDeals::Draw(int line, std::mt19937_64& random) const
{
    const std::int64_t deals = Deals(line);
    if (deals == 0)
        throw std::invalid_argument("chart line " + std::to_string(line + 1) + " decides no deal");
    const auto from = cumulative_.begin() + static_cast<std::ptrdiff_t>(lineStart_[static_cast<std::size_t>(line)]);
    const auto to = cumulative_.begin() + static_cast<std::ptrdiff_t>(lineStart_[static_cast<std::size_t>(line) + 1]);
    const std::int64_t pick = std::uniform_int_distribution<std::int64_t>(0, deals - 1)(random);
    const auto found = std::upper_bound(from, to, pick);
    odds::FiveCards cards = cards_[static_cast<std::size_t>(found - cumulative_.begin())];
    std::array<int, odds::SuitCount> suit{0, 1, 2, 3};
    std::shuffle(suit.begin(), suit.end(), random);
    for (odds::Card& card : cards)
        if (card != odds::Joker)  // the joker has no suit to rename
            card = odds::MakeCard(odds::RankIndex(card), suit[static_cast<std::size_t>(odds::SuitIndex(card))]);
    std::shuffle(cards.begin(), cards.end(), random);
    return cards;
}

DrillPlan::DrillPlan(const std::vector<double>& leastMiss, std::vector<LineHistory> history,
                     const std::vector<std::int64_t>& deals)
    : leastMiss_(leastMiss), history_(std::move(history))
{
    if (history_.size() != leastMiss_.size() || deals.size() != leastMiss_.size())
        throw std::invalid_argument("a drill plan needs the figures and the history of every line");
    lines_.resize(leastMiss_.size());
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        dealt_.push_back(deals[line] > 0);
        Weigh(line);
    }
}

void DrillPlan::Weigh(std::size_t line)
{
    const LineHistory& seen = history_[line];
    DrillLine& drill = lines_[line];
    drill.line = static_cast<int>(line);
    drill.missRate = (seen.missed + 1.0) / (seen.decided + 2.0);
    drill.missCost = (seen.givenUp + leastMiss_[line]) / (seen.missed + 1.0);
    drill.learned = seen.rightInARow >= RightInARowToLearn;
    drill.weight = dealt_[line] ? drill.missRate * drill.missCost * (drill.learned ? LearnedShare : 1.0) : 0.0;
}

int DrillPlan::Choose(std::mt19937_64& random) const
{
    std::vector<double> weights(lines_.size());
    for (std::size_t line = 0; line < lines_.size(); ++line)
        weights[line] = lines_[line].weight;
    // A chart where no deal gives up anything at all still drills every line it decides.
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w <= 0; }))
        for (std::size_t line = 0; line < lines_.size(); ++line)
            weights[line] = dealt_[line] ? 1.0 : 0.0;
    return std::discrete_distribution<int>(weights.begin(), weights.end())(random);
}

void DrillPlan::Record(int line, bool right, double givenUp)
{
    LineHistory& seen = history_.at(static_cast<std::size_t>(line));
    ++seen.decided;
    if (right) {
        ++seen.rightInARow;
    } else {
        ++seen.missed;
        seen.givenUp += givenUp;
        seen.rightInARow = 0;
    }
    Weigh(static_cast<std::size_t>(line));
}

DrillSession::DrillSession(const odds::Chart& chart, const std::vector<double>& leastMiss,
                           const std::map<std::string, LineHistory>& history, std::mt19937_64& random,
                           const odds::Game* game)
    : chart_(&chart), deals_(chart, game), plan_(leastMiss, ByLine(chart, history), DealsByLine(deals_)), random_(&random)
{
}

std::vector<LineHistory> DrillSession::ByLine(const odds::Chart& chart,
                                              const std::map<std::string, LineHistory>& history)
{
    std::vector<LineHistory> lines(static_cast<std::size_t>(chart.RuleCount()));
    for (int line = 0; line < chart.RuleCount(); ++line)
        if (const auto found = history.find(chart.RuleText(line)); found != history.end())
            lines[static_cast<std::size_t>(line)] = found->second;
    return lines;
}

std::vector<std::int64_t> DrillSession::DealsByLine(const DrillDeals& deals)
{
    std::vector<std::int64_t> counts;
    for (int line = 0; line < deals.Lines(); ++line)
        counts.push_back(deals.Deals(line));
    return counts;
}

void DrillSession::Record(const HandRecord& hand)
{
    plan_.Record(line_, !hand.Mistake(),
                 static_cast<double>(hand.LossScaled()) / static_cast<double>(LossScale));
}

odds::FiveCards DrillSession::Next()
{
    line_ = plan_.Choose(*random_);
    return deals_.Draw(line_, *random_);
}

}  // namespace trainer
