// The search's exact scoring: what every candidate holds in every deal class, walks of a chart over
// the classes, and the gains of moves read from one walk.

#include "ChartGenInternal.h"

#include "FreedMemory.h"
#include "GameWalk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <stdexcept>

namespace odds::chartgen {

namespace {

constexpr int Absent = std::numeric_limits<int>::max();
constexpr std::uint32_t NoKey = std::numeric_limits<std::uint32_t>::max();

// A thread started for fewer classes than this costs more than it saves, with the table of gains
// it needs of its own zeroed and summed.
constexpr std::size_t LeastClassesPerPart = 512;

}  // namespace

// The corrections of the base table for one line taken out. The line's own row loses every term
// (BestMove passes over it), and only the columns of its classes' next lines change, a few of the
// chart's: only those are kept.
struct Search::Gains {
    std::vector<int> column;  // each line's column in rows, or -1: no correction there
    std::size_t candidates = 0;
    std::vector<std::uint64_t> rows;  // column x candidate, wrapping as Previous::gains
    Int128 loss = 0;                  // what taking the line out costs
    std::int64_t At(std::size_t r, std::size_t line) const noexcept
    {
        const int at = column[line];
        return at < 0 ? 0 : static_cast<std::int64_t>(rows[static_cast<std::size_t>(at) * candidates + r]);
    }
};

namespace {

// The parts' wrapping sums added into `sum`; a part left empty had no share.
void AddParts(std::vector<std::uint64_t>& sum, const std::vector<std::vector<std::uint64_t>>& parts)
{
    for (const auto& part : parts)
        if (!part.empty())
            for (std::size_t k = 0; k < sum.size(); ++k)
                sum[k] += part[k];
}

}  // namespace

Search::Search(const PayRules& rules, int threads, bool penalties)
    : words_(ChartGame::ShortForm(rules.minPair)), threads_(std::max(threads, 1)), game_(ClassValuesFor(rules, threads))
{
    BuildMatches(penalties);
}

Search::Search(const ChartGame& words, const Game& game, int threads, bool penalties)
    : words_(words), threads_(std::max(threads, 1)), game_(ClassValuesFor(game, threads))
{
    BuildMatches(penalties);
}

void Search::AllowPenalties(bool penalties, bool pairs)
{
    for (std::size_t r = 0; r < candidates_.size(); ++r) {
        const Rule& rule = candidates_[r];
        allowed_[r] = !copy_[r] && (penalties || !rule.HasPenalty()) && (pairs || rule.pairPenalty < 0);
    }
}

// Builds what each candidate holds in each deal class, once for every tier; candidates that hold
// the same cards as an earlier one in every class are copies and never put in.
void Search::BuildMatches(bool penalties)
{
    candidates_ = GameCandidates(words_, penalties);
    if (candidates_.size() > std::numeric_limits<std::uint16_t>::max())
        throw std::logic_error("too many candidate rules to number in 16 bits");
    discard_ = static_cast<int>(candidates_.size()) - 1;
    const RuleMatcher matcher({candidates_.begin(), candidates_.begin() + discard_});
    const std::size_t count = static_cast<std::size_t>(Classes());
    // The matches are made a block of classes at a time, each block kept at its size: a part per
    // thread grown by doubling would leave as much again behind it in the allocator.
    constexpr std::size_t Block = 4096;
    std::vector<std::vector<std::uint16_t>> blockMatches((count + Block - 1) / Block);
    std::vector<std::vector<Fingerprint>> partPrints(static_cast<std::size_t>(threads_));
    std::vector<std::uint32_t> sizes(count);
    std::atomic<std::size_t> nextBlock = 0;
    Share(threads_, [&](int part) {
        auto& prints = partPrints[static_cast<std::size_t>(part)];
        prints.assign(candidates_.size(), Fingerprint{});
        RuleMatcher::Scratch scratch = matcher.MakeScratch();
        std::array<std::vector<std::uint16_t>, 32> byHold;
        std::vector<std::uint16_t> out;
        for (std::size_t b; (b = nextBlock.fetch_add(1)) < blockMatches.size();) {
            out.clear();
            for (std::size_t c = b * Block; c < std::min(count, (b + 1) * Block); ++c) {
                const std::size_t before = out.size();
                matcher.Match(HandView(game_->cards[c], words_), scratch, [&](int r, unsigned hold) {
                    byHold[hold].push_back(static_cast<std::uint16_t>(r));
                    prints[static_cast<std::size_t>(r)].Add(c * 32 + hold);
                });
                for (unsigned hold = 0; hold < 32; ++hold) {
                    auto& group = byHold[hold];
                    for (std::size_t first = 0; first < group.size(); first += MaxGroup) {
                        const std::size_t n = std::min(group.size() - first, MaxGroup);
                        out.push_back(static_cast<std::uint16_t>(n << 5 | hold));
                        out.insert(out.end(), group.begin() + static_cast<std::ptrdiff_t>(first),
                                   group.begin() + static_cast<std::ptrdiff_t>(first + n));
                    }
                    group.clear();
                }
                sizes[c] = static_cast<std::uint32_t>(out.size() - before);
            }
            blockMatches[b].assign(out.begin(), out.end());
        }
    });
    start_.assign(count + 1, 0);
    for (std::size_t c = 0; c < count; ++c)
        start_[c + 1] = start_[c] + sizes[c];
    // The blocks' memory goes back as they are copied, a few at a time, so that the matches are
    // never held twice.
    constexpr std::size_t BlocksReturned = 8;
    matches_.clear();
    matches_.reserve(start_[count]);
    for (std::size_t b = 0; b < blockMatches.size(); ++b) {
        matches_.insert(matches_.end(), blockMatches[b].begin(), blockMatches[b].end());
        std::vector<std::uint16_t>().swap(blockMatches[b]);
        if ((b + 1) % BlocksReturned == 0 || b + 1 == blockMatches.size())
            ReturnFreedMemory();
    }
    MarkCopies(partPrints);
    MarkDescribed();
}

// The bits of the classes each candidate describes, the threads taking blocks of them.
void Search::MarkDescribed()
{
    auto mark = [&](std::size_t from, std::size_t to, std::uint64_t* block) {
        for (std::size_t c = from; c < to; ++c)
            ForEachGroup(c, [&](unsigned, const std::uint16_t* first, const std::uint16_t* end) {
                for (; first != end; ++first)
                    block[*first * DescribedClasses::BlockWords + ((c - from) >> 6)] |= 1ull << (c & 63);
            });
    };
    described_ = DescribedClasses(candidates_.size(), static_cast<std::size_t>(Classes()), threads_, mark);
}

// A candidate that holds the same cards as another in every class plays the same in any chart:
// only the first of them (a rule without penalties before one with) is put in. Two independent
// 64-bit sums over the (class, hold) pairs tell them apart; a rule that describes no deal is a copy
// of nothing and never put in either.
void Search::MarkCopies(const std::vector<std::vector<Fingerprint>>& parts)
{
    std::vector<Fingerprint> prints(candidates_.size());
    for (const auto& part : parts)
        for (std::size_t r = 0; r < candidates_.size(); ++r)
            prints[r].Merge(part[r]);
    std::vector<std::size_t> order(candidates_.size());
    for (std::size_t r = 0; r < order.size(); ++r)
        order[r] = r;
    // Rules without penalties first, each group in candidate order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return !candidates_[a].HasPenalty() && candidates_[b].HasPenalty();
    });
    std::vector<std::pair<Fingerprint, std::size_t>> seen;
    copy_.assign(candidates_.size(), false);
    for (std::size_t r : order) {
        if (static_cast<int>(r) == discard_)
            continue;
        if (prints[r].count == 0) {
            copy_[r] = true;
            continue;
        }
        seen.emplace_back(prints[r], r);
    }
    std::stable_sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < seen.size(); ++k)
        if (seen[k].first == seen[k - 1].first && !IsMade(seen[k].second))
            copy_[seen[k].second] = true;
    allowed_.assign(candidates_.size(), true);
    for (std::size_t r = 0; r < candidates_.size(); ++r)
        allowed_[r] = !copy_[r];
}

