#pragma once
// The chart search's parts, for the generator and for the tests that drive it; callers of the
// generator include ChartGen.h only.

#include "ChartEval.h"
#include "ChartGen.h"
#include "DescribedClasses.h"
#include "RuleMatcher.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace odds::chartgen {

// The rules the search may use on any game (penalties: with penalty qualifiers), ending with
// "discard everything": on the short form its words by the lowest paying pair, or a game's paying
// hands, its wild cards and the draws counting them.
std::vector<Rule> GameCandidates(const ChartGame& game, bool penalties);

// The pat hands, which every generated chart names (of a game of lines: those that hold five
// cards or a four of a kind).
bool IsPat(const Rule& rule) noexcept;
bool IsPat(const Rule& rule, const ChartGame& game) noexcept;

// A chart as the search sees it: candidate numbers, best first, the last "discard everything".
using Lines = std::vector<int>;

// What playing a chart on every deal class found: the figures every query below reads.
struct Walk {
    Lines chart;
    Int128 total = 0;                     // the chart's holds, summed (as ChartFigures::value)
    std::vector<int> decider;             // each class's deciding line ...
    std::vector<std::int64_t> current;    // ... and the value of its hold
    std::vector<int> next;                // the next line that describes the class ...
    std::vector<std::int64_t> nextValue;  // ... and the value of its hold
};

// A walk, and what every candidate would gain put in above each line (see Search::Prepare).
struct MoveTable {
    Walk walk;
    std::vector<std::int64_t> base;          // line x candidate: the gain over the classes decided there
    std::vector<std::uint32_t> byLineStart;  // the classes grouped by their deciding line
    std::vector<std::uint32_t> byLine;
};

// One rule put in, possibly after one line is taken out.
struct Move {
    int candidate = -1;
    int at = 0;         // where it goes, in the chart without the line taken out
    Int128 change = 0;  // the total then, less the chart's
};

// The candidates and what each holds in every deal class, with the exact walks and move gains the
// generator's moves are scored by. Deterministic: every figure is an exact integer sum, the same
// whatever the threads do. Prepare keeps the last table it made, and Prepare and Evaluate walk only
// what a chart changes against it, so a Search is not to be used from two threads at once.
class Search {
public:
    Search(const PayRules& rules, int threads, bool penalties);
    // Any game: its chart words, and the game whose deals are played.
    Search(const ChartGame& words, const Game& game, int threads, bool penalties);
    const ChartGame& Words() const noexcept { return words_; }
    bool Pat(int r) const noexcept { return IsPat(candidates_[static_cast<std::size_t>(r)], words_); }

    // From now on only rules without penalty qualifiers, or all but the pair penalties (pairs
    // false), or all, may be put in.
    void AllowPenalties(bool penalties, bool pairs);

    int CandidateCount() const noexcept { return static_cast<int>(candidates_.size()); }
    int CandidateOf(const Rule& rule) const;  // -1: not a candidate (or pruned as a copy)
    const Rule& CandidateRule(int r) const { return candidates_[static_cast<std::size_t>(r)]; }
    bool Allowed(int r) const { return allowed_[static_cast<std::size_t>(r)]; }
    int Discard() const noexcept { return discard_; }
    // The chart's printed lines: neighbouring made-hand rules share one.
    int LineCount(const Lines& chart) const;
    int Classes() const noexcept { return static_cast<int>(game_->cards.size()); }
    // Made hands, which share a printed line with their neighbours: of the short form, or a game's
    // paying hands named without a count of wild cards. A deal is one paying hand of its game, so
    // such a line describes a deal by the one hand it names that the deal is, whatever their order.
    // A game's "two pair", which it does not pay, stands on a line of its own.
    bool IsMade(int r) const noexcept
    {
        const Rule& rule = CandidateRule(r);
        return (rule.kind == Rule::Kind::Made && !words_.Lines()) || (rule.kind == Rule::Kind::Line && rule.wild < 0);
    }

    Walk Evaluate(const Lines& chart) const;
    // Evaluate, and in the same walk what every candidate would gain above each line.
    MoveTable Prepare(const Lines& chart) const;

    // The best rule to put in once line `out` is taken out (none: out == the chart's size), and
    // where, within the line budget; only: the one candidate to place, even where it gains nothing;
    // except: a candidate not to place. No rule placed (candidate -1): taking the line out is best.
    Move BestMove(const MoveTable& table, std::size_t out, int lineBudget, int only = -1, int except = -1) const;
    // The rule and place that raise the total most while no deal it comes to decide is held worse.
    Move BestSafeInsertion(const MoveTable& table, int lineBudget) const;

