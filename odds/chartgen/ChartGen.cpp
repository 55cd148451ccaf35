#include "ChartGen.h"

#include "ChartEval.h"
#include "ChartTidy.h"
#include "GameWalk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>
#include <stdexcept>

namespace odds {

std::vector<ChartRequest> RequestsFor(std::optional<Tier> tier, int lines)
{
    const int limit = tier ? TierLineLimit(*tier) : lines;
    std::vector<ChartRequest> steps;
    for (Tier step : {Tier::Beginner, Tier::Intermediate, Tier::Expert}) {
        const int stepLines = TierLineLimit(step);
        if (stepLines >= limit) {
            steps.push_back({limit, limit > TierLineLimit(Tier::Intermediate)});
            break;
        }
        steps.push_back({stepLines, step == Tier::Expert});
    }
    if (steps.back().lines < limit)
        steps.push_back({limit, true});
    return steps;
}

namespace {

constexpr unsigned AllRanks = (1u << RankCount) - 1;
constexpr int Absent = std::numeric_limits<int>::max();
constexpr std::uint32_t NoKey = std::numeric_limits<std::uint32_t>::max();

// The rules the search may use. Qualifiers only where they say something under these pay rules:
// when every pair pays, every card is high and high-card counts tell nothing.
std::vector<Rule> Candidates(int minPair, bool penalties)
{
    std::vector<Rule> list;
    const bool highMatters = minPair > 0;
    for (int made = 0; made < MadeHandCount; ++made) {
        Rule rule;
        rule.kind = Rule::Kind::Made;
        rule.made[0] = static_cast<MadeHand>(made);
        rule.madeCount = 1;
        list.push_back(rule);
    }
    auto pair = [&](unsigned ranks) {
        Rule rule;
        rule.kind = Rule::Kind::Pair;
        rule.ranks = ranks;
        if (std::find(list.begin(), list.end(), rule) == list.end())
            list.push_back(rule);
    };
    for (int rank = 0; rank < RankCount; ++rank) {
        pair(AllRanks & ~((1u << rank) - 1));  // this rank or higher
        pair((2u << rank) - 1);                // this rank or lower
        pair(1u << rank);
    }
    // Penalty variants of a rule: none stated, then each stated alone.
    auto withPenalties = [&](Rule rule) {
        list.push_back(rule);
        if (!penalties)
            return;
        for (int value : {0, 1}) {
            Rule flush = rule;
            flush.flushPenalty = value;
            // A flush penalty needs a suited set: for exact ranks and high cards unsuited it is
            // never there, and two or more cards that have one are suited, which the suited rule
            // says already.
            const bool ofSets = rule.kind == Rule::Kind::Ranks || rule.kind == Rule::Kind::HighCards;
            if (value == 0 || !ofSets || rule.suited == 1 || (rule.suited < 0 && rule.size < 2))
                list.push_back(flush);
            if (rule.kind != Rule::Kind::FlushDraw) {
                Rule straight = rule;
                straight.straightPenalty = value;
                list.push_back(straight);
            }
        }
    };
    auto draw = [&](Rule::Kind kind, int size, bool fits) {
        const int maxFits = 6 - size;
        for (int fit = -1; fit <= (fits ? maxFits : -1); ++fit)
            for (int high = -1; high <= (highMatters ? size : -1); ++high) {
                if (fit == 0)
                    continue;
                Rule rule;
                rule.kind = kind;
                rule.size = size;
                rule.fits = fit;
                rule.high = high;
                withPenalties(rule);
            }
    };
    for (int size = 2; size <= 4; ++size) {
        draw(Rule::Kind::RoyalDraw, size, false);
        draw(Rule::Kind::StraightFlushDraw, size, true);
        draw(Rule::Kind::FlushDraw, size, false);
        draw(Rule::Kind::StraightDraw, size, true);
    }
    for (unsigned ranks = 1; ranks <= AllRanks; ++ranks) {
        // Three exact ranks only among the royal ranks: below them the draws say it shorter.
        if (std::popcount(ranks) > 3 || (std::popcount(ranks) == 3 && (ranks & ((1u << Ten) - 1))))
            continue;
        for (int suited = -1; suited <= 1; ++suited) {
            Rule rule;
            rule.kind = Rule::Kind::Ranks;
            rule.ranks = ranks;
            rule.size = std::popcount(ranks);
            rule.suited = rule.size == 1 ? -1 : suited;
            if (rule.size == 1 && suited != -1)
                continue;
            if (rule.size <= 2)
                withPenalties(rule);
            else
                list.push_back(rule);
        }
    }
    // Choices of two-card sets sharing one rank: the rank with each of a run of two or three
    // ranks above it ("J 10, Q 10 or K 10 suited"), or, among the high ranks, below it ("A K, A Q
    // or A J suited").
    auto choices = [&](int anchor, int first, int step) {
        for (int length = 2; length <= 3 && first + step * (length - 1) >= 0 && first + step * (length - 1) < RankCount;
             ++length)
            for (int suited = 0; suited <= 1; ++suited) {
                Rule rule;
                rule.kind = Rule::Kind::Ranks;
                rule.size = 2;
                rule.suited = suited;
                rule.ranks = 1u << anchor | 1u << first;
                for (int i = 1; i < length; ++i)
                    rule.orRanks[static_cast<std::size_t>(i - 1)] = 1u << anchor | 1u << (first + step * i);
                list.push_back(rule);
            }
    };
    for (int anchor = 0; anchor < RankCount; ++anchor)
        for (int first = anchor + 1; first < RankCount; ++first)
            choices(anchor, first, 1);
    for (int anchor = Ten; anchor < RankCount; ++anchor)
        for (int first = anchor - 1; first >= 1; --first)
            choices(anchor, first, -1);
    if (highMatters)
        for (int size = 1; size <= 4; ++size)
            for (int suited = -1; suited <= 1; ++suited)
                for (bool lowest : {false, true}) {
                    Rule rule;
                    rule.kind = Rule::Kind::HighCards;
                    rule.size = size;
                    rule.suited = size == 1 ? -1 : suited;
                    rule.lowest = lowest;
                    if ((size == 1 && suited != -1) || (size == 1 && lowest))
                        continue;
                    withPenalties(rule);
                }
    Rule discard;
    discard.kind = Rule::Kind::Discard;
    list.push_back(discard);
    return list;
}

// The pat hands, which every generated chart names.
bool IsPat(const Rule& rule) noexcept
{
    if (rule.kind != Rule::Kind::Made)
        return false;
    const MadeHand made = rule.made[0];
    return made != MadeHand::ThreeOfAKind && made != MadeHand::TwoPair;
}

// Made hands first, then pairs, then the rest, for lines whose order does not change play.
int ReadingOrder(const Rule& rule) noexcept
{
    switch (rule.kind) {
    case Rule::Kind::Made:
        return static_cast<int>(rule.made[0]);
    case Rule::Kind::Pair:
        return MadeHandCount;
    case Rule::Kind::Discard:
        return MadeHandCount + 2;
    default:
        return MadeHandCount + 1;
    }
}

class Search {
public:
    Search(const PayRules& rules, int threads, bool penalties)
        : rules_(rules), threads_(std::max(threads, 1)), game_(ClassValuesFor(rules, threads))
    {
        BuildMatches(penalties);
    }