int Search::CandidateOf(const Rule& rule) const
{
    const auto at = std::find(candidates_.begin(), candidates_.end(), rule);
    return at == candidates_.end() ? -1 : static_cast<int>(at - candidates_.begin());
}

int Search::LineCount(const Lines& chart) const
{
    int lines = 0;
    for (std::size_t i = 0; i < chart.size(); ++i)
        lines += i > 0 && IsMade(chart[i]) && IsMade(chart[i - 1]) ? 0 : 1;
    return lines;
}

std::vector<int> Search::Positions(const Lines& chart) const
{
    std::vector<int> position(candidates_.size(), Absent);
    for (std::size_t i = 0; i < chart.size(); ++i)
        position[static_cast<std::size_t>(chart[i])] = static_cast<int>(i);
    return position;
}

std::vector<std::uint32_t> Search::Keys(const Lines& chart) const
{
    // Keys that also carry a hold (line << 5 | hold): the least key of a class's matches is its
    // deciding line and hold, with no branch to mispredict.
    std::vector<std::uint32_t> key(candidates_.size(), NoKey);
    for (std::size_t i = 0; i < chart.size(); ++i)
        key[static_cast<std::size_t>(chart[i])] = static_cast<std::uint32_t>(i) << 5;
    return key;
}

Walk Search::Blank(const Lines& chart) const
{
    const std::size_t count = static_cast<std::size_t>(Classes());
    Walk walk;
    walk.chart = chart;
    walk.decider.resize(count);
    walk.current.resize(count);
    walk.next.resize(count);
    walk.nextValue.resize(count);
    return walk;
}

