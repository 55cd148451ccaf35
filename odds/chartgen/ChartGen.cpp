// The chart search: greedy insertion and line moves scored exactly, restarts, a drift and kicks
// out of local optima, then the chart made readable.

#include "ChartGenInternal.h"
#include "ChartTidy.h"
#include "Draws.h"
#include "FreedMemory.h"

#include <algorithm>
#include <array>
#include <limits>

namespace odds {

namespace {

// The tiers' steps up to a limit: each tier's length below it, then the limit itself, with
// penalties past the beginner tier's length.
std::vector<ChartRequest> TierSteps(int limit)
{
    std::vector<ChartRequest> steps;
    for (Tier step : AllTiers) {
        const int stepLines = TierLineLimit(step);
        if (stepLines >= limit) {
            steps.push_back({limit, limit > TierLineLimit(Tier::Beginner)});
            break;
        }
        steps.push_back({stepLines, step != Tier::Beginner});
    }
    if (steps.back().lines < limit)
        steps.push_back({limit, true});
    return steps;
}

// Whether the length is a tier's.
bool IsTierLength(int lines)
{
    for (Tier tier : AllTiers)
        if (TierLineLimit(tier) == lines)
            return true;
    return false;
}

}  // namespace

// A tier goes through the tiers below it. A number of lines goes through every shorter length,
// each seeded by the one before, so that a chart one line longer never returns less.
std::vector<ChartRequest> RequestsFor(std::optional<Tier> tier, int lines)
{
    if (tier)
        return TierSteps(TierLineLimit(*tier));
    std::vector<ChartRequest> steps;
    for (int length = 2; length <= lines; ++length)
        steps.push_back({length, length > TierLineLimit(Tier::Beginner), true});
    return steps;
}

namespace chartgen {

namespace {

// A chart and its exact total.
struct Scored {
    Lines chart;
    Int128 total = 0;
};

// Puts in the line that gains most, while one does, within the budget; table: the chart's.
MoveTable Fill(const Search& search, MoveTable table, int lineBudget)
{
    while (true) {
        const Move move = search.BestMove(table, table.walk.chart.size(), lineBudget);
        if (move.change <= 0)
            return table;
        Lines chart = std::move(table.walk.chart);
        chart.insert(chart.begin() + move.at, move.candidate);
        table = search.Prepare(chart);
    }
}

// Every pat hand gets its line, where it does most: on top of a chart with nothing else, in any
// order, for none of them holds other cards than another where both describe the deal.
Lines WithPatHands(const Search& search, Lines chart)
{
    const bool empty = chart.size() == 1;
    const ChartGame& words = search.Words();
    std::vector<Rule> pats;
    for (int made = 0; made < (words.Lines() ? words.game->LineCount() : MadeHandCount); ++made) {
        Rule rule;
        if (words.Lines()) {
            rule.kind = Rule::Kind::Line;
            rule.lines = 1u << made;
        } else {
            rule.kind = Rule::Kind::Made;
            rule.made[0] = static_cast<MadeHand>(made);
            rule.madeCount = 1;
        }
        pats.push_back(rule);
    }
    for (const Rule& rule : pats) {
        const int r = search.CandidateOf(rule);
        if (r < 0 || !IsPat(rule, words) || std::find(chart.begin(), chart.end(), r) != chart.end())
            continue;
        if (empty) {
            chart.insert(chart.end() - 1, r);
            continue;
        }
        const Move move = search.BestMove(search.Prepare(chart), chart.size(), std::numeric_limits<int>::max(), r);
        chart.insert(chart.begin() + move.at, r);
    }
    return chart;
}

// One pass of taking each line out and putting the best line in (itself elsewhere, or another
// rule), when that raises the total; each accepted move costs a walk. The table of the chart
// passed in, then of the chart it leaves.
bool MovePass(const Search& search, MoveTable& table, int lineBudget)
{
    bool improved = false;
    for (std::size_t i = 0; i + 1 < table.walk.chart.size(); ++i) {
        // A pat hand's line may only move.
        const int line = table.walk.chart[i];
        const Move move = search.BestMove(table, i, lineBudget, search.Pat(line) ? line : -1);
        if (move.candidate < 0 || move.change <= 0)
            continue;
        Lines chart = std::move(table.walk.chart);
        chart.erase(chart.begin() + static_cast<std::ptrdiff_t>(i));
        chart.insert(chart.begin() + move.at, move.candidate);
        improved = true;
        table = search.Prepare(chart);
    }
    return improved;
}

// The chart's lines that decide some deal, with the made hands and the last line; walk: the chart's.
Lines Deciding(const Search& search, const Walk& walk)
{
    const std::vector<Int128> decides = search.Decides(walk);
    Lines kept;
    for (std::size_t i = 0; i < walk.chart.size(); ++i) {
        const int r = walk.chart[i];
        if (decides[i] > 0 || search.Pat(r) || r == search.Discard())
            kept.push_back(r);
    }
    return kept;
}

// Made hands first (in the pay table's order), then the wild cards alone, then pairs, then the
// rest, for lines whose order does not change play.
int ReadingOrder(const Rule& rule) noexcept
{
    constexpr int Made = 2 * odds::MaxLines;
    switch (rule.kind) {
    case Rule::Kind::Made:
        return static_cast<int>(rule.made[0]);
    case Rule::Kind::Line:
        return 2 * std::countr_zero(rule.lines) + (rule.wild >= 0 ? 1 : 0);
    case Rule::Kind::Wild:
        return Made;
    case Rule::Kind::Pair:
        return Made + 1;
    case Rule::Kind::Discard:
        return Made + 3;
    default:
        return Made + 2;
    }
}

// The chart as a person reads it, returning exactly as much: no line that decides nothing (but the
// made hands and the last line), and lines that never compete in reading order; walk: the chart's.
Lines InReadingOrder(const Search& search, Walk walk)
{
    Lines ids = Deciding(search, walk);
    if (ids.size() != walk.chart.size())
        walk = search.Evaluate(ids);
    // A swap that parts two made hands sharing a line (three of a kind moving up past a pair of
    // aces, two pair staying below it) would print one line more than the search counted: none is
    // made.
    auto parts = [&](std::size_t i) {
        Lines swapped = ids;
        std::swap(swapped[i], swapped[i + 1]);
        return search.LineCount(swapped) > search.LineCount(ids);
    };
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t i = 0; i + 1 < ids.size(); ++i)
            if (ReadingOrder(search.CandidateRule(ids[i + 1])) < ReadingOrder(search.CandidateRule(ids[i])) &&
                !parts(i) && search.Independent(walk, i)) {
                std::swap(ids[i], ids[i + 1]);
                walk = search.Evaluate(ids);
                moved = true;
            }
    }
    return ids;
}

// Greedy insertion up to the budget, then passes of moves and insertions while they gain.
Scored Improve(const Search& search, Lines chart, int lineBudget)
{
    MoveTable table = Fill(search, search.Prepare(WithPatHands(search, std::move(chart))), lineBudget);
    for (int pass = 0; pass < 8 && MovePass(search, table, lineBudget); ++pass)
        table = Fill(search, std::move(table), lineBudget);
    return {std::move(table.walk.chart), table.walk.total};
}

// The deterministic numbers of the restarts: splitmix64 from a fixed seed, the same on every
// machine and whatever the threads do.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state_(seed) { }
    std::size_t Below(std::size_t n)
    {
        std::uint64_t x = (state_ += 0x9e3779b97f4a7c15ull);
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        return static_cast<std::size_t>((x ^ (x >> 31)) % n);
    }

private:
    std::uint64_t state_;
};

