#include "ChartTidy.h"

#include "GameWalk.h"
#include "RuleMatcher.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace odds {

namespace {

// Lines first .. first + count - 1 of the chart said as one rule.
struct Change {
    std::size_t first = 0;
    std::size_t count = 1;
    Rule rule;
};

std::vector<unsigned> Choices(const Rule& rule)
{
    std::vector<unsigned> choices{rule.ranks};
    for (unsigned more : rule.orRanks)
        if (more != 0)
            choices.push_back(more);
    return choices;
}

// The shorter words that may say one rule: a pair's ranks as all, the high or the low ones; a rank
// list of high ranks only as "N high cards".
std::vector<Rule> ShorterWords(const Rule& rule, int minPair)
{
    std::vector<Rule> words;
    if (rule.kind == Rule::Kind::Pair) {
        for (unsigned ranks : {AllRankBits, HighRankBits(minPair), AllRankBits & ~HighRankBits(minPair)})
            if (ranks != rule.ranks && (rule.ranks & ~ranks) == 0) {
                Rule shorter = rule;
                shorter.ranks = ranks;
                words.push_back(shorter);
            }
    } else if (rule.kind == Rule::Kind::Ranks && !rule.RepeatsRank()) {  // high cards are of different ranks
        bool high = true;
        for (unsigned choice : Choices(rule))
            high = high && (choice & ~HighRankBits(minPair)) == 0;
        if (high) {
            Rule cards = rule;
            cards.kind = Rule::Kind::HighCards;
            cards.ranks = 0;
            cards.orRanks = {};
            words.push_back(cards);
        }
    }
    return words;
}

// Rules that may say lines a and b (a above b) at once: either alone, and for two rules of one
// kind the one that names what both name, keeping only the qualifiers they agree on (and the
// shorter words for it).
std::vector<Rule> Joined(const Rule& a, const Rule& b, int minPair)
{
    // Every pat hand keeps a line naming it: made-hand lines only join each other.
    if ((a.kind == Rule::Kind::Made) != (b.kind == Rule::Kind::Made))
        return {};
    std::vector<Rule> joined;
    if (a.kind != Rule::Kind::Made)
        joined = {a, b};
    if (a.kind != b.kind || a.size != b.size || a.lowest != b.lowest || a.fewest != b.fewest)
        return joined;
    Rule both = a;
    switch (a.kind) {
    case Rule::Kind::Made:
        for (int i = 0; i < b.madeCount; ++i) {
            const MadeHand made = b.made[static_cast<std::size_t>(i)];
            if (std::find(both.made.begin(), both.made.begin() + both.madeCount, made) ==
                both.made.begin() + both.madeCount)
                both.made[static_cast<std::size_t>(both.madeCount++)] = made;
        }
        break;
    case Rule::Kind::Pair:
        both.ranks |= b.ranks;
        break;
    case Rule::Kind::Ranks: {
        std::vector<unsigned> choices = Choices(a);
        for (unsigned choice : Choices(b))
            if (std::find(choices.begin(), choices.end(), choice) == choices.end())
                choices.push_back(choice);
        if (choices.size() > both.orRanks.size() + 1)
            return joined;
        both.orRanks = {};
        for (std::size_t i = 1; i < choices.size(); ++i)
            both.orRanks[i - 1] = choices[i];
        break;
    }
    default:
        break;
    }
    for (int Rule::*field :
         {&Rule::suited, &Rule::fits, &Rule::high, &Rule::flushPenalty, &Rule::straightPenalty, &Rule::pairPenalty})
        if (a.*field != b.*field)
            both.*field = -1;
    if (both != a && both != b) {
        joined.push_back(both);
        for (const Rule& shorter : ShorterWords(both, minPair))
            joined.push_back(shorter);
    }
    return joined;
}

std::vector<Change> Candidates(const std::vector<Rule>& lines, int minPair)
{
    std::vector<Change> changes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // "discard everything" stays the last line, saying that every deal is decided.
        if (i + 2 < lines.size() || (i + 1 < lines.size() && lines[i + 1].kind != Rule::Kind::Discard))
            for (const Rule& rule : Joined(lines[i], lines[i + 1], minPair))
                changes.push_back({i, 2, rule});
        for (const Rule& rule : ShorterWords(lines[i], minPair))
            changes.push_back({i, 1, rule});
    }
    return changes;
}