Walk Search::Evaluate(const Lines& chart) const
{
    Walk walk = Blank(chart);
    const std::optional<Carried> carried = Carry(walk, false);
    Rewalk(walk, carried, [](std::size_t, int) {});
    return walk;
}

// Walks the classes that Carry left (all of them, without it), their share of the previous total
// taken out; visit(class, part) after each.
template <class Visit>
void Search::Rewalk(Walk& walk, const std::optional<Carried>& carried, Visit visit) const
{
    const std::vector<std::uint32_t> key = Keys(walk.chart);
    const std::uint32_t lastKey = key[static_cast<std::size_t>(discard_)];
    std::vector<Int128> totals(static_cast<std::size_t>(threads_), 0);
    const std::size_t count = carried ? carried->changed.size() : static_cast<std::size_t>(Classes());
    ForParts(count, PartsFor(count),
             [&](std::size_t from, std::size_t to, int part) {
                 Int128 sum = 0;
                 for (std::size_t k = from; k < to; ++k) {
                     const std::size_t c = carried ? carried->changed[k] : k;
                     if (carried)
                         sum -= static_cast<Int128>(previous_->walk.current[c]) * game_->weight[c];
                     WalkClass(c, key, lastKey, walk);
                     sum += static_cast<Int128>(walk.current[c]) * game_->weight[c];
                     visit(c, part);
                 }
                 totals[static_cast<std::size_t>(part)] = sum;
             });
    for (Int128 part : totals)
        walk.total += part;
}

// The moves' gains. Class c, of weight w(c), is decided by line d(c) and its hold is worth v(c);
// the total is the sum of w(c) v(c). Put candidate r in above line q: a class r describes, holding
// h_r(c), changes hands exactly when q <= d(c), so the gain is
//     G(r, q) = sum over c with d(c) >= q of w(c) (V(c, h_r(c)) - v(c)) = sum over q' >= q of base[r][q'],
// base[r][q'] being that sum over the classes line q' decides: one walk gives every r and q.
// Taking line i out first sends each class it decides to its next line n(c) > i, whose hold is
// worth u(c) (the discard line is never taken out, so there is one); the loss is the sum of
// w(c) (v(c) - u(c)) over them. Only those classes change their deciding line, so the table of the
// chart without line i is base with their terms moved: w(c) (V - v(c)) out of row i, w(c) (V - u(c))
// into row n(c). The change of a move is then the corrected suffix sum less the loss.
// The search's next chart is mostly its last one, a line put in or moved: the classes whose two
// lines are unchanged keep their terms, and only the rest are walked, their old terms taken out.
MoveTable Search::Prepare(const Lines& chart) const
{
    const std::size_t candidates = candidates_.size();
    MoveTable table;
    Walk& walk = table.walk;
    walk = Blank(chart);
    std::optional<Carried> carried = Carry(walk, true);
    std::vector<std::uint64_t> gains =
        carried ? std::move(carried->gains) : std::vector<std::uint64_t>(chart.size() * candidates, 0);
    // The first part adds into the gains themselves, each other one into a table of its own.
    std::vector<std::vector<std::uint64_t>> parts(static_cast<std::size_t>(threads_));
    const std::size_t walked = carried ? carried->changed.size() : static_cast<std::size_t>(Classes());
    for (int part = 1; part < PartsFor(walked); ++part)
        parts[static_cast<std::size_t>(part)].assign(gains.size(), 0);
    Rewalk(walk, carried, [&](std::size_t c, int part) {
        std::uint64_t* const gain = part == 0 ? gains.data() : parts[static_cast<std::size_t>(part)].data();
        if (carried) {
            const Walk& before = previous_->walk;
            const int at = carried->lineNow[static_cast<std::size_t>(before.decider[c])];
            if (at == walk.decider[c])
                return;  // decided by the same line, its terms stand
            if (at >= 0)
                AddGains(c, before.current[c], ~0ull, gain + static_cast<std::size_t>(at) * candidates);
        }
        AddGains(c, walk.current[c], 1, gain + static_cast<std::size_t>(walk.decider[c]) * candidates);
    });
    AddParts(gains, parts);
    FillTable(table, gains);
    // The corrections kept stand for the lines whose classes are as they were.
    if (!carried)
        kept_.assign(candidates, std::nullopt);
    else
        for (std::uint32_t c : carried->changed) {
            const Walk& before = previous_->walk;
            kept_[static_cast<std::size_t>(before.chart[static_cast<std::size_t>(before.decider[c])])].reset();
            kept_[static_cast<std::size_t>(chart[static_cast<std::size_t>(walk.decider[c])])].reset();
        }
    previous_ = Previous{walk, std::move(gains)};
    return table;
}