    // From now on only rules without penalty qualifiers, or all, may be added.
    void AllowPenalties(bool penalties)
    {
        for (std::size_t r = 0; r < candidates_.size(); ++r)
            allowed_[r] = penalties || !candidates_[r].HasPenalty();
    }

    // Builds what each candidate holds in each deal class, once for every tier.
    void BuildMatches(bool penalties)
    {
        candidates_ = Candidates(rules_.minPair, penalties);
        if (candidates_.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::logic_error("too many candidate rules to number in 16 bits");
        allowed_.assign(candidates_.size(), true);
        discard_ = static_cast<int>(candidates_.size()) - 1;
        const RuleMatcher matcher({candidates_.begin(), candidates_.begin() + discard_});
        const std::size_t count = Classes();
        std::vector<std::vector<std::uint16_t>> partMatches(static_cast<std::size_t>(threads_));
        std::vector<std::uint32_t> sizes(count);
        ForParts([&](std::size_t from, std::size_t to, int part) {
            auto& out = partMatches[static_cast<std::size_t>(part)];
            RuleMatcher::Scratch scratch = matcher.MakeScratch();
            std::array<std::vector<std::uint16_t>, 32> byHold;
            for (std::size_t c = from; c < to; ++c) {
                const std::size_t before = out.size();
                matcher.Match(HandView(game_->cards[c], rules_.minPair), scratch,
                              [&](int r, unsigned hold) { byHold[hold].push_back(static_cast<std::uint16_t>(r)); });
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
        });
        start_.assign(count + 1, 0);
        for (std::size_t c = 0; c < count; ++c)
            start_[c + 1] = start_[c] + sizes[c];
        matches_.clear();
        matches_.reserve(start_[count]);
        for (auto& part : partMatches) {
            matches_.insert(matches_.end(), part.begin(), part.end());
            std::vector<std::uint16_t>().swap(part);
        }
        decider_.resize(count);
        current_.resize(count);
    }

    int CandidateOf(const Rule& rule) const
    {
        const auto at = std::find(candidates_.begin(), candidates_.end(), rule);
        return at == candidates_.end() ? -1 : static_cast<int>(at - candidates_.begin());
    }
    const Rule& CandidateRule(int r) const { return candidates_[static_cast<std::size_t>(r)]; }
    int Discard() const noexcept { return discard_; }

    // The chart's lines once adjacent made-hand rules share a line.
    int LineCount(const std::vector<int>& chart) const
    {
        int lines = 0;
        for (std::size_t i = 0; i < chart.size(); ++i)
            lines += i > 0 && IsMade(chart[i]) && IsMade(chart[i - 1]) ? 0 : 1;
        return lines;
    }

    // Plays the chart on every class: each class's deciding line and value; the exact total.
    Int128 Evaluate(const std::vector<int>& chart) { return Walk(chart, false); }

    // Evaluate, and in the same walk what moves would gain (for BestInsertion and BestMove): each
    // class's next line, and what every candidate would gain placed above each line, so that taking
    // out any one line and putting one in costs only the classes that line decides.
    Int128 Prepare(const std::vector<int>& chart) { return Walk(chart, true); }

    struct Insertion {
        int candidate = -1;
        int at = 0;
        Int128 gain = 0;
    };

    // After Prepare(chart): the one new rule and place that raise the total most within the line
    // budget (gain 0 when none does).
    // only: the one candidate to place, even where it gains nothing.
    Insertion BestInsertion(const std::vector<int>& chart, int lineBudget, int only = -1)
    {
        const Move move = BestMove(chart, chart.size(), lineBudget, only);
        return {move.candidate, move.at, move.change};
    }

    struct Move {
        int candidate = -1;
        int at = 0;         // where it goes in the chart without the line taken out
        Int128 change = 0;  // the total then, less the chart's
    };

    // After Prepare(chart): the rule and place that raise the total most while no deal it comes to
    // decide is held worse than now (gain 0 when none does). Such a line never has to be taken
    // back, where the line that gains most may hold some deals worse and block the way to a chart
    // that needs several lines to beat it.
    Insertion BestSafeInsertion(const std::vector<int>& chart, int lineBudget)
    {
        const std::size_t width = chart.size();
        const std::size_t candidates = candidates_.size();
        // Line by line, candidate by candidate: whether some deal that line decides would be held worse.
        std::vector<std::vector<std::uint8_t>> losses(static_cast<std::size_t>(threads_));
        ForParts([&](std::size_t from, std::size_t to, int part) {
            auto& loss = losses[static_cast<std::size_t>(part)];
            loss.assign(candidates * width, 0);
            for (std::size_t c = from; c < to; ++c) {
                std::uint8_t* row = loss.data() + static_cast<std::size_t>(decider_[c]) * candidates;
                ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
                    if (game_->Value(c, hold) < current_[c])
                        for (; first != end; ++first)
                            row[*first] = 1;
                });
            }
        });
        const int lines = LineCount(chart);
        Insertion best;
        for (std::size_t r = 0; r < candidates; ++r) {
            const int r32 = static_cast<int>(r);
            if (position_[r] != Absent || r32 == discard_ || !allowed_[r])
                continue;
            Int128 sum = 0;
            bool safe = true;
            for (std::size_t q = width; q-- > 0 && safe;) {
                sum += base_[r * width + q];
                for (const auto& loss : losses)
                    safe = safe && loss[q * candidates + r] == 0;
                if (safe && sum > best.gain && lines + LinesAdded(chart, r32, q) <= lineBudget)
                    best = {r32, static_cast<int>(q), sum};
            }
        }
        return best;
    }

private:
    Int128 Walk(const std::vector<int>& chart, bool prepare)
    {
        // Asked again of the chart just walked: everything is as it was.
        if (chart == walked_ && (prepared_ || !prepare))
            return walkedTotal_;
        position_.assign(candidates_.size(), Absent);
        // The same as keys that also carry a hold (line << 5 | hold): the least key of a class's
        // matches is its deciding line and hold, with no branch to mispredict.
        key_.assign(candidates_.size(), NoKey);
        for (std::size_t i = 0; i < chart.size(); ++i) {
            position_[static_cast<std::size_t>(chart[i])] = static_cast<int>(i);
            key_[static_cast<std::size_t>(chart[i])] = static_cast<std::uint32_t>(i) << 5;
        }
        const int last = position_[static_cast<std::size_t>(discard_)];
        const std::uint32_t lastKey = static_cast<std::uint32_t>(last) << 5;
        const std::size_t width = chart.size();
        const std::size_t candidates = candidates_.size();
        const std::size_t size = candidates * width;
        const std::size_t count = Classes();
        next_.resize(count);
        nextValue_.resize(count);
        std::vector<Int128> totals(static_cast<std::size_t>(threads_), 0);
        // Every total is below 2^63 (the best payout, EvScale and the deal count multiplied), so the
        // gains add up in 64 bits.
        std::vector<std::vector<std::int64_t>> gains(static_cast<std::size_t>(threads_));
        ForParts([&](std::size_t from, std::size_t to, int part) {
            auto& gain = gains[static_cast<std::size_t>(part)];
            if (prepare)
                gain.assign(size, 0);
            Int128 sum = 0;
            for (std::size_t c = from; c < to; ++c) {
                // The two least keys: the deciding line and the next line that describes the class.
                std::uint32_t least = lastKey, next = lastKey;
                ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
                    for (; first != end; ++first) {
                        const std::uint32_t key = key_[*first] | hold;
                        next = std::min(next, std::max(least, key));
                        least = std::min(least, key);
                    }
                });
                const int decider = static_cast<int>(least >> 5);
                const std::int64_t current = game_->Value(c, least & 31u);
                decider_[c] = decider;
                current_[c] = current;
                next_[c] = static_cast<int>(next >> 5);
                nextValue_[c] = game_->Value(c, next & 31u);
                sum += static_cast<Int128>(current) * game_->weight[c];
                if (!prepare)
                    continue;
                // Line by line here, candidate by candidate in base_: a class's gains go to one row.
                std::int64_t* row = gain.data() + static_cast<std::size_t>(decider) * candidates;
                ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
                    const std::int64_t delta = (game_->Value(c, hold) - current) * game_->weight[c];
                    if (delta != 0)
                        for (; first != end; ++first)
                            row[*first] += delta;
                });
            }
            totals[static_cast<std::size_t>(part)] = sum;
        });
        Int128 total = 0;
        for (Int128 part : totals)
            total += part;
        walked_ = chart;
        walkedTotal_ = total;
        prepared_ = prepare;
        if (!prepare)
            return total;
        base_.resize(size);
        for (std::size_t r = 0; r < candidates; ++r)
            for (std::size_t q = 0; q < width; ++q) {
                std::int64_t sum = 0;
                for (const auto& gain : gains)
                    sum += gain[q * candidates + r];
                base_[r * width + q] = sum;
            }
        // The classes grouped by their deciding line.
        byLineStart_.assign(width + 1, 0);
        for (std::size_t c = 0; c < count; ++c)
            ++byLineStart_[static_cast<std::size_t>(decider_[c]) + 1];
        for (std::size_t i = 0; i < width; ++i)
            byLineStart_[i + 1] += byLineStart_[i];
        byLine_.resize(count);
        std::vector<std::uint32_t> fill(byLineStart_.begin(), byLineStart_.end() - 1);
        for (std::size_t c = 0; c < count; ++c)
            byLine_[fill[static_cast<std::size_t>(decider_[c])]++] = static_cast<std::uint32_t>(c);
        return total;
    }