    // By line: what taking it out would cost; what its holds give up against the best; its deals.
    std::vector<Int128> RemovalLosses(const Walk& walk) const;
    std::vector<Int128> LineCosts(const Walk& walk) const;
    std::vector<Int128> Decides(const Walk& walk) const;
    // A full chart from the exact values alone: allowed candidates, each placed by the average
    // worth of its hold over the deals the lines above it leave, ending with "discard everything";
    // the pat hands that decide nothing last.
    Lines GreedyOrder() const;
    // Takes out the line whose removal loses least, a made hand's or the last line never, until the
    // chart fits the budget.
    void Shorten(Lines& chart, int lineBudget) const;
    // Whether swapping lines i and i + 1 leaves every hold as it is.
    bool Independent(const Walk& walk, std::size_t i) const;
    // Among the lines below line i, the one that would hold best most of what line i gives up.
    std::optional<std::size_t> BestBelow(const Walk& walk, std::size_t i) const;

private:
    struct Gains;
    // Two independent sums over a candidate's (class, hold) pairs, and their count.
    struct Fingerprint {
        std::uint64_t count = 0, first = 0, second = 0;
        void Add(std::uint64_t pair) noexcept
        {
            ++count;
            first += Mix(pair);
            second += Mix(pair ^ 0x5851f42d4c957f2dull);
        }
        void Merge(const Fingerprint& other) noexcept
        {
            count += other.count;
            first += other.first;
            second += other.second;
        }
        auto operator<=>(const Fingerprint&) const = default;
        static std::uint64_t Mix(std::uint64_t x) noexcept  // splitmix64's finaliser
        {
            x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
            x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
            return x ^ (x >> 31);
        }
    };
    void BuildMatches(bool penalties);
    void MarkCopies(const std::vector<std::vector<Fingerprint>>& parts);
    // The last prepared chart's walk and gains (line x candidate, in the wrapping arithmetic their
    // sums of differences may pass through).
    struct Previous {
        Walk walk;
        std::vector<std::uint64_t> gains;
    };
    // What Carry keeps of the previous table: where its lines are now (-1: gone), its gains so
    // renumbered, and the classes to walk again.
    struct Carried {
        std::vector<int> lineNow;
        std::vector<std::uint64_t> gains;
        std::vector<std::uint32_t> changed;
    };
    // A line's corrections (see Corrections) kept for the last prepared chart while the classes it
    // decides stay as they are: its classes' next lines by column, the rows and the loss.
    struct KeptCorrection {
        Lines next;
        std::vector<std::uint64_t> rows;
        Int128 loss = 0;
    };
    void MarkDescribed();
    std::vector<std::uint32_t> Keys(const Lines& chart) const;
    Walk Blank(const Lines& chart) const;
    std::optional<Carried> Carry(Walk& walk, bool gains) const;
    template <class Visit>
    void Rewalk(Walk& walk, const std::optional<Carried>& carried, Visit visit) const;
    void WalkClass(std::size_t c, const std::vector<std::uint32_t>& key, std::uint32_t lastKey, Walk& walk) const;
    void AddGains(std::size_t c, std::int64_t current, std::uint64_t sign, std::uint64_t* row) const;
    void FillTable(MoveTable& table, const std::vector<std::uint64_t>& gains) const;
    Gains Corrections(const MoveTable& table, std::size_t out) const;
    int LinesAdded(const Lines& chart, int r, std::size_t at) const noexcept;
    int LinesAdded(const Lines& chart, bool made, std::size_t at) const noexcept;
    std::vector<int> Positions(const Lines& chart) const;
    template <class Figure>
    std::vector<Int128> ByLine(const Walk& walk, Figure figure) const;
    template <class Work>
    void ForParts(Work work) const;
    template <class Work>
    void ForParts(std::size_t count, Work work) const;
    template <class Work>
    void ForParts(std::size_t count, int parts, Work work) const;
    // How many threads share a walk of this many classes.
    int PartsFor(std::size_t classes) const noexcept;
    template <class Visit>
    void ForEachGroup(std::size_t c, Visit visit) const;

    static constexpr std::size_t MaxGroup = (1u << 11) - 1;

    ChartGame words_;
    int threads_;
    std::shared_ptr<const ClassValues> game_;
    std::vector<Rule> candidates_;
    std::vector<bool> allowed_;
    std::vector<bool> copy_;  // holds as an earlier candidate does everywhere, or describes no deal
    int discard_ = 0;
    // Each class's matches: groups of candidates that take the same hold there, each a header
    // (count << 5 | hold) and the candidates' numbers.
    std::vector<std::uint32_t> start_;
    std::vector<std::uint16_t> matches_;
    // Candidate by candidate, a bit for each class it describes.
    DescribedClasses described_;
    mutable std::optional<Previous> previous_;
    mutable std::vector<std::optional<KeptCorrection>> kept_;  // by the line's candidate
};

}  // namespace odds::chartgen