// The hold each rule asked about takes in every deal class (-1: it does not describe it), each
// rule matched once: every round of tidying asks mostly about the rules of the round before, and the
// check of the changes picked only about rules asked about already. A deal class stands for its
// renamings: rules read only ranks and suit patterns, and of the sets that no rule can tell apart
// every rule takes the leftmost.
class HoldTable {
public:
    HoldTable(int minPair, int threads) : minPair_(minPair), threads_(threads), deals_(DealClasses()) { }
    std::size_t Deals() const noexcept { return deals_.size(); }
    int Threads() const noexcept { return threads_; }
    // Each rule's holds, in the order of `rules`.
    std::vector<const std::int8_t*> Of(const std::vector<Rule>& rules);

private:
    std::size_t Find(const Rule& rule) const
    {
        return static_cast<std::size_t>(std::find(known_.begin(), known_.end(), rule) - known_.begin());
    }
    void Match(std::size_t first);

    int minPair_;
    int threads_;
    std::vector<DealClass> deals_;
    std::vector<Rule> known_;
    std::vector<std::vector<std::int8_t>> holds_;  // by rule of known_, by deal class
};

std::vector<const std::int8_t*> HoldTable::Of(const std::vector<Rule>& rules)
{
    const std::size_t first = known_.size();
    for (const Rule& rule : rules)
        if (Find(rule) == known_.size())
            known_.push_back(rule);
    if (known_.size() > first)
        Match(first);
    std::vector<const std::int8_t*> columns;
    for (const Rule& rule : rules)
        columns.push_back(holds_[Find(rule)].data());
    return columns;
}

// Matches the rules from `first` on over every deal class, the threads taking pieces in turn.
void HoldTable::Match(std::size_t first)
{
    holds_.resize(known_.size(), std::vector<std::int8_t>(deals_.size(), -1));
    const RuleMatcher matcher({known_.begin() + static_cast<std::ptrdiff_t>(first), known_.end()});
    std::atomic<std::size_t> next = 0;
    constexpr std::size_t Piece = 2048;
    Share(threads_, [&](int) {
        RuleMatcher::Scratch scratch = matcher.MakeScratch();
        for (std::size_t from; (from = next.fetch_add(Piece)) < deals_.size();)
            for (std::size_t d = from; d < std::min(from + Piece, deals_.size()); ++d)
                matcher.Match(HandView(deals_[d].cards, minPair_), scratch, [&](int r, unsigned hold) {
                    holds_[first + static_cast<std::size_t>(r)][d] = static_cast<std::int8_t>(hold);
                });
    });
}

// Calls visit(part, holds) for every deal class, holds[r] the hold rule r takes there or -1.
template <class Visit>
void ForEachDeal(HoldTable& table, const std::vector<Rule>& rules, Visit visit)
{
    const std::vector<const std::int8_t*> columns = table.Of(rules);
    std::atomic<std::size_t> next = 0;
    constexpr std::size_t Piece = 2048;
    Share(table.Threads(), [&](int part) {
        std::vector<int> holds(rules.size(), -1);
        for (std::size_t from; (from = next.fetch_add(Piece)) < table.Deals();)
            for (std::size_t d = from; d < std::min(from + Piece, table.Deals()); ++d) {
                for (std::size_t r = 0; r < rules.size(); ++r)
                    holds[r] = columns[r][d];
                visit(part, holds);
            }
    });
}

// The first of lines from .. to - 1 that describes the deal, or `to`.
std::size_t FirstMatch(const std::vector<int>& holds, std::size_t from, std::size_t to)
{
    while (from < to && holds[from] < 0)
        ++from;
    return from;
}

