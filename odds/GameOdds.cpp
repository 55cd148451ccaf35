/*
 * Computes the exact return of a five-card draw game in which each deal is held in the best way,
 * and looks those holds up again. DrawTables stores, for each set of zero to four cards, the
 * summed payout and the category counts of the hands containing it. AnalyseGame then walks one
 * deal per suit pattern, derives the totals of all 32 holds from the tables and adds the best one
 * to per-thread integer sums. The tables must be complete before that walk starts. CanonicalHand
 * and StrategyHold translate between a real deal and the suit naming of the walk.
 */
#include "GameOdds.h"

#include "Combinatorics.h"

#include <algorithm>
#include <thread>

namespace odds {

namespace {

// The least common multiple of the draw counts C(47, 0..5): EV * Scale is an integer for every hold.
constexpr std::int64_t Scale = 7'669'695;
// Indexed by the cards kept, not drawn. A payout total times its entry is Scale times the average
// payout of that hold: keeping 4 cards leaves 47 draws, so the factor is 7,669,695 / 47 = 163,185.
constexpr std::array<std::int64_t, 6> ScaleByKept{Scale / Binomial(47, 5), Scale / Binomial(47, 4),
                                                  Scale / Binomial(47, 3), Scale / Binomial(47, 2),
                                                  Scale / Binomial(47, 1), Scale / Binomial(47, 0)};
static_assert(ScaleByKept[0] * Binomial(47, 5) == Scale && ScaleByKept[1] * Binomial(47, 4) == Scale &&
              ScaleByKept[2] * Binomial(47, 3) == Scale && ScaleByKept[3] * Binomial(47, 2) == Scale);

// Part 0 runs on the calling thread. The jthread destructors join at the end of the scope, so
// Share returns when all parts are done and callers can read the results at once. Helpers get
// copies of the callable, but what it captured by reference stays shared.
template <class Work>
void Share(int threads, Work work)
{
    std::vector<std::jthread> helpers;
    for (int part = 1; part < threads; ++part)
        helpers.emplace_back(work, part);
    work(0);
}

// The colex numbers of all 32 subsets of a sorted hand, by mask over its cards.
std::array<std::uint32_t, 32> SubsetIndexes(const Hand& sorted) noexcept
{
    // Each mask adds its highest card to the number of the mask without it, which is smaller and
    // so already filled in. This needs ascending cards: the top bit must be the largest card. For
    // cards 0 to 4, mask 0b101 holds {0, 2} and gets C(0,1) + C(2,2) = 1, the second pair in colex
    // order.
    std::array<std::uint32_t, 32> index{};
    for (unsigned mask = 1; mask < 32; ++mask) {
        const int top = 31 - __builtin_clz(mask);
        index[mask] = index[mask & ~(1u << top)] + BinomialTable[sorted[top]][__builtin_popcount(mask)];
    }
    return index;
}

int CategoryOfSorted(const Hand& sorted) noexcept
{
    const int ranks[5] = {RankOf(sorted[0]), RankOf(sorted[1]), RankOf(sorted[2]), RankOf(sorted[3]),
                          RankOf(sorted[4])};
    const int suit = SuitOf(sorted[0]);
    const bool flush = SuitOf(sorted[1]) == suit && SuitOf(sorted[2]) == suit && SuitOf(sorted[3]) == suit &&
                       SuitOf(sorted[4]) == suit;
    return Categorize(ranks, flush);
}

// The payout totals of the 32 holds of a sorted hand, by mask over its cards.
std::array<std::int64_t, 32> HoldTotals(const DrawTables& tables, const Hand& sorted,
                                        const std::array<std::uint32_t, 32>& index) noexcept
{
    std::array<std::int64_t, 32> total{};
    // The tables stop at sets of four, so the full hand, mask 31, is judged directly below. At
    // this point an entry covers the hands from the whole deck that contain the kept cards,
    // including hands that reuse a discard; the passes over the bits remove those. Holding four
    // cards starts with 48 completions, and taking away total[31] leaves the 47 real draws.
    for (unsigned mask = 0; mask < 31; ++mask)
        total[mask] = tables.Total(__builtin_popcount(mask), index[mask]);
    total[31] = tables.Pays().pay[CategoryOfSorted(sorted)];
    // Inclusion and exclusion: take away the hands that contain a discarded card.
    for (int bit = 0; bit < 5; ++bit)
        for (unsigned mask = 0; mask < 32; ++mask)
            if (!(mask >> bit & 1u))
                total[mask] -= total[mask | 1u << bit];
    return total;
}

// The code counts of one hold (index CodeCount: paying pairs), by inclusion and exclusion.
std::array<std::int64_t, CodeCount + 1> HoldCounts(const DrawTables& tables, const Hand& sorted,
                                                   const std::array<std::uint32_t, 32>& index, unsigned hold)
{
    std::array<std::int64_t, CodeCount + 1> counts{};
    // Visits the supersets of hold in rising order: adding 1 and restoring the held bits skips the
    // masks that lack one. For hold 0b10011 that gives 19, 23, 27 and 31, with signs +, -, - and
    // +, as an odd number of added discards is subtracted.
    for (unsigned mask = hold; mask < 32; mask = (mask + 1) | hold) {
        const std::int64_t sign = (__builtin_popcount(mask ^ hold) & 1) ? -1 : 1;
        if (mask == 31) {
            const int category = CategoryOfSorted(sorted);
            counts[CodeOfCategory(category)] += sign;
            if (tables.Pays().paidPair[category])
                counts[CodeCount] += sign;
            continue;
        }
        const DrawTables::Counts& part = tables.CountsOf(__builtin_popcount(mask), index[mask]);
        for (int code = 0; code <= CodeCount; ++code)
            counts[code] += sign * part[code];
    }
    return counts;
}

// The best hold among the 32, by exact value, then HoldPrecedes.
unsigned BestHold(const std::array<std::int64_t, 32>& total) noexcept
{
    // Multiplying by the scale compares averages without dividing, so ties are exact. Four kept
    // cards with a total of 47 give 47 * 163,185 = 7,669,695, the same as a complete hand that
    // pays 1, and HoldPrecedes then decides.
    unsigned best = 31;
    std::int64_t bestValue = total[31] * ScaleByKept[5];
    for (unsigned mask = 0; mask < 31; ++mask) {
        const std::int64_t value = total[mask] * ScaleByKept[__builtin_popcount(mask)];
        if (value > bestValue || (value == bestValue && HoldPrecedes(mask, best))) {
            best = mask;
            bestValue = value;
        }
    }
    return best;
}

struct DealClass {
    Hand cards;  // ascending
    int weight;  // how many deals rename to it
};

// Every canonical deal: four suit rank masks, largest first, holding five cards in all.
std::vector<DealClass> DealClasses()
{
    std::array<std::vector<unsigned>, 6> byCount;
    for (unsigned mask = (1u << RankCount); mask-- > 0;)
        if (__builtin_popcount(mask) <= 5)
            byCount[__builtin_popcount(mask)].push_back(mask);  // descending

    std::vector<DealClass> classes;
    classes.reserve(134'459);
    std::array<unsigned, SuitCount> masks{};
    // Gives the suits their masks in non-increasing order, each bounded by the one before, so
    // deals that differ by a renaming of suits are produced once. The lists run downwards, hence
    // lower_bound with greater: it finds the first mask not above the limit. The last suit must
    // take all the cards that remain.
    auto place = [&](auto& self, int suit, int cardsLeft, unsigned limit) -> void {
        if (suit == SuitCount) {
            if (cardsLeft != 0)
                return;
            DealClass deal{};
            int n = 0;
            for (int rank = 0; rank < RankCount; ++rank)
                for (int s = 0; s < SuitCount; ++s)
                    if (masks[s] >> rank & 1u)
                        deal.cards[n++] = MakeCard(rank, s);
            // 24 renamings, less those that only swap suits of equal masks.
            int weight = 24;
            // Dividing by 1, 2, 3... along a run of equal masks divides by the factorial of its
            // length. A flush has three empty suits, so 24 / 2 / 3 = 4 deals share its pattern.
            for (int s = 0, run = 1; s < SuitCount; ++s) {
                run = s > 0 && masks[s] == masks[s - 1] ? run + 1 : 1;
                weight /= run;
            }
            deal.weight = weight;
            classes.push_back(deal);
            return;
        }
        const int from = suit == SuitCount - 1 ? cardsLeft : 0;
        for (int count = from; count <= cardsLeft; ++count) {
            const auto& list = byCount[count];
            auto it = std::lower_bound(list.begin(), list.end(), limit, std::greater<>());
            for (; it != list.end(); ++it) {
                masks[suit] = *it;
                self(self, suit + 1, cardsLeft - count, *it);
            }
        }
    };
    place(place, 0, 5, (1u << RankCount) - 1);
    return classes;
}

} // namespace

DrawTables::DrawTables(const PayTable& table, int threads) : table_(table), pays_(table)
{
    // All levels are allocated before any is filled, because the two threads below write into the
    // same vectors at separate indexes. The fours must be finished before level 3, and each level
    // before the next smaller one, which is summed from it.
    for (int size = 0; size <= 4; ++size) {
        totals_[size].assign(static_cast<std::size_t>(Binomial(52, size)), 0);
        counts_[size].assign(static_cast<std::size_t>(Binomial(52, size)), Counts{});
    }
    // The sets of four with the top card below 44 are about half of them.
    threads = std::clamp(threads, 1, 2);
    if (threads == 1)
        BuildFours(3, 52);
    else
        Share(2, [this](int part) { part == 0 ? BuildFours(3, 44) : BuildFours(44, 52); });
    for (int size = 3; size >= 0; --size)
        BuildLevel(size);
}

// Sets of four whose top card is in [fromTop, toTop): each of the 48 cards that completes a hand,
// taken by rank, since only a completing card of the same suit as four suited cards differs.
void DrawTables::BuildFours(int fromTop, int toTop)
{
    // The number of sets whose top card is below fromTop, which is where this part starts in colex
    // order: 0 for 3, and 135,751 of 270,725 for 44. The loops run in the same order, so one
    // increment per set keeps index right.
    std::uint32_t index = BinomialTable[fromTop][4];
    for (int x3 = fromTop; x3 < toTop; ++x3)
        for (int x2 = 2; x2 < x3; ++x2)
            for (int x1 = 1; x1 < x2; ++x1)
                for (int x0 = 0; x0 < x1; ++x0, ++index) {
                    const int ranks[4] = {RankOf(x0), RankOf(x1), RankOf(x2), RankOf(x3)};
                    const int suit = SuitOf(x0);
                    const bool oneSuit = SuitOf(x1) == suit && SuitOf(x2) == suit && SuitOf(x3) == suit;
                    std::int64_t total = 0;
                    Counts& counts = counts_[4][index];
                    auto add = [&](int category, std::uint32_t n) {
                        total += n * pays_.pay[category];
                        counts[CodeOfCategory(category)] += n;
                        if (pays_.paidPair[category])
                            counts[CodeCount] += n;
                    };
                    for (int rank = 0; rank < RankCount; ++rank) {
                        const int same = (ranks[0] == rank) + (ranks[1] == rank) + (ranks[2] == rank) + (ranks[3] == rank);
                        const std::uint32_t left = static_cast<std::uint32_t>(SuitCount - same);
                        if (left == 0)
                            continue;
                        // Inserts the new rank behind the ranks not above it, so that Categorize
                        // gets the five in ascending order.
                        int five[5];
                        int n = 0, k = 0;
                        while (k < 4 && ranks[k] <= rank)
                            five[n++] = ranks[k++];
                        five[n++] = rank;
                        while (k < 4)
                            five[n++] = ranks[k++];
                        // With four suited cards, one of the cards of a new rank completes the
                        // flush and the other three do not. If the rank is already in the set, its
                        // card of that suit is used up, and no flush is possible.
                        if (oneSuit && same == 0) {
                            add(Categorize(five, true), 1);
                            add(Categorize(five, false), left - 1);
                        } else {
                            add(Categorize(five, false), left);
                        }
                    }
                    totals_[4][index] = total;
                }
}

// Sets of `size` from the sets one larger: each hand containing the set is reached once through
// each of its 5 - size further cards.
void DrawTables::BuildLevel(int size)
{
    std::array<int, 5> set{};
    for (int i = 0; i < size; ++i)
        set[i] = i;
    const std::uint32_t count = static_cast<std::uint32_t>(Binomial(52, size));
    for (std::uint32_t index = 0; index < count; ++index) {
        std::int64_t total = 0;
        std::array<std::uint64_t, CodeCount + 1> counts{};
        for (int card = 0, below = 0; card < CardCount; ++card) {
            if (below < size && set[below] == card) {
                ++below;
                continue;
            }
            // The colex number of the set with this card added.
            std::uint32_t larger = BinomialTable[card][below + 1];
            // Set cards below the new card keep their place, those above it move up by one. Adding
            // 5 to {3, 7} gives C(5,2) + C(3,1) + C(7,3) = 10 + 3 + 35 = 48.
            for (int i = 0; i < size; ++i)
                larger += BinomialTable[set[i]][i < below ? i + 1 : i + 2];
            total += totals_[size + 1][larger];
            const Counts& part = counts_[size + 1][larger];
            for (int code = 0; code <= CodeCount; ++code)
                counts[code] += part[code];
        }
        // The division is exact, as each hand was counted once per further card: for a set of
        // three, a hand is reached through either of its two other cards.
        const int times = 5 - size;
        totals_[size][index] = total / times;
        for (int code = 0; code <= CodeCount; ++code)
            counts_[size][index][code] = static_cast<std::uint32_t>(counts[code] / times);
        // Next set in colex order.
        int i = 0;
        // Finds the lowest card that can move up without meeting the next one, then resets those
        // beneath it: {0, 1, 5} becomes {0, 2, 5}.
        while (i + 1 < size && set[i] + 1 == set[i + 1])
            ++i;
        if (size > 0) {
            ++set[i];
            for (int j = 0; j < i; ++j)
                set[j] = j;
        }
    }
}

HoldResult DrawTables::Hold(const Hand& sorted, unsigned hold) const
{
    const auto index = SubsetIndexes(sorted);
    const auto total = HoldTotals(*this, sorted, index);
    const auto counts = HoldCounts(*this, sorted, index, hold);
    HoldResult result;
    result.hold = hold;
    result.total = total[hold];
    result.draws = Binomial(47, 5 - __builtin_popcount(hold));
    std::copy(counts.begin(), counts.begin() + CodeCount, result.codes.begin());
    result.paidPairs = counts[CodeCount];
    return result;
}

GameResult AnalyseGame(const PayTable& table, int threads, bool keepStrategy)
{
    threads = std::max(threads, 1);
    const DrawTables tables(table, threads);
    const std::vector<DealClass> classes = DealClasses();

    GameResult result;
    // Entries are filled for canonical deals alone, and the others stay 0. A lookup must therefore
    // go through CanonicalHand first, as StrategyHold does.
    if (keepStrategy)
        result.strategy.assign(static_cast<std::size_t>(HandCount), 0);

    struct Sums {
        Int128 value = 0;
        std::array<Int128, CodeCount + 1> counts{};
    };
    std::vector<Sums> sums(static_cast<std::size_t>(threads));
    Share(threads, [&](int part) {
        Sums& mine = sums[static_cast<std::size_t>(part)];
        // The end of one part is the start of the next, so the rounding neither skips nor repeats
        // a class. Four threads split 134,459 classes at 33,614, 67,229 and 100,844.
        const std::size_t from = classes.size() * static_cast<std::size_t>(part) / static_cast<std::size_t>(threads);
        const std::size_t to = classes.size() * static_cast<std::size_t>(part + 1) / static_cast<std::size_t>(threads);
        for (std::size_t c = from; c < to; ++c) {
            const DealClass& deal = classes[c];
            const auto index = SubsetIndexes(deal.cards);
            const auto total = HoldTotals(tables, deal.cards, index);
            const unsigned best = BestHold(total);
            // Brings the deal to the common denominator Scale * HandCount and counts it once for
            // each deal it stands for.
            const std::int64_t scale = ScaleByKept[__builtin_popcount(best)] * deal.weight;
            mine.value += static_cast<Int128>(total[best]) * scale;
            const auto counts = HoldCounts(tables, deal.cards, index, best);
            for (int code = 0; code <= CodeCount; ++code)
                mine.counts[code] += static_cast<Int128>(counts[code]) * scale;
            if (keepStrategy)
                result.strategy[index[31]] = static_cast<std::uint8_t>(best);
        }
    });

    // The sums are integers up to this point, so the result does not depend on how many threads
    // shared the work; rounding starts with the divisions below.
    Sums all;
    for (const Sums& part : sums) {
        all.value += part.value;
        for (int code = 0; code <= CodeCount; ++code)
            all.counts[code] += part.counts[code];
    }
    const double denominator = static_cast<double>(Scale) * static_cast<double>(HandCount);
    result.ret = static_cast<double>(all.value) / denominator;
    for (int code = 0; code < CodeCount; ++code)
        result.codes[code] = static_cast<double>(all.counts[code]) / denominator;
    result.paidPairs = static_cast<double>(all.counts[CodeCount]) / denominator;
    result.noDrawReturn = static_cast<double>(tables.Total(0, 0)) / static_cast<double>(HandCount);
    return result;
}

Hand CanonicalHand(const Hand& hand, std::array<int, SuitCount>& suitMap) noexcept
{
    std::array<unsigned, SuitCount> masks{};
    for (Card card : hand)
        masks[SuitOf(card)] |= 1u << RankOf(card);
    std::array<int, SuitCount> order{0, 1, 2, 3};
    // Orders the suits as DealClasses does, largest mask first, so the result is one of its deals.
    // Suits with equal masks hold the same ranks, and their order does not change the resulting
    // cards.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return masks[a] > masks[b]; });
    for (int place = 0; place < SuitCount; ++place)
        suitMap[order[place]] = place;
    Hand canonical{};
    for (int k = 0; k < 5; ++k)
        canonical[k] = MakeCard(RankOf(hand[k]), suitMap[SuitOf(hand[k])]);
    std::sort(canonical.begin(), canonical.end());
    return canonical;
}

unsigned StrategyHold(const std::vector<std::uint8_t>& strategy, const Hand& hand) noexcept
{
    std::array<int, SuitCount> suitMap{};
    const Hand canonical = CanonicalHand(hand, suitMap);
    const unsigned best = strategy[ColexIndex(canonical)];
    // Sorting the canonical hand moved the cards, so bit k of the stored hold is not position k of
    // the dealt hand. The hold is carried over as a set of cards, then read back by renaming each
    // dealt card.
    std::uint64_t keptCards = 0;
    for (int k = 0; k < 5; ++k)
        if (best >> k & 1u)
            keptCards |= std::uint64_t{1} << canonical[k];
    unsigned hold = 0;
    for (int position = 0; position < 5; ++position)
        if (keptCards >> MakeCard(RankOf(hand[position]), suitMap[SuitOf(hand[position])]) & 1u)
            hold |= 1u << position;
    return hold;
}

} // namespace odds
