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

// Sets holding wild cards follow: for size k with w of them (1 <= w <= k), the patterns of the
// k - w other ranks. Offset[k][0] is EntryOffset[k].
constexpr auto Offset = [] {
    std::array<std::array<int, Game::MaxWild + 1>, 5> offset{};
    int at = EntryOffset[5];
    for (int size = 0; size <= 4; ++size) {
        offset[size][0] = EntryOffset[size];
        for (int wild = 1; wild <= size; ++wild) {
            offset[size][wild] = at;
            const int others = size - wild;
            at += 2 * static_cast<int>(Binomial(RankCount + others - 1, others));
        }
    }
    return offset;
}();
constexpr int EntryCount = Offset[4][4] + 2;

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
    const Game& game = tables.GameOf();
    total[31] = game.Pay(game.JudgeSorted(sorted));
    // Inclusion and exclusion: take away the hands that contain a discarded card.
    for (int bit = 0; bit < 5; ++bit)
        for (unsigned mask = 0; mask < 32; ++mask)
            if (!(mask >> bit & 1u))
                total[mask] -= total[mask | 1u << bit];
    return total;
}

// The final hands of one hold counted by line, by inclusion and exclusion.
static LineCounts HoldCounts(const DrawTables& tables, const FiveCards& sorted, const std::array<int, 32>& entry,
                             unsigned hold)
{
    const Game& game = tables.GameOf();
    const int slots = game.LineCount() + 1;
    LineCounts counts{};
    for (unsigned mask = hold; mask < 32; mask = (mask + 1) | hold) {
        const std::int64_t sign = (KeptCount[mask ^ hold] & 1) ? -1 : 1;
        if (mask == 31) {
            counts[static_cast<std::size_t>(game.JudgeSorted(sorted))] += sign;
            continue;
        }
        const LineCounts& part = tables.Counts(entry[mask]);
        for (int line = 0; line < slots; ++line)
            counts[line] += sign * part[line];
    }
    return counts;
}

// The best hold among the 32, by exact value, then HoldPrecedes.
template <class Scale>
static unsigned BestOf(const std::array<std::int64_t, 32>& total, Scale scale) noexcept
{
    unsigned best = 31;
    std::int64_t bestValue = total[31] * scale(5);
    for (unsigned mask = 0; mask < 31; ++mask) {
        const std::int64_t value = total[mask] * scale(KeptCount[mask]);
        if (value > bestValue || (value == bestValue && HoldPrecedes(mask, best))) {
            best = mask;
            bestValue = value;
        }
    }
    return best;
}

unsigned BestHold(const std::array<std::int64_t, 32>& total) noexcept
{
    return BestOf(total, [](int kept) { return EvScaleByKept[static_cast<std::size_t>(kept)]; });
}

unsigned BestHold(const std::array<std::int64_t, 32>& total, const Game& game) noexcept
{
    return BestOf(total, [&game](int kept) { return game.EvScaleByKept(kept); });
}