namespace {

// For each line of `from`, its line in `to` when it keeps its place among the most lines the two
// charts have in the same order; -1: taken out or moved.
std::vector<int> KeptLines(const Lines& from, const Lines& to)
{
    const std::size_t n = from.size(), m = to.size();
    // The longest common order of the two charts' tails from i and j.
    std::vector<int> longest((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> int& { return longest[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = from[i] == to[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<int> line(n, -1);
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (from[i] == to[j])
            line[i++] = static_cast<int>(j++);
        else if (at(i + 1, j) >= at(i, j + 1))
            ++i;
        else
            ++j;
    }
    return line;
}

}  // namespace

// What the previous table still says of the chart being walked. A class keeps its deciding and
// next line while both stay, in the same order, and no line put in above the next describes it:
// those classes are filled in, renumbered, and (gains) their gains kept. None when there is no
// previous table or when most classes change anyway.
std::optional<Search::Carried> Search::Carry(Walk& walk, bool gains) const
{
    if (!previous_)
        return std::nullopt;
    const Walk& before = previous_->walk;
    const std::size_t count = static_cast<std::size_t>(Classes());
    const std::size_t candidates = candidates_.size();
    Carried carried{KeptLines(before.chart, walk.chart), {}, {}};
    std::vector<bool> kept(walk.chart.size(), false);
    for (int line : carried.lineNow)
        if (line >= 0)
            kept[static_cast<std::size_t>(line)] = true;
    // The lines put in or moved, with the bits of their classes.
    std::vector<std::size_t> addedRules;
    for (std::size_t j = 0; j < walk.chart.size(); ++j)
        if (!kept[j])
            addedRules.push_back(static_cast<std::size_t>(walk.chart[j]));
    const std::vector<std::uint64_t> addedBits = described_.Expand(addedRules);
    std::vector<std::pair<int, const std::uint64_t*>> added;
    for (std::size_t j = 0; j < walk.chart.size(); ++j)
        if (!kept[j])
            added.emplace_back(static_cast<int>(j), addedBits.data() + added.size() * described_.Words());
    for (std::size_t c = 0; c < count; ++c) {
        const int decider = carried.lineNow[static_cast<std::size_t>(before.decider[c])];
        const int next = carried.lineNow[static_cast<std::size_t>(before.next[c])];
        // A line put in below the next one changes neither.
        bool changed = decider < 0 || next < 0;
        for (const auto& [line, bits] : added)
            changed = changed || (line < next && (bits[c >> 6] >> (c & 63) & 1) != 0);
        if (changed) {
            carried.changed.push_back(static_cast<std::uint32_t>(c));
            continue;
        }
        walk.decider[c] = decider;
        walk.next[c] = next;
        walk.current[c] = before.current[c];
        walk.nextValue[c] = before.nextValue[c];
    }
    if (carried.changed.size() > count / 2)
        return std::nullopt;
    walk.total = before.total;
    if (!gains)
        return carried;
    carried.gains.assign(walk.chart.size() * candidates, 0);
    for (std::size_t i = 0; i < before.chart.size(); ++i)
        if (const int line = carried.lineNow[i]; line >= 0)
            std::copy_n(previous_->gains.begin() + static_cast<std::ptrdiff_t>(i * candidates), candidates,
                        carried.gains.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(line) * candidates));
    return carried;
}

// Class c's deciding line and next line, with the values of their holds, from the two least keys
// (line << 5 | hold) of its matches; lastKey: the last line's, which describes every class.
void Search::WalkClass(std::size_t c, const std::vector<std::uint32_t>& key, std::uint32_t lastKey, Walk& walk) const
{
    std::uint32_t least = lastKey, next = lastKey;
    ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
        for (; first != end; ++first) {
            const std::uint32_t k = key[*first] | hold;
            next = std::min(next, std::max(least, k));
            least = std::min(least, k);
        }
    });
    walk.decider[c] = static_cast<int>(least >> 5);
    walk.current[c] = game_->Value(c, least & 31u);
    walk.next[c] = static_cast<int>(next >> 5);
    walk.nextValue[c] = game_->Value(c, next & 31u);
}

// Class c's terms of the gains, w(c) (V(c, h_r(c)) - current) for each candidate r that describes
// it, added to a line's row (sign 1) or taken from it (sign -1, wrapping).
void Search::AddGains(std::size_t c, std::int64_t current, std::uint64_t sign, std::uint64_t* row) const
{
    const std::int64_t weight = game_->weight[c];
    ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
        const std::uint64_t delta = sign * static_cast<std::uint64_t>((game_->Value(c, hold) - current) * weight);
        if (delta != 0)
            for (; first != end; ++first)
                row[*first] += delta;
    });
}