// Restarts from perturbed charts: a few lines taken out of the best chart so far, or moved to a
// place chosen by the numbers, then the usual search; the result replaces the best when it returns
// more. The lines that cost the chart most are the likelier to go.
Scored Restarts(const Search& search, Scored best, int lineBudget, int rounds, std::uint64_t seed)
{
    Numbers numbers(seed);
    for (int round = 0; round < rounds; ++round) {
        Lines trial = best.chart;
        const int changes = 1 + static_cast<int>(numbers.Below(3));
        for (int k = 0; k < changes; ++k) {
            std::vector<std::size_t> movable;
            for (std::size_t i = 0; i + 1 < trial.size(); ++i)
                if (!search.Pat(trial[i]))
                    movable.push_back(i);
            if (movable.empty())
                break;
            const std::size_t i = movable[numbers.Below(movable.size())];
            const int r = trial[i];
            trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(i));
            if (numbers.Below(2) == 0)
                trial.insert(trial.begin() + static_cast<std::ptrdiff_t>(numbers.Below(trial.size())), r);
        }
        Scored result = Improve(search, std::move(trial), lineBudget);
        if (result.total > best.total)
            best = std::move(result);
    }
    return best;
}

// The restarts of each step, and their seed.
constexpr int RestartRounds = 4;
constexpr std::uint64_t RestartSeed = 20;

