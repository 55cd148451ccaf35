#include "GameOdds.h"

#include "GameWalk.h"

#include "Combinatorics.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace odds {

namespace {

// Entries: for each size k, two per rank pattern (mixed suits, one suit), patterns numbered as
// multisets: ranks r0 <= r1 <= ... become r0 < r1 + 1 < r2 + 2 ... and take their colex number.
// There are C(13 + k - 1, k) multisets of k ranks.
constexpr std::array<int, 6> EntryOffset = [] {
    std::array<int, 6> offset{};
    for (int size = 1; size <= 5; ++size)
        offset[size] = offset[size - 1] + 2 * static_cast<int>(Binomial(RankCount + size - 2, size - 1));
    return offset;
}();
static_assert(EntryOffset[5] == 2 * (1 + 13 + 91 + 455 + 1820));

}  // namespace

int CategoryOfSorted(const FiveCards& sorted) noexcept
{
    const int ranks[5] = {RankIndex(sorted[0]), RankIndex(sorted[1]), RankIndex(sorted[2]), RankIndex(sorted[3]),
                          RankIndex(sorted[4])};
    const int suit = SuitIndex(sorted[0]);
    const bool flush = SuitIndex(sorted[1]) == suit && SuitIndex(sorted[2]) == suit && SuitIndex(sorted[3]) == suit &&
                       SuitIndex(sorted[4]) == suit;
    return Categorize(ranks, flush);
}

// The payout totals of the 32 holds of a sorted hand, by mask over its cards.
std::array<std::int64_t, 32> HoldTotals(const DrawTables& tables, const FiveCards& sorted,
                                        const std::array<int, 32>& entry) noexcept
{
    std::array<std::int64_t, 32> total{};
    for (unsigned mask = 0; mask < 31; ++mask)
        total[mask] = tables.Total(entry[mask]);
    total[31] = tables.Pays().pay[CategoryOfSorted(sorted)];
    // Inclusion and exclusion: take away the hands that contain a discarded card.
    for (int bit = 0; bit < 5; ++bit)
        for (unsigned mask = 0; mask < 32; ++mask)
            if (!(mask >> bit & 1u))
                total[mask] -= total[mask | 1u << bit];
    return total;
}

// The code counts of one hold (and the paying pairs), by inclusion and exclusion.
static CodeCounts HoldCounts(const DrawTables& tables, const FiveCards& sorted, const std::array<int, 32>& entry,
                             unsigned hold)
{
    CodeCounts counts{};
    for (unsigned mask = hold; mask < 32; mask = (mask + 1) | hold) {
        const std::int64_t sign = (KeptCount[mask ^ hold] & 1) ? -1 : 1;
        if (mask == 31) {
            const int category = CategoryOfSorted(sorted);
            counts[CodeOfCategory(category)] += sign;
            if (tables.Pays().paidPair[category])
                counts[PaidPairsSlot] += sign;
            continue;
        }
        const CodeCounts& part = tables.Counts(entry[mask]);
        for (int code = 0; code < CountSlots; ++code)
            counts[code] += sign * part[code];
    }
    return counts;
}

// The best hold among the 32, by exact value, then HoldPrecedes.
unsigned BestHold(const std::array<std::int64_t, 32>& total) noexcept
{
    unsigned best = 31;
    std::int64_t bestValue = total[31] * EvScaleByKept[5];
    for (unsigned mask = 0; mask < 31; ++mask) {
        const std::int64_t value = total[mask] * EvScaleByKept[KeptCount[mask]];
        if (value > bestValue || (value == bestValue && HoldPrecedes(mask, best))) {
            best = mask;
            bestValue = value;
        }
    }
    return best;
}

