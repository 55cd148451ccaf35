#pragma once
// What more than one report of tarvello-odds carries, written the same way in each: the pay table
// as text and JSON, numbers and exact fractions in JSON.

#include "Combinatorics.h"
#include "Game.h"
#include "PayRules.h"

#include <nlohmann/json.hpp>

#include <string>

namespace odds {

// "800,50,25,9,6,4,3,2,1": the payouts as --pays takes them.
std::string PaysList(const Payouts& payouts);
// "Pay table (royal flush first): 500 200 ...; any pair pays", a line.
std::string PayTableText(const PayRules& table);
// Adds "pays" and "min_pair".
void AddPayTableJson(nlohmann::ordered_json& json, const PayRules& table);
// "Game: Full Pay Deuces Wild [deuces-wild-full-pay]: deuces wild, 52 cards, the four deuces wild",
// a line.
std::string GameHeaderText(const Game& game);
// "natural royal flush 800, four deuces 200, ...", wrapped to lines of at most `width` after `indent`.
std::string PayLinesText(const Game& game, std::size_t indent, std::size_t width);
// {"name", "title", "family", "deck", "wild", "pays": [{"hand", "pays"}, ...]}.
nlohmann::ordered_json GameJson(const Game& game);
// The names of the game's lines and "nothing", as the JSON answers list their counts.
nlohmann::ordered_json LineNamesJson(const Game& game);
// A number for the JSON answer: null where it is no finite number, which JSON cannot carry.
nlohmann::ordered_json JsonNumber(double value);
// {"numerator": "...", "denominator": "..."}: decimal digits as strings, as they may outgrow the
// integers a JSON reader keeps exactly.
nlohmann::ordered_json FractionJson(const std::string& numerator, const std::string& denominator);

// numerator / denominator (denominator above 0) in decimal with `decimals` places, rounded to the
// nearest and a tie to the even digit, as {fmt} rounds a double: every digit exact, however many
// the figure has. Through a double, a return of hundreds of millions shows digits never computed.
std::string ExactFixed(const std::string& numerator, const std::string& denominator, int decimals);
std::string ExactFixed(Int128 numerator, Int128 denominator, int decimals);
// The square root of numerator / denominator (neither negative, denominator above 0), the same way.
std::string ExactRootFixed(const std::string& numerator, const std::string& denominator, int decimals);

}  // namespace odds