// Grow and cut: the search run a few lines over the budget, then cut back to it by the lines whose
// removal loses least, and run again. A line put in, another moved and a third taken out is one step
// this way, where no single move of the search gains; the result is kept when it returns more.
Scored GrowAndCut(const Search& search, Scored best, int lineBudget, int extra)
{
    for (int more = 1; more <= extra; ++more) {
        Lines grown = Improve(search, best.chart, lineBudget + more).chart;
        search.Shorten(grown, lineBudget);
        Scored result = Improve(search, std::move(grown), lineBudget);
        if (result.total > best.total) {
            best = std::move(result);
            more = 0;
        }
    }
    return best;
}

// The search counts the made hands apart where lines between them part them; in reading order
// the made hands that meet share a line, and the room that leaves goes to more lines. The result
// is kept when it returns more.
Scored Compacted(const Search& search, Scored best, int lineBudget)
{
    Lines compact = InReadingOrder(search, search.Evaluate(best.chart));
    if (search.LineCount(compact) >= search.LineCount(best.chart))
        return best;
    Scored result = Improve(search, std::move(compact), lineBudget);
    return result.total > best.total ? result : best;
}

// A drift through near-optimal charts: each line in turn is replaced by the best other rule (or
// taken out) when that loses less than an allowance, which shrinks sweep by sweep to none, and
// after each sweep the usual search climbs from where the drift came; the best chart so far is
// kept. It crosses the low ridges between local optima that no single gaining move crosses: a
// line given up at a small loss makes room for moves that then gain more.
Scored Drift(const Search& search, Scored best, int lineBudget, int sweeps, int tolerance)
{
    MoveTable table = search.Prepare(best.chart);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        // tolerance / 10^8 of the total in the first sweep, a share less each sweep after.
        const Int128 allowance = best.total / 100000000 * tolerance * (sweeps - sweep) / sweeps;
        for (std::size_t i = 0; i + 1 < table.walk.chart.size(); ++i) {
            const int line = table.walk.chart[i];
            if (search.Pat(line))
                continue;
            const Move move = search.BestMove(table, i, lineBudget, -1, line);
            if (move.change <= -allowance)
                continue;
            Lines chart = std::move(table.walk.chart);
            chart.erase(chart.begin() + static_cast<std::ptrdiff_t>(i));
            if (move.candidate >= 0)
                chart.insert(chart.begin() + move.at, move.candidate);
            table = search.Prepare(chart);
        }
        Scored result = Improve(search, std::move(table.walk.chart), lineBudget);
        table = search.Prepare(result.chart);
        if (result.total > best.total)
            best = std::move(result);
    }
    return best;
}

// The drift's sweeps, and its first allowance in parts of 10^8 of the total: 2 sweeps leave
// jacks or better 9/5 short at 30 lines, a wider allowance finds less.
constexpr int DriftSweeps = 4;
constexpr int DriftTolerance = 10;

// How many lines over the budget grow and cut goes: more finds little more, for two searches each.
constexpr int GrowLines = 1;

// How far a kick may fill over the budget before it takes the cheapest lines out again.
constexpr int Spare = 2;