// The move table from the walk's gains (line by line, candidate by candidate; every sum is below
// 2^63 once all terms are in): line by candidate as they are, and the classes by their line.
void Search::FillTable(MoveTable& table, const std::vector<std::uint64_t>& gains) const
{
    const std::size_t width = table.walk.chart.size();
    const std::size_t candidates = candidates_.size();
    const std::size_t count = static_cast<std::size_t>(Classes());
    table.base.resize(candidates * width);
    std::transform(gains.begin(), gains.end(), table.base.begin(),
                   [](std::uint64_t gain) { return static_cast<std::int64_t>(gain); });
    const std::vector<int>& decider = table.walk.decider;
    table.byLineStart.assign(width + 1, 0);
    for (std::size_t c = 0; c < count; ++c)
        ++table.byLineStart[static_cast<std::size_t>(decider[c]) + 1];
    for (std::size_t i = 0; i < width; ++i)
        table.byLineStart[i + 1] += table.byLineStart[i];
    table.byLine.resize(count);
    std::vector<std::uint32_t> fill(table.byLineStart.begin(), table.byLineStart.end() - 1);
    for (std::size_t c = 0; c < count; ++c)
        table.byLine[fill[static_cast<std::size_t>(decider[c])]++] = static_cast<std::uint32_t>(c);
}

// The base table's corrections for the chart without line `out` (see Prepare): the classes it
// decides moved to their next line, and what taking it out loses; the threads share the classes.
Search::Gains Search::Corrections(const MoveTable& table, std::size_t out) const
{
    const Walk& walk = table.walk;
    const std::size_t width = walk.chart.size();
    Gains result;
    result.column.assign(width, -1);
    result.candidates = candidates_.size();
    if (out >= width)
        return result;
    // The table is the last prepared chart's when the charts agree.
    std::optional<KeptCorrection>* const kept =
        previous_ && previous_->walk.chart == walk.chart ? &kept_[static_cast<std::size_t>(walk.chart[out])] : nullptr;
    if (kept && *kept) {
        const Lines& next = (*kept)->next;
        for (std::size_t k = 0; k < next.size(); ++k)
            result.column[static_cast<std::size_t>(std::find(walk.chart.begin(), walk.chart.end(), next[k]) -
                                                   walk.chart.begin())] = static_cast<int>(k);
        result.rows = (*kept)->rows;
        result.loss = (*kept)->loss;
        return result;
    }
    const std::uint32_t* const classes = table.byLine.data() + table.byLineStart[out];
    const std::size_t count = table.byLineStart[out + 1] - table.byLineStart[out];
    std::size_t columns = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (int& at = result.column[static_cast<std::size_t>(walk.next[classes[k]])]; at < 0)
            at = static_cast<int>(columns++);
    // The first part adds into the rows themselves, each other one into rows of its own.
    std::vector<std::vector<std::uint64_t>> parts(static_cast<std::size_t>(threads_));
    std::vector<Int128> losses(static_cast<std::size_t>(threads_), 0);
    result.rows.assign(columns * result.candidates, 0);
    ForParts(count, PartsFor(count), [&](std::size_t from, std::size_t to, int part) {
        auto& rows = part == 0 ? result.rows : parts[static_cast<std::size_t>(part)];
        if (part > 0)
            rows.assign(columns * result.candidates, 0);
        Int128 loss = 0;
        for (std::size_t k = from; k < to; ++k) {
            const std::size_t c = classes[k];
            loss += static_cast<Int128>(walk.current[c] - walk.nextValue[c]) * game_->weight[c];
            const auto at = static_cast<std::size_t>(result.column[static_cast<std::size_t>(walk.next[c])]);
            AddGains(c, walk.nextValue[c], 1, rows.data() + at * result.candidates);
        }
        losses[static_cast<std::size_t>(part)] = loss;
    });
    AddParts(result.rows, parts);
    for (Int128 loss : losses)
        result.loss += loss;
    if (kept) {
        Lines next(columns);
        for (std::size_t i = 0; i < width; ++i)
            if (result.column[i] >= 0)
                next[static_cast<std::size_t>(result.column[i])] = walk.chart[i];
        *kept = KeptCorrection{std::move(next), result.rows, result.loss};
    }
    return result;
}

