// How fast the rules run: a whole deal, the classification of every five-card hand, the card file.

#include "Card.h"
#include "CardHelpers.h"
#include "Hand.h"
#include "QuietDisplay.h"
#include "StandardDeck.h"
#include "Table.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// DealCards: the stake and score text, 200 exchanges (400 draws), five record copies, the five
// picture loads and the marks, through a display that shows nothing.
void BM_Deal(benchmark::State& state)
{
    QuietDisplay display;
    TTable table(display);
    std::array<TCard, 57> records;
    for (int k = 0; k < 57; ++k) {
        records[k] = StandardCard(k % DeckSize);
        table.Cards[k] = &records[k];
    }
    table.Score = 100;
    table.Random.SeedRandom(0);
    for (auto _ : state) {
        table.DealCards();
        benchmark::DoNotOptimize(table.Cards.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Deal);

// ClassifyHand over all 2,598,960 hands of a standard deck.
void BM_ClassifyEveryHand(benchmark::State& state)
{
    const std::array<TCard, DeckSize> deck = StandardDeck();
    std::int64_t hands = 0;
    for (auto _ : state) {
        int sum = 0;
        ForEveryHand(deck, [&](const auto& hand) {
            sum += static_cast<int>(ClassifyHand(hand));
            ++hands;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(hands);
}
BENCHMARK(BM_ClassifyEveryHand)->Unit(benchmark::kMillisecond);

void BM_ParseCardFile(benchmark::State& state)
{
    const std::string text = StandardCardText();
    std::array<TCard, DeckSize> records;
    std::array<TCard*, DeckSize> deck;
    for (int k = 0; k < DeckSize; ++k)
        deck[k] = &records[k];
    for (auto _ : state) {
        ParseCardFile(text, "Card.dat", deck);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseCardFile);

}  // namespace