public:
    // After Prepare(chart): the best rule to put in once line i is taken out (none when i is
    // the chart's size), and where, within the line budget. only: the one candidate to place.
    Move BestMove(const std::vector<int>& chart, std::size_t i, int lineBudget, int only)
    {
        const std::size_t width = chart.size();
        correction_.assign(candidates_.size() * width, 0);
        Int128 loss = 0;
        for (std::uint32_t k = i < width ? byLineStart_[i] : 0; i < width && k < byLineStart_[i + 1]; ++k) {
            const std::size_t c = byLine_[k];
            const std::int64_t weight = game_->weight[c];
            const std::int64_t current = current_[c];
            const std::int64_t next = nextValue_[c];
            const std::size_t nextAt = static_cast<std::size_t>(next_[c]);
            loss += static_cast<Int128>(current - next) * weight;
            ForEachGroup(c, [&](unsigned hold, const std::uint16_t* first, const std::uint16_t* end) {
                const std::int64_t value = game_->Value(c, hold);
                for (; first != end; ++first) {
                    const std::size_t r = *first;
                    correction_[r * width + i] -= (value - current) * weight;
                    correction_[r * width + nextAt] += (value - next) * weight;
                }
            });
        }
        std::vector<int> trial = chart;
        int out = -1;
        if (i < width) {
            trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(i));
            out = chart[i];
        }
        const int lines = LineCount(trial);
        Move best;
        Int128 bestGain = 0;
        bool found = false;
        for (std::size_t r = 0; r < candidates_.size(); ++r) {
            const int r32 = static_cast<int>(r);
            if ((position_[r] != Absent && r32 != out) || r32 == discard_ || !allowed_[r] || (only >= 0 && r32 != only))
                continue;
            Int128 sum = 0;
            for (std::size_t q = width; q-- > 0;) {
                sum += base_[r * width + q] + correction_[r * width + q];
                if (q == i)
                    continue;
                if (only < 0 ? sum <= bestGain : found && sum <= bestGain)
                    continue;
                const std::size_t at = q < i || i == width ? q : q - 1;
                if (lines + LinesAdded(trial, r32, at) > lineBudget)
                    continue;
                best = {r32, static_cast<int>(at), 0};
                bestGain = sum;
                found = true;
            }
        }
        best.change = bestGain - loss;
        return best;
    }

    // After Evaluate(chart): what taking each line out would cost, each class decided by it going to
    // the next line that describes it.
    std::vector<Int128> RemovalLosses() const
    {
        return ByLine([&](std::size_t c) { return current_[c] - nextValue_[c]; });
    }

    // Whether swapping lines i and i + 1 leaves every hold as it is (after Evaluate(chart)).
    bool Independent(const std::vector<int>& chart, std::size_t i) const
    {
        const std::uint32_t lower = static_cast<std::uint32_t>(chart[i + 1]);
        const std::uint32_t upper = static_cast<std::uint32_t>(chart[i]);
        if (chart[i + 1] == discard_)
            return false;
        for (std::size_t c = 0; c < Classes(); ++c) {
            if (decider_[c] != static_cast<int>(i))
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

    // After Evaluate(chart): what each line's holds give up against the best holds.
    std::vector<Int128> LineCosts() const
    {
        return ByLine([&](std::size_t c) { return game_->best[c] - current_[c]; });
    }

    // After Evaluate(chart): among the lines below line i, the one that would hold best most of what
    // line i gives up (by the payout), or nothing when none would.
    std::optional<std::size_t> BestBelow(const std::vector<int>& chart, std::size_t i) const
    {
        std::vector<Int128> recovered(chart.size(), 0);
        for (std::size_t c = 0; c < Classes(); ++c) {
            if (static_cast<std::size_t>(decider_[c]) != i || current_[c] == game_->best[c])
                continue;
            int first = Absent;
            ForEachGroup(c, [&](unsigned hold, const std::uint16_t* at, const std::uint16_t* end) {
                if (game_->Value(c, hold) != game_->best[c])
                    return;
                for (; at != end; ++at)
                    if (position_[*at] > static_cast<int>(i))
                        first = std::min(first, position_[*at]);
            });
            if (first != Absent)
                recovered[static_cast<std::size_t>(first)] +=
                    static_cast<Int128>(game_->best[c] - current_[c]) * game_->weight[c];
        }
        const auto most = std::max_element(recovered.begin(), recovered.end());
        if (*most == 0)
            return std::nullopt;
        return static_cast<std::size_t>(most - recovered.begin());
    }

    // After Evaluate(chart): the deals each line decides.
    std::vector<Int128> Decides() const
    {
        return ByLine([](std::size_t) { return std::int64_t{1}; });
    }

private:
    bool IsMade(int r) const noexcept { return candidates_[static_cast<std::size_t>(r)].kind == Rule::Kind::Made; }

    // The lines candidate r adds put in above line `at` (made hands next to made hands share one).
    int LinesAdded(const std::vector<int>& chart, int r, std::size_t at) const noexcept
    {
        const bool before = at > 0 && IsMade(chart[at - 1]);
        const bool after = IsMade(chart[at]);
        return 1 - (IsMade(r) && before ? 1 : 0) - (IsMade(r) && after ? 1 : 0) + (before && after ? 1 : 0);
    }

    // After Evaluate: a figure of each class, times its weight, summed by the line that decides it.
    template <class Figure>
    std::vector<Int128> ByLine(Figure figure) const
    {
        std::vector<Int128> sum(walked_.size(), 0);
        for (std::size_t c = 0; c < Classes(); ++c)
            sum[static_cast<std::size_t>(decider_[c])] += static_cast<Int128>(figure(c)) * game_->weight[c];
        return sum;
    }

    // Splits the classes into one piece per thread, in order.
    template <class Work>
    void ForParts(Work work) const
    {
        const std::size_t count = Classes();
        Share(threads_, [&](int part) {
            const std::size_t from = count * static_cast<std::size_t>(part) / static_cast<std::size_t>(threads_);
            const std::size_t to = count * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(threads_);
            work(from, to, part);
        });
    }

    std::size_t Classes() const noexcept { return game_->cards.size(); }

    static constexpr std::size_t MaxGroup = (1u << 11) - 1;

    // visit(hold, first, end) for each group of candidates that take the same hold in class c.
    template <class Visit>
    void ForEachGroup(std::size_t c, Visit visit) const
    {
        const std::uint16_t* at = matches_.data() + start_[c];
        const std::uint16_t* const end = matches_.data() + start_[c + 1];
        while (at != end) {
            const unsigned header = *at++;
            visit(header & 31u, at, at + (header >> 5));
            at += header >> 5;
        }
    }

    PayRules rules_;
    int threads_;
    std::shared_ptr<const ClassValues> game_;
    std::vector<Rule> candidates_;
    std::vector<bool> allowed_;
    int discard_ = 0;
    // Each class's matches: groups of candidates that take the same hold there, each a header
    // (count << 5 | hold) and the candidates' numbers.
    std::vector<std::uint32_t> start_;
    std::vector<std::uint16_t> matches_;
    std::vector<int> walked_;  // the chart the figures below are for
    Int128 walkedTotal_ = 0;
    bool prepared_ = false;
    std::vector<int> position_;       // each candidate's line, or Absent
    std::vector<std::uint32_t> key_;  // each candidate's line << 5, or NoKey
    std::vector<int> decider_;
    std::vector<std::int64_t> current_;
    std::vector<int> next_;  // the next line that describes each class
    std::vector<std::int64_t> nextValue_;
    // Prepare
    std::vector<std::int64_t> base_;        // candidate x line: the gain of classes decided there
    std::vector<std::int64_t> correction_;  // the same for the classes of the line taken out
    std::vector<std::uint32_t> byLineStart_;
    std::vector<std::uint32_t> byLine_;
};

// Greedy insertion up to the budget, then passes of taking each line out and putting in the best
// line in its place while that raises the return.
std::vector<int> Improve(Search& search, std::vector<int> chart, int lineBudget)
{
    auto fill = [&] {
        while (true) {
            search.Prepare(chart);
            const auto insertion = search.BestInsertion(chart, lineBudget);
            if (insertion.gain <= 0)
                break;
            chart.insert(chart.begin() + insertion.at, insertion.candidate);
        }
    };
    // Every pat hand gets its line first, where it does most: on top of a chart with nothing else,
    // in any order, for none of them holds other cards than another where both describe the deal.
    const bool empty = chart.size() == 1;
    for (int made = 0; made < MadeHandCount; ++made) {
        Rule rule;
        rule.kind = Rule::Kind::Made;
        rule.made[0] = static_cast<MadeHand>(made);
        rule.madeCount = 1;
        const int r = search.CandidateOf(rule);
        if (!IsPat(rule) || std::find(chart.begin(), chart.end(), r) != chart.end())
            continue;
        if (empty) {
            chart.insert(chart.end() - 1, r);
            continue;
        }
        search.Prepare(chart);
        const auto insertion = search.BestInsertion(chart, std::numeric_limits<int>::max(), r);
        chart.insert(chart.begin() + insertion.at, r);
    }
    fill();
    // Passes of taking each line out and putting the best line in, while that raises the return;
    // each pass costs a walk over the classes, and one more for every move made.
    for (int pass = 0; pass < 8; ++pass) {
        bool improved = false;
        search.Prepare(chart);
        for (std::size_t i = 0; i + 1 < chart.size(); ++i) {
            // A pat hand's line may only move.
            const int only = IsPat(search.CandidateRule(chart[i])) ? chart[i] : -1;
            const auto move = search.BestMove(chart, i, lineBudget, only);
            if (move.candidate < 0 || move.change <= 0)
                continue;
            chart.erase(chart.begin() + static_cast<std::ptrdiff_t>(i));
            chart.insert(chart.begin() + move.at, move.candidate);
            improved = true;
            search.Prepare(chart);
        }
        fill();
        if (!improved)
            break;
    }
    return chart;
}

// Kicks out of a local optimum, where no one line put in or moved gains: the line whose holds give
// up most is moved below the line that would hold best most of what it gives up, and finer lines
// above that one take back what the move lost. They are put in by what they gain while holding no
// deal worse: the line that gains most may bring back the old mistakes with the rest. Then the
// usual search; the result is kept when its return is higher, and the next costliest line is
// tried, up to `tries` of them a round.
std::vector<int> Kick(Search& search, std::vector<int> chart, int lineBudget, int tries)
{
    Int128 total = search.Evaluate(chart);
    for (bool improved = true; improved;) {
        improved = false;
        const std::vector<Int128> costs = search.LineCosts();
        std::vector<std::size_t> lines;
        for (std::size_t i = 0; i + 1 < chart.size(); ++i)
            if (costs[i] > 0 && !IsPat(search.CandidateRule(chart[i])))
                lines.push_back(i);
        std::stable_sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
        if (lines.size() > static_cast<std::size_t>(tries))
            lines.resize(static_cast<std::size_t>(tries));
        for (std::size_t i : lines) {
            search.Evaluate(chart);
            const auto below = search.BestBelow(chart, i);
            if (!below)
                continue;
            std::vector<int> kicked = chart;
            kicked.erase(kicked.begin() + static_cast<std::ptrdiff_t>(i));
            kicked.insert(kicked.begin() + static_cast<std::ptrdiff_t>(*below), chart[i]);
            if (search.LineCount(kicked) > lineBudget)
                continue;
            // Lines that hold no deal worse first, a few of them, then the usual search.
            for (int safe = 0; safe < 8; ++safe) {
                search.Prepare(kicked);
                const auto insertion = search.BestSafeInsertion(kicked, lineBudget);
                if (insertion.gain <= 0)
                    break;
                kicked.insert(kicked.begin() + insertion.at, insertion.candidate);
            }
            kicked = Improve(search, std::move(kicked), lineBudget);
            const Int128 value = search.Evaluate(kicked);
            if (value > total) {
                chart = std::move(kicked);
                total = value;
                improved = true;
                break;
            }
        }
    }
    return chart;
}

// Takes out the line whose loss is least, a made hand's or the last line never, until the chart
// fits the budget.
void Shorten(Search& search, std::vector<int>& chart, int lineBudget)
{
    while (search.LineCount(chart) > lineBudget) {
        search.Evaluate(chart);
        const std::vector<Int128> losses = search.RemovalLosses();
        std::size_t cheapest = chart.size();
        for (std::size_t i = 0; i + 1 < chart.size(); ++i)
            if (search.CandidateRule(chart[i]).kind != Rule::Kind::Made &&
                (cheapest == chart.size() || losses[i] < losses[cheapest]))
                cheapest = i;
        if (cheapest == chart.size())
            return;
        chart.erase(chart.begin() + static_cast<std::ptrdiff_t>(cheapest));
    }
}

// The strategies players know for tables that pay from some pair up (jacks or better and its kin),
// as candidates: the simple one, and the full one in 30 lines (the usual separate lines for
// suited Q J, K Q or K J, and A K, A Q or A J as one line of two suited high cards, which gives up
// less than 10^-7 per hand). Nothing when every pair pays or a rule is not among the candidates.
std::optional<std::vector<int>> KnownShape(const Search& search, int minPair, bool full)
{
    if (minPair == 0)
        return std::nullopt;
    static constexpr auto Simple = std::to_array<std::string_view>({"royal flush",
                                                                    "straight flush",
                                                                    "four of a kind",
                                                                    "4 to a royal flush",
                                                                    "full house",
                                                                    "flush",
                                                                    "straight",
                                                                    "three of a kind",
                                                                    "two pair",
                                                                    "4 to a straight flush",
                                                                    "high pair",
                                                                    "3 to a royal flush",
                                                                    "4 to a flush",
                                                                    "low pair",
                                                                    "4 to a straight, fitting 2 straights",
                                                                    "2 high cards suited",
                                                                    "3 to a straight flush",
                                                                    "2 lowest high cards",
                                                                    "J 10, Q 10 or K 10 suited",
                                                                    "1 high card",
                                                                    "discard everything"});
    static constexpr auto Full =
        std::to_array<std::string_view>({"royal flush",
                                         "straight flush",
                                         "four of a kind",
                                         "4 to a royal flush",
                                         "full house",
                                         "flush",
                                         "three of a kind",
                                         "straight",
                                         "4 to a straight flush",
                                         "two pair",
                                         "high pair",
                                         "3 to a royal flush",
                                         "4 to a flush",
                                         "4 to a straight, fitting 2 straights, with 3 high cards",
                                         "low pair",
                                         "4 to a straight, fitting 2 straights",
                                         "3 to a straight flush, fitting 3 straights",
                                         "3 to a straight flush, fitting 2 straights, with 1 high card",
                                         "3 to a straight flush, fitting 2 straights, with 2 high cards",
                                         "3 to a straight flush, fitting 1 straight, with 2 high cards",
                                         "4 to a straight, with 4 high cards",
                                         "2 high cards suited",
                                         "4 to a straight, fitting 1 straight, with 3 high cards",
                                         "3 to a straight flush, fitting 2 straights",
                                         "3 to a straight flush, fitting 1 straight, with 1 high card",
                                         "K Q J unsuited",
                                         "Q J unsuited",
                                         "J 10 suited",
                                         "K Q or K J unsuited",
                                         "Q 10 suited",
                                         "A K, A Q or A J unsuited",
                                         "K 10 suited",
                                         "1 high card",
                                         "3 to a straight flush",
                                         "discard everything"});
    std::vector<int> ids;
    auto add = [&](const auto& lines) {
        for (std::string_view line : lines) {
            std::string error;
            const auto rule = ParseRule(line, minPair, false, error);
            const int r = rule ? search.CandidateOf(*rule) : -1;
            if (r < 0)
                return false;
            ids.push_back(r);
        }
        return true;
    };
    if (!(full ? add(Full) : add(Simple)))
        return std::nullopt;
    return ids;
}

}  // namespace