Move Search::BestMove(const MoveTable& table, std::size_t out, int lineBudget, int only, int except) const
{
    const Lines& chart = table.walk.chart;
    const std::size_t width = chart.size();
    const std::size_t candidates = candidates_.size();
    const Gains corrections = Corrections(table, out);
    const std::vector<int> position = Positions(chart);
    Lines trial = chart;
    int taken = -1;
    if (out < width) {
        trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(out));
        taken = chart[out];
    }
    const int lines = LineCount(trial);
    // Every candidate's gain summed from the last line up at once, a row of the table and of the
    // corrections at a time. Each keeps its highest gain that fits the budget where it is first
    // reached (only: the first place that fits, then any higher gain), so the move is the first
    // highest in the order of candidates, as one at a time would find it. The candidates that may
    // not go in (in the chart, copies, the excepted one) are left out first.
    std::vector<std::uint32_t> movable;
    for (std::size_t r = only >= 0 ? static_cast<std::size_t>(only) : 0;
         r < (only >= 0 ? static_cast<std::size_t>(only) + 1 : candidates); ++r) {
        const int r32 = static_cast<int>(r);
        if ((position[r] == Absent || r32 == taken) && r32 != discard_ && allowed_[r] && r32 != except)
            movable.push_back(static_cast<std::uint32_t>(r));
    }
    const std::size_t count = movable.size();
    std::vector<Int128> sum(count, 0), most(count, 0);
    std::vector<int> where(count, -1);
    std::vector<std::uint8_t> made(count);
    for (std::size_t k = 0; k < count; ++k)
        made[k] = IsMade(static_cast<int>(movable[k])) ? 1 : 0;
    for (std::size_t q = width; q-- > 0;) {
        if (q != out) {
            const std::int64_t* const row = table.base.data() + q * candidates;
            for (std::size_t k = 0; k < count; ++k)
                sum[k] += row[movable[k]];
        }
        if (const int column = corrections.column[q]; column >= 0) {
            const std::uint64_t* const fix = corrections.rows.data() + static_cast<std::size_t>(column) * candidates;
            for (std::size_t k = 0; k < count; ++k)
                sum[k] += static_cast<std::int64_t>(fix[movable[k]]);
        }
        if (q == out)
            continue;
        // Above line `out` is, once it is out, above the line after it.
        const std::size_t at = q < out || out == width ? q : q - 1;
        const bool madeFits = lines + LinesAdded(trial, true, at) <= lineBudget;
        const bool otherFits = lines + LinesAdded(trial, false, at) <= lineBudget;
        for (std::size_t k = 0; k < count; ++k)
            if ((made[k] ? madeFits : otherFits) && (sum[k] > most[k] || (only >= 0 && where[k] < 0))) {
                most[k] = sum[k];
                where[k] = static_cast<int>(at);
            }
    }
    Move best;
    Int128 bestGain = 0;
    for (std::size_t k = 0; k < count; ++k)
        if (where[k] >= 0 && (only >= 0 || most[k] > bestGain)) {
            best = {static_cast<int>(movable[k]), where[k], 0};
            bestGain = most[k];
        }
    best.change = bestGain - corrections.loss;
    return best;
}

Move Search::BestSafeInsertion(const MoveTable& table, int lineBudget) const
{
    const Walk& walk = table.walk;
    const std::size_t width = walk.chart.size();
    const std::size_t candidates = candidates_.size();
    // Line by line, candidate by candidate: whether some deal that line decides would be held worse.
    std::vector<std::vector<std::uint8_t>> losses(static_cast<std::size_t>(threads_));
    ForParts([&](std::size_t from, std::size_t to, int part) {
        auto& loss = losses[static_cast<std::size_t>(part)];
        loss.assign(candidates * width, 0);
        for (std::size_t c = from; c < to; ++c) {
            std::uint8_t* row = loss.data() + static_cast<std::size_t>(walk.decider[c]) * candidates;
            ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
                if (game_->Value(c, hold) < walk.current[c])
                    for (; first != end; ++first)
                        row[*first] = 1;
            });
        }
    });
    const std::vector<int> position = Positions(walk.chart);
    const int lines = LineCount(walk.chart);
    Move best;
    for (std::size_t r = 0; r < candidates; ++r) {
        const int r32 = static_cast<int>(r);
        if (position[r] != Absent || r32 == discard_ || !allowed_[r])
            continue;
        Int128 sum = 0;
        bool safe = true;
        for (std::size_t q = width; q-- > 0 && safe;) {
            sum += table.base[q * candidates + r];
            for (const auto& loss : losses)
                safe = safe && loss[q * candidates + r] == 0;
            if (safe && sum > best.change && lines + LinesAdded(walk.chart, r32, q) <= lineBudget)
                best = {r32, static_cast<int>(q), sum};
        }
    }
    return best;
}

std::vector<Int128> Search::RemovalLosses(const Walk& walk) const
{
    return ByLine(walk, [&](std::size_t c) { return walk.current[c] - walk.nextValue[c]; });
}

std::vector<Int128> Search::LineCosts(const Walk& walk) const
{
    return ByLine(walk, [&](std::size_t c) { return game_->best[c] - walk.current[c]; });
}

std::vector<Int128> Search::Decides(const Walk& walk) const
{
    return ByLine(walk, [](std::size_t) { return std::int64_t{1}; });
}

