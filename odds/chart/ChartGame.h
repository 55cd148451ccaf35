#pragma once
// What a chart's rules know of the game they are read for.

#include "Game.h"

#include <memory>
#include <string>
#include <string_view>

namespace odds {

// Which ranks are high, which cards are wild, and for a game other than the short form (the nine
// hands of this table) its paying hands, which its made-hand rules name.
struct ChartGame {
    int minPair = 0;  // the high ranks are this and above (RankCount: none)
    WildCards wild = WildCards::None;
    std::shared_ptr<const Game> game;  // null: the short form, whose made hands have the words of Rule.h
    std::string name;                  // how its charts name it

    // The short form with this lowest paying pair.
    static ChartGame ShortForm(int minPair);
    static ChartGame Of(const Game& game);
    bool Lines() const noexcept { return game != nullptr; }
    // "deuce" or "joker": how rules name the wild cards; empty without.
    std::string_view WildWord() const noexcept;
};

}  // namespace odds