std::vector<Rule> GenerateChart(const PayRules& rules, const std::vector<ChartRequest>& steps, int threads)
{
    bool penalties = false;
    for (const ChartRequest& step : steps)
        penalties = penalties || step.penalties;
    Search search(rules, threads, penalties);
    std::vector<int> ids{search.Discard()};
    // The chain that never took a seed: a seeded chart can sit in a local optimum that the longer
    // tiers cannot leave, where the unseeded one goes further, so each tier also grows it.
    std::vector<int> unseeded = ids;
    std::vector<int> triedSeed;
    for (const ChartRequest& step : steps) {
        search.AllowPenalties(step.penalties);
        const bool first = &step == &steps.front();
        const bool seeded = KnownShape(search, rules.minPair, false).has_value();
        if (seeded && !first) {
            unseeded = Improve(search, std::move(unseeded), step.lines);
            ids = Improve(search, std::move(ids), step.lines);
            if (search.Evaluate(unseeded) > search.Evaluate(ids))
                ids = unseeded;
        } else {
            ids = Improve(search, std::move(ids), step.lines);
            unseeded = ids;
        }
        // Greedy insertion can stall far from the shapes players know, once a broad line sits above
        // the finer ones it shadows: the shortest chart also starts from the simple strategy, the
        // longer ones from the full one (cut to the budget), and the better chart goes on.
        // A seed that a shorter tier took whole has gone on in the chain already.
        auto seed = KnownShape(search, rules.minPair, !first);
        if (seed && !first)
            Shorten(search, *seed, step.lines);
        if (seed && search.LineCount(*seed) <= step.lines && *seed != triedSeed) {
            triedSeed = *seed;
            const Int128 greedy = search.Evaluate(ids);
            std::vector<int> other = Improve(search, std::move(*seed), step.lines);
            if (search.Evaluate(other) > greedy)
                ids = std::move(other);
        }
    }
    if (steps.back().penalties)
        ids = Kick(search, std::move(ids), steps.back().lines, 8);
    // A line that decides no deal says nothing; the made hands and the last line stay all the same.
    search.Evaluate(ids);
    const std::vector<Int128> decides = search.Decides();
    std::vector<int> kept;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (decides[i] > 0 || search.CandidateRule(ids[i]).kind == Rule::Kind::Made || ids[i] == search.Discard())
            kept.push_back(ids[i]);
    ids = std::move(kept);
    // Lines that never compete go in reading order: made hands, pairs, then draws.
    for (bool moved = true; moved;) {
        moved = false;
        search.Evaluate(ids);
        for (std::size_t i = 0; i + 1 < ids.size(); ++i)
            if (ReadingOrder(search.CandidateRule(ids[i + 1])) < ReadingOrder(search.CandidateRule(ids[i])) &&
                search.Independent(ids, i)) {
                std::swap(ids[i], ids[i + 1]);
                search.Evaluate(ids);
                moved = true;
            }
    }
    // Neighbouring made hands share one line.
    std::vector<Rule> lines;
    for (int r : ids) {
        const Rule& rule = search.CandidateRule(r);
        if (rule.kind == Rule::Kind::Made && !lines.empty() && lines.back().kind == Rule::Kind::Made)
            lines.back().made[static_cast<std::size_t>(lines.back().madeCount++)] = rule.made[0];
        else
            lines.push_back(rule);
    }
    return TidyChart(std::move(lines), rules, threads);
}

}  // namespace odds