// Kicks out of a local optimum, where no one line put in or moved gains: the line whose holds give
// up most is moved below the line that would hold best most of what it gives up, and finer lines
// above that one take back what the move lost. They are put in by what they gain while holding no
// deal worse: the line that gains most may bring back the old mistakes with the rest. Then the
// usual search; the result is kept when its return is higher, and the next costliest line is
// tried, up to `tries` of them a round.
Scored Kick(const Search& search, Scored best, int lineBudget, int tries)
{
    for (bool improved = true; improved;) {
        improved = false;
        const Walk walk = search.Evaluate(best.chart);
        const std::vector<Int128> costs = search.LineCosts(walk);
        std::vector<std::size_t> lines;
        for (std::size_t i = 0; i + 1 < best.chart.size(); ++i)
            if (costs[i] > 0 && !search.Pat(best.chart[i]))
                lines.push_back(i);
        std::stable_sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
        if (lines.size() > static_cast<std::size_t>(tries))
            lines.resize(static_cast<std::size_t>(tries));
        for (std::size_t i : lines) {
            const auto below = search.BestBelow(walk, i);
            if (!below)
                continue;
            Lines kicked = best.chart;
            kicked.erase(kicked.begin() + static_cast<std::ptrdiff_t>(i));
            kicked.insert(kicked.begin() + static_cast<std::ptrdiff_t>(*below), best.chart[i]);
            if (search.LineCount(kicked) > lineBudget)
                continue;
            // Lines that hold no deal worse first, a few of them and up to two over the budget,
            // the lines that then cost least taken out, then the usual search.
            for (int safe = 0; safe < 8; ++safe) {
                const Move insertion = search.BestSafeInsertion(search.Prepare(kicked), lineBudget + Spare);
                if (insertion.change <= 0)
                    break;
                kicked.insert(kicked.begin() + insertion.at, insertion.candidate);
            }
            search.Shorten(kicked, lineBudget);
            Scored result = Improve(search, std::move(kicked), lineBudget);
            if (result.total > best.total) {
                best = std::move(result);
                improved = true;
                break;
            }
        }
    }
    return best;
}

// A full strategy made from the exact values alone (Search::GreedyOrder), less the lines that decide
// nothing but the pat hands and the last line.
Lines AutomaticStart(const Search& search)
{
    return Deciding(search, search.Evaluate(search.GreedyOrder()));
}

// The chart as printed: lines in reading order (InReadingOrder), neighbouring made hands on one
// line.
std::vector<Rule> Readable(const Search& search, const Lines& chart)
{
    const Lines ids = InReadingOrder(search, search.Evaluate(chart));
    std::vector<Rule> lines;
    bool madeBefore = false;
    for (int r : ids) {
        const Rule& rule = search.CandidateRule(r);
        const bool made = search.IsMade(r);
        if (made && madeBefore && rule.kind == Rule::Kind::Made)
            lines.back().made[static_cast<std::size_t>(lines.back().madeCount++)] = rule.made[0];
        else if (made && madeBefore)
            lines.back().lines |= rule.lines;
        else
            lines.push_back(rule);
        madeBefore = made;
    }
    return lines;
}

// A chart the search reached, and its lines as printed.
struct Printed {
    Scored best;
    std::vector<Rule> lines;
};

// How often the search runs again in the room the tidied chart leaves.
constexpr int RoomRounds = 4;

// The tidied chart says as one line what the search counted as several (ranks that a list of
// choices says, pairs that "pair" says): where the search's chart fills the budget and the tidied
// chart does not, the search runs again with the budget raised by the lines that freed, and the
// result is kept while it returns more and its tidied chart still fits. The lines are made only
// where the room is looked for or `print` asks for them.
Printed InTheRoomTidyingLeaves(const Search& search, Scored best, int lineBudget, const Game& rules, int threads,
                               bool print)
{
    Printed printed{std::move(best), {}};
    const bool room = search.LineCount(printed.best.chart) >= lineBudget;
    if (room || print)
        printed.lines = TidyChart(Readable(search, printed.best.chart), rules, threads);
    for (int round = 0; room && round < RoomRounds; ++round) {
        const int lines = static_cast<int>(printed.lines.size());
        if (lines >= lineBudget)
            break;
        const int counted = std::max(search.LineCount(printed.best.chart), lineBudget);
        Scored grown = Improve(search, printed.best.chart, counted + lineBudget - lines);
        if (grown.total <= printed.best.total)
            break;
        std::vector<Rule> tidied = TidyChart(Readable(search, grown.chart), rules, threads);
        if (static_cast<int>(tidied.size()) > lineBudget)
            break;
        printed = {std::move(grown), std::move(tidied)};
    }
    return printed;
}