DrawTables::DrawTables(const PayRules& table) : pays_(table)
{
    totals_.assign(static_cast<std::size_t>(EntryOffset[5]), 0);
    counts_.assign(static_cast<std::size_t>(EntryOffset[5]), CodeCounts{});
    for (int size = 0; size <= 4; ++size) {
        std::array<int, 5> ranks{};
        auto pick = [&](auto& self, int filled, int fromRank) -> void {
            if (filled < size) {
                for (int rank = fromRank; rank < RankCount; ++rank) {
                    ranks[filled] = rank;
                    self(self, filled + 1, rank);
                }
                return;
            }
            std::array<int, RankCount> left{};
            left.fill(SuitCount);
            unsigned free = (1u << RankCount) - 1;
            int pattern = 0;
            for (int i = 0; i < size; ++i) {
                --left[ranks[i]];
                free &= ~(1u << ranks[i]);
                pattern += static_cast<int>(BinomialTable[ranks[i] + i][i + 1]);
            }
            const int entry = EntryOffset[size] + 2 * pattern;
            Tally tally;
            TallyDraws(ranks.data(), size, left, pays_, tally);
            totals_[entry] = tally.total;
            counts_[entry] = tally.counts;
            // All of one suit: only possible with distinct ranks. With no card at all, any suit will do.
            if (std::popcount(free) == RankCount - size) {
                TallyFlushes(ranks.data(), size, free, size == 0 ? SuitCount : 1, pays_, tally);
                totals_[entry + 1] = tally.total;
                counts_[entry + 1] = tally.counts;
            }
        };
        pick(pick, 0, 0);
    }
}

std::int64_t DrawTables::TotalOfEveryHand() const noexcept
{
    return Total(EntryOffset[0] + 1);  // the empty set counts as of one suit
}

std::array<int, 32> DrawTables::SubsetEntries(const FiveCards& sorted) noexcept
{
    // A subset's pattern number adds, for its i-th card (i from 1), C(rank + i - 1, i): one term
    // per card and place, so each subset's number is a short sum that does not wait on another's.
    std::array<std::array<int, 6>, 5> term{};
    std::array<unsigned, 5> suit{};
    for (int k = 0; k < 5; ++k) {
        suit[k] = 1u << SuitIndex(sorted[k]);
        for (int place = 1; place <= 5; ++place)
            term[k][place] = static_cast<int>(BinomialTable[RankIndex(sorted[k]) + place - 1][place]);
    }
    std::array<int, 32> entry{};
    entry[0] = EntryOffset[0] + 1;
    for (unsigned mask = 1; mask < 31; ++mask) {
        int pattern = 0;
        unsigned suits = 0;
        int place = 0;
        for (int k = 0; k < 5; ++k)
            if (mask >> k & 1u) {
                pattern += term[k][++place];
                suits |= suit[k];
            }
        const bool oneSuit = (suits & (suits - 1)) == 0;
        entry[mask] = EntryOffset[place] + 2 * pattern + (oneSuit ? 1 : 0);
    }
    return entry;
}

HoldResult DrawTables::Hold(const FiveCards& sorted, unsigned hold) const
{
    const auto entry = SubsetEntries(sorted);
    const auto total = HoldTotals(*this, sorted, entry);
    const auto counts = HoldCounts(*this, sorted, entry, hold);
    HoldResult result;
    result.hold = hold;
    result.total = total[hold];
    result.draws = Binomial(47, 5 - KeptCount[hold]);
    std::copy(counts.begin(), counts.begin() + CodeCount, result.codes.begin());
    result.paidPairs = counts[PaidPairsSlot];
    return result;
}

