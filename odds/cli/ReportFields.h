#pragma once
// What more than one report of tarvello-odds carries, written the same way in each: the pay table
// as text and JSON, numbers and exact fractions in JSON.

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
// A number for the JSON answer: null where it is no finite number, which JSON cannot carry.
nlohmann::ordered_json JsonNumber(double value);
// {"numerator": "...", "denominator": "..."}: decimal digits as strings, as they may outgrow the
// integers a JSON reader keeps exactly.
nlohmann::ordered_json FractionJson(const std::string& numerator, const std::string& denominator);

}  // namespace odds