// What the steps of a tier's search share: the automatic start of each vocabulary, and the start
// last tried, which a step need not try again.
struct TierRun {
    Scored best;
    Lines triedStart;
    std::array<Lines, 2> automatic;  // the automatic start, without and with penalties
};

// How many of its costliest lines a tier's search kicks each round, and on the short form's tables
// at the beginner's and the intermediate's lengths: there a kick that gains is one of the four
// costliest lines on every table measured (jacks or better 9/6 to 6/5 and this one), and the last
// round, which gains nothing, tries half as many.
constexpr int TierKicks = 8;
constexpr int ShortFormKicks = 4;

// A tier's search from the chart of the tier below: the better of that chart's and the automatic
// start's, restarts, grow and cut, the drift (without penalties), the made hands compacted, and
// the kicks.
void TierStep(const Search& search, TierRun& run, const ChartRequest& step)
{
    Scored best = Improve(search, std::move(run.best.chart), step.lines);
    // Greedy insertion can stall once a broad line sits above the finer ones it shadows: each
    // step also starts from a full chart made from the exact values, cut to the budget, and
    // the better chart goes on.
    Lines& full = run.automatic[step.penalties ? 1 : 0];
    if (full.empty())
        full = AutomaticStart(search);
    Lines start = full;
    search.Shorten(start, step.lines);
    if (search.LineCount(start) <= step.lines && start != run.triedStart) {
        run.triedStart = start;
        Scored other = Improve(search, std::move(start), step.lines);
        if (other.total > best.total)
            best = std::move(other);
    }
    // On the short form's tables the expert's length starts from an intermediate chart the
    // restarts no longer better (jacks or better 9/6 to 6/5 and this table), where they take 0.4 s
    // of jacks or better 9/6's tiers; a game's expert tier still gains by them (double bonus 9/7,
    // double double bonus 6/5).
    const bool shortForm = !search.Words().Lines();
    if (!shortForm || step.lines != TierLineLimit(Tier::Expert))
        best = Restarts(search, std::move(best), step.lines, RestartRounds, RestartSeed);
    best = GrowAndCut(search, std::move(best), step.lines, GrowLines);
    // Where penalties are allowed the kicks take the drift's time for less, but for a game's
    // intermediate length: without it double bonus 10/7's intermediate tier returns 100.1441 %
    // where it returns 100.1554 % with it. On the short form's tables it gains nothing there (jacks
    // or better 9/6 and 8/5) and costs 0.7 s of jacks or better's 5, nor at the beginner's length
    // (jacks or better 9/6 to 6/5 and this table), where the kicks do what it would.
    const bool gamesIntermediate = !shortForm && step.lines <= TierLineLimit(Tier::Intermediate);
    const bool shortFormBeginner = shortForm && step.lines == TierLineLimit(Tier::Beginner);
    if ((!step.penalties && !shortFormBeginner) || gamesIntermediate)
        best = Drift(search, std::move(best), step.lines, DriftSweeps, DriftTolerance);
    best = Compacted(search, std::move(best), step.lines);
    // The drift crosses the low ridges; a broad line above the finer ones it shadows (a high pair
    // above four to a flush, where only the aces belong there) is a high one, which the kicks
    // cross.
    const bool shortTier = shortForm && (step.lines == TierLineLimit(Tier::Beginner) ||
                                         step.lines == TierLineLimit(Tier::Intermediate));
    best = Kick(search, std::move(best), step.lines, shortTier ? ShortFormKicks : TierKicks);
    run.best = std::move(best);
}

// How many of its costliest lines a step of a run through every length kicks.
constexpr int LengthKicks = 3;