DrawTables::DrawTables(const Game& game) : game_(game)
{
    totals_.assign(static_cast<std::size_t>(EntryCount), 0);
    counts_.assign(static_cast<std::size_t>(EntryCount), LineCounts{});
    const unsigned naturalRanks = game_.NaturalRanks();
    for (int size = 0; size <= 4; ++size)
        for (int wild = 0; wild <= std::min(size, game_.WildCount()); ++wild) {
            const int others = size - wild;
            std::array<int, 5> ranks{};
            auto pick = [&](auto& self, int filled, int fromRank) -> void {
                if (filled < others) {
                    for (int rank = fromRank; rank < RankCount; ++rank)
                        if (naturalRanks >> rank & 1u) {
                            ranks[filled] = rank;
                            self(self, filled + 1, rank);
                        }
                    return;
                }
                std::array<int, RankCount> left{};
                for (int rank = 0; rank < RankCount; ++rank)
                    left[rank] = (naturalRanks >> rank & 1u) ? SuitCount : 0;
                unsigned free = naturalRanks;
                int pattern = 0;
                for (int i = 0; i < others; ++i) {
                    --left[ranks[i]];
                    free &= ~(1u << ranks[i]);
                    pattern += static_cast<int>(BinomialTable[ranks[i] + i][i + 1]);
                }
                const int entry = Offset[size][wild] + 2 * pattern;
                const Kept kept{ranks.data(), others, wild};
                const int wildLeft = game_.WildCount() - wild;
                Tally tally;
                TallyDraws(kept, left, wildLeft, game_, tally);
                totals_[entry] = tally.total;
                counts_[entry] = tally.counts;
                // All of one suit: only possible with distinct ranks. With no natural card at all,
                // any suit will do.
                if (std::popcount(free) == std::popcount(naturalRanks) - others) {
                    TallyFlushes(kept, free, wildLeft, others == 0 ? SuitCount : 1, game_, tally);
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

namespace {

// A subset's pattern number adds, for its i-th card (i from 1), C(rank + i - 1, i): one term per
// card and place, so each subset's number is a short sum that does not wait on another's. With
// wild cards they are counted apart and the others take the places; without, the test for them
// compiles away, as the whole-game walk and the chart search ask this of every deal.
template <bool WithWild>
std::array<int, 32> EntriesOf(const FiveCards& sorted, const Game& game) noexcept
{
    std::array<std::array<int, 6>, 5> term{};
    std::array<unsigned, 5> suit{};
    std::array<bool, 5> wild{};
    for (int k = 0; k < 5; ++k) {
        wild[k] = WithWild && game.IsWild(sorted[k]);
        if (wild[k])
            continue;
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
        int wilds = 0;
        for (int k = 0; k < 5; ++k)
            if (mask >> k & 1u) {
                if (WithWild && wild[k]) {
                    ++wilds;
                    continue;
                }
                pattern += term[k][++place];
                suits |= suit[k];
            }
        const bool oneSuit = (suits & (suits - 1)) == 0;
        entry[mask] = (WithWild ? Offset[place + wilds][wilds] : EntryOffset[place]) + 2 * pattern + (oneSuit ? 1 : 0);
    }
    return entry;
}

}  // namespace

std::array<int, 32> DrawTables::SubsetEntries(const FiveCards& sorted) const noexcept
{
    return game_.WildCount() > 0 ? EntriesOf<true>(sorted, game_) : EntriesOf<false>(sorted, game_);
}

HoldResult DrawTables::Hold(const FiveCards& sorted, unsigned hold) const
{
    const auto entry = SubsetEntries(sorted);
    const auto total = HoldTotals(*this, sorted, entry);
    const auto counts = HoldCounts(*this, sorted, entry, hold);
    HoldResult result;
    result.hold = hold;
    result.total = total[hold];
    result.draws = Binomial(game_.Unseen(), 5 - KeptCount[hold]);
    result.SetLines(counts, game_);
    return result;
}

GameResult AnalyseGame(const PayRules& table, int threads, bool keepStrategy)
{
    return AnalyseGame(Game(table), threads, keepStrategy);
}

GameResult AnalyseGame(const Game& game, int threads, bool keepStrategy)
{
    threads = std::max(threads, 1);
    const DrawTables tables(game);
    const int slots = game.LineCount() + 1;

    GameResult result;
    if (keepStrategy)
        result.strategy.assign(static_cast<std::size_t>(game.HandCount()), 0);

    struct Sums {
        Int128 value = 0;
        std::array<Int128, MaxLines + 1> counts{};
    };
    std::vector<Sums> sums(static_cast<std::size_t>(threads));
    std::atomic<int> plain = 0;
    std::atomic<int> withJoker = 0;
    Share(threads, [&](int part) {
        Sums& mine = sums[static_cast<std::size_t>(part)];
        ForEachDealClass(game, plain, withJoker, [&](const FiveCards& cards, int weight) {
            const auto entry = tables.SubsetEntries(cards);
            const auto total = HoldTotals(tables, cards, entry);
            const unsigned best = BestHold(total, game);
            const std::int64_t scale = game.EvScaleByKept(KeptCount[best]) * weight;
            mine.value += static_cast<Int128>(total[best]) * scale;
            const auto counts = HoldCounts(tables, cards, entry, best);
            for (int line = 0; line < slots; ++line)
                mine.counts[line] += static_cast<Int128>(counts[line]) * scale;
            if (keepStrategy)
                result.strategy[ColexIndex(cards)] = static_cast<std::uint8_t>(best);
        });
    });

    Sums all;
    for (const Sums& part : sums) {
        all.value += part.value;
        for (int line = 0; line < slots; ++line)
            all.counts[line] += part.counts[line];
    }
    // Every deal weighs EvScale in the sums: its best hold's draws were scaled up to that.
    result.exact.scaledDeals = static_cast<Int128>(game.EvScale()) * game.HandCount();
    result.exact.value = all.value;
    result.exact.noDrawTotal = tables.TotalOfEveryHand();
    const double denominator = static_cast<double>(result.exact.scaledDeals);
    result.ret = static_cast<double>(all.value) / denominator;
    for (int line = 0; line < slots; ++line) {
        const Int128 count = all.counts[line];
        result.exact.lines.push_back(count);
        result.lines.push_back(static_cast<double>(count) / denominator);
        if (game.ShortForm()) {
            result.exact.codes[static_cast<std::size_t>(game.CodeOfLine(line))] += count;
            if (game.IsPaidPairLine(line))
                result.exact.paidPairs = count;
        }
    }
    for (int code = 0; code < CodeCount; ++code)
        result.codes[code] = static_cast<double>(result.exact.codes[code]) / denominator;
    result.paidPairs = static_cast<double>(result.exact.paidPairs) / denominator;
    result.variance = VarianceOf(result.exact.scaledDeals, all.value, SquaredPayouts(game, all.counts));
    result.noDrawReturn = static_cast<double>(tables.TotalOfEveryHand()) / static_cast<double>(game.HandCount());
    return result;
}

FiveCards CanonicalHand(const FiveCards& hand, std::array<int, SuitCount>& suitMap) noexcept
{
    std::array<unsigned, SuitCount> masks{};
    for (Card card : hand)
        if (card != Joker)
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
        const Card card = hand[k] == Joker ? Joker : MakeCard(RankIndex(hand[k]), suitMap[SuitIndex(hand[k])]);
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
        if (keptCards >> (hand[position] == Joker ? Joker : MakeCard(RankIndex(hand[position]), suitMap[SuitIndex(hand[position])])) & 1u)
            hold |= 1u << position;
    return hold;
}

std::vector<DealClass> DealClasses(const Game& game)
{
    std::vector<DealClass> classes = DealClasses();
    if (game.DeckSize() == 53) {
        std::atomic<int> next = 0;
        ForEachDealClass(next, [&](const FiveCards& cards, int weight) { classes.push_back({cards, weight}); }, true);
    }
    return classes;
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
