#include "Bankroll.h"

#include "GameWalk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <numbers>
#include <thread>

namespace odds {

namespace {

// Rounded towards minus infinity, then up: the bankroll lines are whole numbers of units.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}
constexpr std::int64_t CeilDiv(std::int64_t a, std::int64_t b) noexcept
{
    return -FloorDiv(-a, b);
}

// log Phi(z), where Phi itself has long gone to nothing: past erfc's range, the first terms of its
// asymptotic series.
long double LogNormalBelow(long double z)
{
    const long double below = 0.5L * std::erfc(-z / std::numbers::sqrt2_v<long double>);
    if (below > 0)
        return std::log(below);
    const long double z2 = z * z;
    return -z2 / 2 - std::log(-z) - 0.5L * std::log(2 * std::numbers::pi_v<long double>) + std::log1p(-1 / z2 + 3 / (z2 * z2));
}

// The threads meet after every hand, tens of thousands of times a second: a barrier that sleeps
// loses more in waking than the hand takes, so this one spins a while before it gives way.
class SpinBarrier {
public:
    explicit SpinBarrier(int parties) : parties_(parties) { }

    void ArriveAndWait() noexcept
    {
        const int generation = generation_.load(std::memory_order_acquire);
        if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == parties_) {
            arrived_.store(0, std::memory_order_relaxed);
            generation_.fetch_add(1, std::memory_order_release);
            return;
        }
        for (int spins = 0; generation_.load(std::memory_order_acquire) == generation; ++spins)
            if (spins > 4096)
                std::this_thread::yield();
    }

private:
    const int parties_;
    std::atomic<int> arrived_ = 0;
    std::atomic<int> generation_ = 0;
};

}  // namespace

std::vector<Outcome> OutcomesOf(const Game& game, const std::vector<Int128>& lines, Int128 total)
{
    std::map<std::int64_t, Int128> byPay;
    for (int line = 0; line <= game.LineCount(); ++line)
        if (const Int128 count = lines.at(static_cast<std::size_t>(line)); count != 0)
            byPay[line < game.LineCount() ? game.Pay(line) : 0] += count;
    std::vector<Outcome> outcomes;
    for (const auto& [pay, count] : byPay)
        outcomes.push_back({pay, static_cast<long double>(count) / static_cast<long double>(total)});
    return outcomes;
}

std::int64_t RuinCurve::UnitsFor(long double risk) const noexcept
{
    for (std::size_t b = 0; b < risk_.size(); ++b)
        if (risk_[b] <= risk)
            return static_cast<std::int64_t>(b) + 1;
    return safeFrom_;
}