// The start is built the way a player ranks holds, by their worth: of the deals no line placed so
// far decides, the candidate whose hold is worth most on average over those it describes goes
// next (ties: the one describing more), until discarding everything is worth as much. A hold's
// worth barely depends on the cards thrown away, so this order is close to the best play, and it
// needs no knowledge of the table. Each round is one pass over the undecided classes, which also
// retires the classes the last pick decides.
Lines Search::GreedyOrder() const
{
    const std::size_t candidates = candidates_.size();
    // Per part of the classes, each candidate's summed hold values and weights over the undecided
    // classes it describes; "discard everything" describes them all.
    std::vector<std::vector<Int128>> sums(static_cast<std::size_t>(threads_));
    std::vector<std::vector<std::int64_t>> weights(static_cast<std::size_t>(threads_));
    std::vector<std::uint8_t> decided(static_cast<std::size_t>(Classes()), 0);
    auto account = [&](std::size_t c, int part, int sign) {
        auto& sum = sums[static_cast<std::size_t>(part)];
        auto& weight = weights[static_cast<std::size_t>(part)];
        const std::int64_t w = sign * game_->weight[c];
        sum[static_cast<std::size_t>(discard_)] += static_cast<Int128>(game_->Value(c, 0)) * w;
        weight[static_cast<std::size_t>(discard_)] += w;
        ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
            const Int128 value = static_cast<Int128>(game_->Value(c, hold)) * w;
            for (; first != end; ++first) {
                sum[*first] += value;
                weight[*first] += w;
            }
        });
    };
    ForParts([&](std::size_t from, std::size_t to, int part) {
        sums[static_cast<std::size_t>(part)].assign(candidates, 0);
        weights[static_cast<std::size_t>(part)].assign(candidates, 0);
        for (std::size_t c = from; c < to; ++c)
            account(c, part, 1);
    });
    std::vector<bool> placed(candidates, false);
    Lines order;
    while (true) {
        std::vector<Int128> sum(candidates, 0);
        std::vector<Int128> weight(candidates, 0);
        for (std::size_t part = 0; part < sums.size(); ++part)
            for (std::size_t r = 0; r < candidates; ++r) {
                sum[r] += sums[part][r];
                weight[r] += weights[part][r];
            }
        // The highest average, exactly (a / b > c / d as a d > c b); ties to the broader rule.
        int pick = discard_;
        for (std::size_t r = 0; r < candidates; ++r) {
            if (placed[r] || !allowed_[r] || weight[r] == 0 || static_cast<int>(r) == discard_)
                continue;
            const auto p = static_cast<std::size_t>(pick);
            const Int128 lhs = sum[r] * weight[p], rhs = sum[p] * weight[r];
            if (lhs > rhs || (lhs == rhs && weight[r] > weight[p]))
                pick = static_cast<int>(r);
        }
        order.push_back(pick);
        if (pick == discard_)
            break;
        placed[static_cast<std::size_t>(pick)] = true;
        // The classes the pick describes are decided from now on.
        const std::vector<std::uint64_t> marked = described_.Expand({static_cast<std::size_t>(pick)});
        ForParts([&](std::size_t from, std::size_t to, int part) {
            for (std::size_t c = from; c < to; ++c)
                if (!decided[c] && (marked[c >> 6] >> (c & 63) & 1) != 0) {
                    decided[c] = 1;
                    account(c, part, -1);
                }
        });
    }
    // The pat hands the deals above left undecided, where they cannot change a hold.
    for (std::size_t r = 0; r < candidates; ++r)
        if (!placed[r] && IsPat(candidates_[r], words_))
            order.insert(order.end() - 1, static_cast<int>(r));
    return order;
}

// As if the chart were walked anew after each removal, but only the classes that the line taken
// out decided, or would have decided next, are walked again: the rest keep their two lines.
void Search::Shorten(Lines& chart, int lineBudget) const
{
    auto remaining = [&](const std::vector<bool>& out) {
        Lines kept;
        for (std::size_t i = 0; i < chart.size(); ++i)
            if (!out[i])
                kept.push_back(chart[i]);
        return kept;
    };
    std::vector<bool> out(chart.size(), false);
    if (LineCount(chart) <= lineBudget)
        return;
    Walk walk = Evaluate(chart);
    std::vector<Int128> losses = RemovalLosses(walk);
    std::vector<std::uint32_t> key = Keys(chart);
    const std::uint32_t lastKey = key[static_cast<std::size_t>(discard_)];
    while (LineCount(remaining(out)) > lineBudget) {
        std::size_t cheapest = chart.size();
        for (std::size_t i = 0; i + 1 < chart.size(); ++i)
            if (!out[i] && !IsMade(chart[i]) && (cheapest == chart.size() || losses[i] < losses[cheapest]))
                cheapest = i;
        if (cheapest == chart.size())
            break;
        out[cheapest] = true;
        key[static_cast<std::size_t>(chart[cheapest])] = NoKey;
        const int gone = static_cast<int>(cheapest);
        for (std::size_t c = 0; c < static_cast<std::size_t>(Classes()); ++c) {
            if (walk.decider[c] != gone && walk.next[c] != gone)
                continue;
            const std::int64_t weight = game_->weight[c];
            losses[static_cast<std::size_t>(walk.decider[c])] -=
                static_cast<Int128>(walk.current[c] - walk.nextValue[c]) * weight;
            WalkClass(c, key, lastKey, walk);
            losses[static_cast<std::size_t>(walk.decider[c])] +=
                static_cast<Int128>(walk.current[c] - walk.nextValue[c]) * weight;
        }
    }
    chart = remaining(out);
}

