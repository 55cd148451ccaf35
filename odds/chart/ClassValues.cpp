/*
 * Builds the table of hold values for each suit class of one game's deals and keeps the last table
 * built. The pay-rules overload makes a game and passes it on; the game overload compares keys,
 * returns the kept table on a match and otherwise drops it and fills a new one on several threads.
 * One static mutex covers both lookup and build, so a second caller waits out a build in progress.
 */
#include "ClassValues.h"

#include "FreedMemory.h"
#include "GameWalk.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace odds {

namespace {

std::int64_t HoldValue(const std::array<std::int64_t, 32>& total, unsigned hold, const Game& game) noexcept
{
    return total[hold] * game.EvScaleByKept(KeptCount[hold]);
}

// What a game deals and pays, as a key: two games with the same key have the same values.
std::string GameKey(const Game& game)
{
    const GameDefinition& definition = game.Definition();
    std::string key = std::to_string(definition.deckSize) + '/' + std::to_string(static_cast<int>(definition.wild));
    // The lines enter the key in their order, so the same lines in another order count as another
    // game.
    for (const PayLine& line : definition.lines)
        key += fmt::format(";{},{},{},{}", static_cast<int>(line.kind), line.ranks, line.kickers, line.payout);
    return key;
}

}  // namespace

std::int64_t SecondBest(const std::int64_t* values, std::int64_t best) noexcept
{
    // The minimum marks that nothing below best was found. Values equal to best are skipped: 5, 5,
    // 3 with best 5 gives 3, while all 5 gives 5.
    std::int64_t second = std::numeric_limits<std::int64_t>::min();
    for (unsigned hold = 0; hold < 32; ++hold)
        if (values[hold] < best)
            second = std::max(second, values[hold]);
    return second == std::numeric_limits<std::int64_t>::min() ? best : second;
}

std::shared_ptr<const ClassValues> ClassValuesFor(const PayRules& rules, int threads)
{
    return ClassValuesFor(GameOf(rules), threads);
}

std::shared_ptr<const ClassValues> ClassValuesFor(const Game& game, int threads)
{
    static std::mutex mutex;
    static std::shared_ptr<const ClassValues> kept;
    const std::lock_guard lock(mutex);
    const std::string key = GameKey(game);
    if (kept && kept->game == key)
        return kept;
    kept.reset();  // one table at a time
    // Comes after the reset, which frees the old table unless a caller still holds it.
    ReturnFreedMemory();
    auto made = std::make_shared<ClassValues>();
    made->game = key;
    made->evScale = game.EvScale();
    // Widened before the multiplication, so the product is formed in 128 bits.
    made->denominator = static_cast<Int128>(game.EvScale()) * game.HandCount();
    const std::vector<DealClass> classes = DealClasses(game);
    const std::size_t count = classes.size();
    // Every vector gets its full size before the threads start: they write to separate elements
    // and nothing may reallocate.
    made->cards.resize(count);
    made->weight.resize(count);
    made->values.resize(count * 32);
    made->best.resize(count);
    made->second.resize(count);
    const DrawTables tables(game);
    std::atomic<std::size_t> next = 0;
    constexpr std::size_t Piece = 4096;
    Share(std::max(threads, 1), [&](int) {
        // Each fetch_add claims a piece no other thread gets. With 10000 classes the pieces start
        // at 0, 4096 and 8192, the last stopping at 10000; the next claim, 12288, ends the loop.
        for (std::size_t from; (from = next.fetch_add(Piece)) < count;)
            for (std::size_t c = from; c < std::min(from + Piece, count); ++c) {
                const FiveCards& cards = classes[c].cards;
                const auto total = HoldTotals(tables, cards, tables.SubsetEntries(cards));
                for (unsigned hold = 0; hold < 32; ++hold)
                    made->values[c * 32 + hold] = HoldValue(total, hold, game);
                made->best[c] = HoldValue(total, BestHold(total, game), game);
                made->second[c] = SecondBest(&made->values[c * 32], made->best[c]);
                made->cards[c] = cards;
                made->weight[c] = classes[c].weight;
            }
    });
    // Stored only once filled: an exception leaving the function earlier leaves kept empty, and
    // the next call builds again.
    kept = std::move(made);
    return kept;
}

}  // namespace odds