// One length of a run through every length, from the chart one line shorter, which is the best
// start there is: one more line put in, grow and cut, and kicks, which reach the charts where a
// broad line moves down and finer ones take its place (jacks or better 8/5 at 20 lines). Every
// move is kept only when it returns more, so the chart never returns less than the shorter one.
Scored LengthStep(const Search& search, Scored best, const ChartRequest& step)
{
    best = Improve(search, std::move(best.chart), step.lines);
    best = GrowAndCut(search, std::move(best), step.lines, GrowLines);
    best = Kick(search, std::move(best), step.lines, LengthKicks);
    return Compacted(search, std::move(best), step.lines);
}

// The chart of every step, or (every false) of the last only. A run through every length also
// runs beside each length the search that length has alone (the tiers below it, then the length),
// and goes on from the better chart: a chart never returns less than that search's, nor than the
// chart one line shorter.
std::vector<std::vector<Rule>> Generate(const Game& rules, const std::vector<ChartRequest>& steps, int threads,
                                        bool every)
{
    bool penalties = false;
    for (const ChartRequest& step : steps)
        penalties = penalties || step.penalties;
    Search search = rules.ShortForm() ? Search(*rules.ShortForm(), threads, penalties)
                                      : Search(ChartGame::Of(rules), rules, threads, penalties);
    TierRun tiers{{{search.Discard()}, 0}, {}, {}};
    Scored best = tiers.best;
    std::vector<std::vector<Rule>> charts;
    for (const ChartRequest& step : steps) {
        // Pair penalties at the expert's lengths only: at 30 lines they gained nothing on jacks or
        // better 9/6 to 6/5, and on double bonus 10/7 led the search to 100.1455 % where it finds
        // 100.1554 % without.
        search.AllowPenalties(step.penalties, step.penalties && step.lines > TierLineLimit(Tier::Intermediate));
        if (!step.everyLength) {
            tiers.best = std::move(best);
            TierStep(search, tiers, step);
            best = tiers.best;
        } else {
            best = LengthStep(search, std::move(best), step);
            // Beside it, the search this length had on its own: the tiers' search from the tier
            // below, at this length. It goes on as the tier at a tier's length.
            TierRun beside = tiers;
            const ChartRequest alone{step.lines, step.penalties};
            TierStep(search, beside, alone);
            beside.best = InTheRoomTidyingLeaves(search, std::move(beside.best), step.lines, rules, threads, false).best;
            if (beside.best.total > best.total)
                best = beside.best;
            if (IsTierLength(step.lines))
                tiers = std::move(beside);
            else
                tiers.automatic = std::move(beside.automatic);
        }
        const bool last = &step == &steps.back();
        Printed printed = InTheRoomTidyingLeaves(search, std::move(best), step.lines, rules, threads, every || last);
        best = std::move(printed.best);
        if (!step.everyLength)
            tiers.best = best;
        if (every || last)
            charts.push_back(std::move(printed.lines));
    }
    return charts;
}

}  // namespace

}  // namespace chartgen

namespace {

// A search's tables are freed when it returns; what they held goes back to the system before the
// next game is searched.
std::vector<std::vector<Rule>> GenerateAndRelease(const Game& game, const std::vector<ChartRequest>& steps, int threads,
                                                  bool every)
{
    std::vector<std::vector<Rule>> charts = chartgen::Generate(game, steps, threads, every);
    ReturnFreedMemory();
    return charts;
}

}  // namespace

std::vector<Rule> GenerateChart(const PayRules& rules, const std::vector<ChartRequest>& steps, int threads)
{
    return GenerateAndRelease(Game(rules), steps, threads, false).back();
}

std::vector<std::vector<Rule>> GenerateCharts(const PayRules& rules, const std::vector<ChartRequest>& steps,
                                              int threads)
{
    return GenerateAndRelease(Game(rules), steps, threads, true);
}

std::vector<std::vector<Rule>> GenerateCharts(const Game& game, const std::vector<ChartRequest>& steps, int threads)
{
    return GenerateAndRelease(game, steps, threads, true);
}

}  // namespace odds