bool Search::Independent(const Walk& walk, std::size_t i) const
{
    const std::uint32_t lower = static_cast<std::uint32_t>(walk.chart[i + 1]);
    const std::uint32_t upper = static_cast<std::uint32_t>(walk.chart[i]);
    if (walk.chart[i + 1] == discard_)
        return false;
    for (std::size_t c = 0; c < static_cast<std::size_t>(Classes()); ++c) {
        if (walk.decider[c] != static_cast<int>(i))
            continue;
        unsigned upperHold = 32, lowerHold = 32;
        ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
            for (; first != end; ++first) {
                if (*first == upper)
                    upperHold = hold;
                if (*first == lower)
                    lowerHold = hold;
            }
        });
        if (lowerHold != 32 && lowerHold != upperHold)
            return false;
    }
    return true;
}

std::optional<std::size_t> Search::BestBelow(const Walk& walk, std::size_t i) const
{
    const std::vector<int> position = Positions(walk.chart);
    std::vector<Int128> recovered(walk.chart.size(), 0);
    for (std::size_t c = 0; c < static_cast<std::size_t>(Classes()); ++c) {
        if (static_cast<std::size_t>(walk.decider[c]) != i || walk.current[c] == game_->best[c])
            continue;
        int first = Absent;
        ForEachGroup(c, [&](unsigned hold, const std::uint16_t* at, const std::uint16_t* end) {
            if (game_->Value(c, hold) != game_->best[c])
                return;
            for (; at != end; ++at)
                if (position[*at] > static_cast<int>(i))
                    first = std::min(first, position[*at]);
        });
        if (first != Absent)
            recovered[static_cast<std::size_t>(first)] +=
                static_cast<Int128>(game_->best[c] - walk.current[c]) * game_->weight[c];
    }
    const auto most = std::max_element(recovered.begin(), recovered.end());
    if (*most == 0)
        return std::nullopt;
    return static_cast<std::size_t>(most - recovered.begin());
}

// The lines candidate r adds put in above line `at` (made hands next to made hands share one).
int Search::LinesAdded(const Lines& chart, int r, std::size_t at) const noexcept
{
    return LinesAdded(chart, IsMade(r), at);
}

// The same for a made hand's rule (made) or another.
int Search::LinesAdded(const Lines& chart, bool made, std::size_t at) const noexcept
{
    const bool before = at > 0 && IsMade(chart[at - 1]);
    const bool after = IsMade(chart[at]);
    return 1 - (made && before ? 1 : 0) - (made && after ? 1 : 0) + (before && after ? 1 : 0);
}

// A figure of each class, times its weight, summed by the line that decides it.
template <class Figure>
std::vector<Int128> Search::ByLine(const Walk& walk, Figure figure) const
{
    std::vector<Int128> sum(walk.chart.size(), 0);
    for (std::size_t c = 0; c < static_cast<std::size_t>(Classes()); ++c)
        sum[static_cast<std::size_t>(walk.decider[c])] += static_cast<Int128>(figure(c)) * game_->weight[c];
    return sum;
}

// Splits the classes into one piece per thread, in order.
template <class Work>
void Search::ForParts(Work work) const
{
    ForParts(static_cast<std::size_t>(Classes()), work);
}

// Splits 0..count into one piece per thread, in order.
template <class Work>
void Search::ForParts(std::size_t count, Work work) const
{
    ForParts(count, threads_, work);
}

// Splits 0..count into `parts` pieces (at most one per thread), in order.
template <class Work>
void Search::ForParts(std::size_t count, int parts, Work work) const
{
    const auto n = static_cast<std::size_t>(parts);
    Share(parts, [&](int part) {
        const std::size_t from = count * static_cast<std::size_t>(part) / n;
        const std::size_t to = count * static_cast<std::size_t>(part + 1) / n;
        work(from, to, part);
    });
}

int Search::PartsFor(std::size_t classes) const noexcept
{
    const std::size_t parts = classes / LeastClassesPerPart;
    return static_cast<int>(std::clamp<std::size_t>(parts, 1, static_cast<std::size_t>(threads_)));
}

// visit(hold, first, end) for each group of candidates that take the same hold in class c.
template <class Visit>
void Search::ForEachGroup(std::size_t c, Visit visit) const
{
    const std::uint16_t* at = matches_.data() + start_[c];
    const std::uint16_t* const end = matches_.data() + start_[c + 1];
    while (at != end) {
        const unsigned header = *at++;
        visit(header & 31u, at, at + (header >> 5));
        at += header >> 5;
    }
}

}  // namespace odds::chartgen