GameResult AnalyseGame(const PayRules& table, int threads, bool keepStrategy)
{
    threads = std::max(threads, 1);
    const DrawTables tables(table);

    GameResult result;
    if (keepStrategy)
        result.strategy.assign(static_cast<std::size_t>(HandCount), 0);

    struct Sums {
        Int128 value = 0;
        std::array<Int128, CountSlots> counts{};
    };
    std::vector<Sums> sums(static_cast<std::size_t>(threads));
    std::atomic<int> next = 0;
    Share(threads, [&](int part) {
        Sums& mine = sums[static_cast<std::size_t>(part)];
        ForEachDealClass(next, [&](const FiveCards& cards, int weight) {
            const auto entry = DrawTables::SubsetEntries(cards);
            const auto total = HoldTotals(tables, cards, entry);
            const unsigned best = BestHold(total);
            const std::int64_t scale = EvScaleByKept[KeptCount[best]] * weight;
            mine.value += static_cast<Int128>(total[best]) * scale;
            const auto counts = HoldCounts(tables, cards, entry, best);
            for (int code = 0; code < CountSlots; ++code)
                mine.counts[code] += static_cast<Int128>(counts[code]) * scale;
            if (keepStrategy)
                result.strategy[ColexIndex(cards)] = static_cast<std::uint8_t>(best);
        });
    });

    Sums all;
    for (const Sums& part : sums) {
        all.value += part.value;
        for (int code = 0; code < CountSlots; ++code)
            all.counts[code] += part.counts[code];
    }
    const double denominator = static_cast<double>(EvScale) * static_cast<double>(HandCount);
    result.ret = static_cast<double>(all.value) / denominator;
    for (int code = 0; code < CodeCount; ++code)
        result.codes[code] = static_cast<double>(all.counts[code]) / denominator;
    result.paidPairs = static_cast<double>(all.counts[PaidPairsSlot]) / denominator;
    // Every deal weighs EvScale in the sums: its best hold's draws were scaled up to that.
    result.variance = VarianceOf(static_cast<Int128>(EvScale) * HandCount, all.value,
                                 SquaredPayouts(table, all.counts, all.counts[PaidPairsSlot]));
    result.noDrawReturn = static_cast<double>(tables.TotalOfEveryHand()) / static_cast<double>(HandCount);
    result.exact.value = all.value;
    std::copy(all.counts.begin(), all.counts.begin() + CodeCount, result.exact.codes.begin());
    result.exact.paidPairs = all.counts[PaidPairsSlot];
    result.exact.scaledDeals = static_cast<Int128>(EvScale) * HandCount;
    result.exact.noDrawTotal = tables.TotalOfEveryHand();
    return result;
}

FiveCards CanonicalHand(const FiveCards& hand, std::array<int, SuitCount>& suitMap) noexcept
{
    std::array<unsigned, SuitCount> masks{};
    for (Card card : hand)
        masks[SuitIndex(card)] |= 1u << RankIndex(card);
    // Suits by mask, largest first; equal masks keep their order. Small enough for insertion.
    std::array<int, SuitCount> order{0, 1, 2, 3};
    for (int i = 1; i < SuitCount; ++i)
        for (int j = i; j > 0 && masks[order[j]] > masks[order[j - 1]]; --j)
            std::swap(order[j], order[j - 1]);
    for (int place = 0; place < SuitCount; ++place)
        suitMap[order[place]] = place;
    FiveCards canonical{};
    for (int k = 0; k < 5; ++k) {
        const Card card = MakeCard(RankIndex(hand[k]), suitMap[SuitIndex(hand[k])]);
        int at = k;
        for (; at > 0 && canonical[at - 1] > card; --at)
            canonical[at] = canonical[at - 1];
        canonical[at] = card;
    }
    return canonical;
}

unsigned StrategyHold(const std::vector<std::uint8_t>& strategy, const FiveCards& hand) noexcept
{
    std::array<int, SuitCount> suitMap{};
    const FiveCards canonical = CanonicalHand(hand, suitMap);
    const unsigned best = strategy[ColexIndex(canonical)];
    std::uint64_t keptCards = 0;
    for (int k = 0; k < 5; ++k)
        if (best >> k & 1u)
            keptCards |= std::uint64_t{1} << canonical[k];
    unsigned hold = 0;
    for (int position = 0; position < 5; ++position)
        if (keptCards >> MakeCard(RankIndex(hand[position]), suitMap[SuitIndex(hand[position])]) & 1u)
            hold |= 1u << position;
    return hold;
}

std::vector<DealClass> DealClasses()
{
    std::vector<DealClass> classes;
    classes.reserve(134'459);
    std::atomic<int> next = 0;
    ForEachDealClass(next, [&](const FiveCards& cards, int weight) { classes.push_back({cards, weight}); });
    return classes;
}

}  // namespace odds
