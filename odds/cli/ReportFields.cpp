#include "ReportFields.h"

#include "Cards.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>

namespace odds {

std::string PaysList(const Payouts& payouts)
{
    return fmt::format("{}", fmt::join(payouts, ","));
}

std::string PayTableText(const PayRules& table)
{
    return fmt::format("Pay table (royal flush first): {}; {}\n", fmt::join(table.payouts, " "),
                       table.minPair == 0 ? "any pair pays" : "pairs of " + RankName(table.minPair) + " or better pay");
}

void AddPayTableJson(nlohmann::ordered_json& json, const PayRules& table)
{
    json["pays"] = table.payouts;
    json["min_pair"] = RankName(table.minPair);
}

nlohmann::ordered_json JsonNumber(double value)
{
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json FractionJson(const std::string& numerator, const std::string& denominator)
{
    return {{"numerator", numerator}, {"denominator", denominator}};
}

}  // namespace odds