namespace {

template <class Real>
RuinCurve Walk(const std::vector<Outcome>& outcomes, std::int64_t hands, std::int64_t cashback, int threads,
               RuinWatch* watch)
{
    // The bankroll after t hands is w + t * cashback / CashbackScale units, w whole: the walk keeps
    // w, and the cashback moves the lines. Ruined after t hands: below lo(t); cannot be ruined any
    // more: above hi(t), where even losing every hand left keeps a unit.
    constexpr std::int64_t S = CashbackScale;
    const std::int64_t n = hands;
    auto lo = [&](std::int64_t t) { return CeilDiv(S - t * cashback, S); };
    const std::int64_t safeFrom = CeilDiv(S + n * (S - cashback), S);
    auto hi = [&](std::int64_t t) { return safeFrom - t - 1; };

    // A payout that lands above every line from anywhere is never ruined after: it adds nothing.
    const std::int64_t reach = hi(0) - lo(n) + 1;
    std::vector<std::int64_t> step;
    std::vector<Real> chance;
    for (const Outcome& outcome : outcomes)
        if (outcome.chance > 0 && outcome.pay - 1 <= reach) {
            step.push_back(outcome.pay - 1);
            chance.push_back(static_cast<Real>(outcome.chance));
        }
    const std::size_t paying = step.size();
    const std::int64_t farthest = step.empty() ? 0 : std::max<std::int64_t>(0, step.back());

    // Each bankroll's chance of ruin in the hands still to play, one buffer for the hand worked on
    // and one for the hand after it: 1 below the ruin line, 0 above the safe one.
    const std::int64_t first = lo(n) - 1;
    const auto size = static_cast<std::size_t>(hi(0) + farthest - first + 1);
    std::array<std::vector<Real>, 2> level{std::vector<Real>(size, Real(0)), std::vector<Real>(size, Real(0))};
    std::array<std::int64_t, 2> onesUpTo{first, first};  // the last bankroll at 1 in each buffer
    level[0][0] = level[1][0] = 1;
    auto at = [&](std::int64_t w) { return static_cast<std::size_t>(w - first); };

    const int parts = static_cast<int>(std::clamp<std::int64_t>(hi(0) / 4096, 1, std::max(threads, 1)));
    SpinBarrier sync(parts);
    Share(parts, [&](int part) {
        for (std::int64_t t = n - 1; t >= 0; --t) {
            std::vector<Real>& now = level[static_cast<std::size_t>(t & 1)];
            const Real* next = level[static_cast<std::size_t>((t + 1) & 1)].data();
            if (part == 0) {
                // Below the line this hand starts from, and read by the hand before it.
                std::int64_t& ones = onesUpTo[static_cast<std::size_t>(t & 1)];
                for (; ones < lo(t) - 1; ++ones)
                    now[at(ones + 1)] = 1;
            }
            const std::int64_t from = lo(t);
            const std::int64_t count = std::max<std::int64_t>(0, hi(t) - from + 1);
            const std::int64_t begin = from + count * part / parts;
            const std::int64_t end = from + count * (part + 1) / parts;
            // Four bankrolls at a time: each chance is loaded once for four products, the x87
            // loads of long doubles being what the time goes on.
            std::int64_t w = begin;
            for (; w + 4 <= end; w += 4) {
                const Real* here = next + at(w);
                Real r0 = 0, r1 = 0, r2 = 0, r3 = 0;
                for (std::size_t k = 0; k < paying; ++k) {
                    const Real c = chance[k];
                    const Real* from = here + step[k];
                    r0 += c * from[0];
                    r1 += c * from[1];
                    r2 += c * from[2];
                    r3 += c * from[3];
                }
                Real* to = now.data() + at(w);
                to[0] = r0;
                to[1] = r1;
                to[2] = r2;
                to[3] = r3;
            }
            for (; w < end; ++w) {
                const Real* here = next + at(w);
                Real risk = 0;
                for (std::size_t k = 0; k < paying; ++k)
                    risk += chance[k] * here[step[k]];
                now[at(w)] = risk;
            }
            sync.ArriveAndWait();
            // Every part has finished this hand, and none writes its buffer again before the
            // next meeting, which this part has yet to reach.
            if (watch && part == 0)
                watch->within[static_cast<std::size_t>(n - 1 - t)] =
                    watch->units <= hi(t) ? now[at(watch->units)] : 0.0L;
        }
    });

    const std::vector<Real>& start = level[0];
    std::vector<long double> risk;
    for (std::int64_t b = 1; b < safeFrom; ++b)
        risk.push_back(start[at(b)]);
    return RuinCurve(std::move(risk), safeFrom);
}

}  // namespace

RuinCurve RuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, std::int64_t cashback, int threads)
{
    return Walk<long double>(outcomes, hands, cashback, threads, nullptr);
}

RuinCurve RuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, int threads, RuinWatch& watch)
{
    watch.within.assign(static_cast<std::size_t>(std::max<std::int64_t>(hands, 0)), 0.0L);
    return Walk<long double>(outcomes, hands, 0, threads, &watch);
}

RuinCurve QuickRuinWithin(const std::vector<Outcome>& outcomes, std::int64_t hands, int threads, RuinWatch& watch)
{
    watch.within.assign(static_cast<std::size_t>(std::max<std::int64_t>(hands, 0)), 0.0L);
    return Walk<double>(outcomes, hands, 0, threads, &watch);
}

NormalRisk NormalRiskOf(long double mean, long double variance, std::int64_t units, std::int64_t hands)
{
    const auto b = static_cast<long double>(units);
    const auto n = static_cast<long double>(hands);
    if (variance <= 0) {
        const long double certain = mean * n <= -b ? 1 : 0;
        return {certain, certain};
    }
    const long double spread = std::sqrt(variance * n);
    NormalRisk risk;
    risk.atTheEnd = std::exp(LogNormalBelow((-b - mean * n) / spread));
    // exp(-2 mean b / variance) outgrows any float where the second chance is all but nothing:
    // multiplied as logarithms.
    risk.firstPassage =
        risk.atTheEnd + std::exp(-2 * mean * b / variance + LogNormalBelow((-b + mean * n) / spread));
    return risk;
}

}  // namespace odds
