#pragma once
// Plays the real table (its random source, shuffle, deck, draw and judge) with the best hold of
// every deal, to set the realised return beside the exact one.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace odds {

struct PlayResult {
    std::int64_t hands = 0;
    std::int64_t staked = 0;   // one point a deal
    std::int64_t paid = 0;     // payouts of the judged hands
    double ret = 0;            // paid / staked
    double standardError = 0;  // of ret, from the spread of the payouts
};

// Starts a table from the standard card file's text (the game's own card table, so a seed deals the same
// hands as the game) with `seed` and plays `hands` hands: the marks set to the
// strategy's hold (see AnalyseGame) drawn through the table's DrawHold, then the main button deals.
// progress, when given, is called now and then with the hands played so far.
PlayResult PlayTable(std::int64_t hands, std::uint32_t seed, const std::vector<std::uint8_t>& strategy,
                     const std::function<void(std::int64_t)>& progress = {});

class Game;
// The same for any game: the table's random source and way of shuffling (200 exchanges of two
// cards each deal, from whatever order the deck is in) over the game's deck, which starts in the
// standard card table's order with the joker last; each CHANGE takes the next deck card, left to
// right, and the game's judge pays. For this table it plays exactly what PlayTable plays.
PlayResult PlayGame(const Game& game, std::int64_t hands, std::uint32_t seed, const std::vector<std::uint8_t>& strategy,
                    const std::function<void(std::int64_t)>& progress = {});

}  // namespace odds