// Which changes, each made alone, hold on every deal exactly the cards the chart holds.
std::vector<bool> SameHolds(const std::vector<Rule>& lines, const std::vector<Change>& changes, HoldTable& table)
{
    std::vector<Rule> all = lines;
    for (const Change& change : changes)
        all.push_back(change.rule);
    const std::size_t lineCount = lines.size();
    std::vector<std::vector<char>> wrong(static_cast<std::size_t>(table.Threads()),
                                         std::vector<char>(changes.size(), 0));
    ForEachDeal(table, all, [&](int part, const std::vector<int>& holds) {
        std::vector<char>& mine = wrong[static_cast<std::size_t>(part)];
        const std::size_t decides = FirstMatch(holds, 0, lineCount);
        for (std::size_t c = 0; c < changes.size(); ++c) {
            const Change& change = changes[c];
            if (decides < change.first || mine[c])
                continue;  // decided above the change
            int now = holds[lineCount + c];
            if (now < 0) {
                const std::size_t below = FirstMatch(holds, change.first + change.count, lineCount);
                now = below < lineCount ? holds[below] : -1;
            }
            mine[c] = now != holds[decides];
        }
    });
    std::vector<bool> same(changes.size(), true);
    for (const auto& part : wrong)
        for (std::size_t c = 0; c < changes.size(); ++c)
            same[c] = same[c] && !part[c];
    return same;
}

// Whether two charts hold the same cards on every deal.
bool AlikeEverywhere(const std::vector<Rule>& a, const std::vector<Rule>& b, HoldTable& table)
{
    std::vector<Rule> both = a;
    both.insert(both.end(), b.begin(), b.end());
    std::atomic<bool> alike = true;
    ForEachDeal(table, both, [&](int, const std::vector<int>& holds) {
        const std::size_t first = FirstMatch(holds, 0, a.size());
        const std::size_t second = FirstMatch(holds, a.size(), both.size());
        const int holdA = first < a.size() ? holds[first] : -1;
        const int holdB = second < both.size() ? holds[second] : -1;
        if (holdA != holdB)
            alike = false;
    });
    return alike;
}

std::vector<Rule> Applied(const std::vector<Rule>& lines, const std::vector<Change>& changes)
{
    std::vector<Rule> result;
    std::size_t i = 0;
    for (const Change& change : changes) {
        result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(i),
                      lines.begin() + static_cast<std::ptrdiff_t>(change.first));
        result.push_back(change.rule);
        i = change.first + change.count;
    }
    result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
    return result;
}

}  // namespace

std::vector<Rule> TidyChart(std::vector<Rule> lines, const Game& game, int threads)
{
    if (!game.ShortForm())
        return lines;
    return TidyChart(std::move(lines), *game.ShortForm(), threads);
}

std::vector<Rule> TidyChart(std::vector<Rule> lines, const PayRules& rules, int threads)
{
    const int minPair = rules.minPair;
    HoldTable table(minPair, std::max(threads, 1));
    while (true) {
        const std::vector<Change> changes = Candidates(lines, minPair);
        const std::vector<bool> same = SameHolds(lines, changes, table);
        // From the top, the change that leaves fewest lines, then the fewest words.
        std::vector<Change> picked;
        std::size_t freeFrom = 0;
        for (std::size_t first = 0; first < lines.size(); ++first) {
            const Change* best = nullptr;
            for (std::size_t c = 0; c < changes.size(); ++c) {
                const Change& change = changes[c];
                if (!same[c] || change.first != first || first < freeFrom)
                    continue;
                if (!best || change.count > best->count ||
                    (change.count == best->count &&
                     FormatRule(change.rule, minPair).size() < FormatRule(best->rule, minPair).size()))
                    best = &change;
            }
            if (best) {
                picked.push_back(*best);
                freeFrom = first + best->count;
            }
        }
        if (picked.empty())
            return lines;
        // Each change was checked against this chart alone; together they are checked again, and
        // when they fail together the first goes alone.
        std::vector<Rule> tidier = Applied(lines, picked);
        if (picked.size() > 1 && !AlikeEverywhere(lines, tidier, table))
            tidier = Applied(lines, {picked.front()});
        lines = std::move(tidier);
    }
}

}  // namespace odds
