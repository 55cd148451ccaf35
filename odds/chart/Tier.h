#pragma once
// The chart tiers: how long a chart of each may be and which qualifiers it may use.

#include <array>
#include <optional>
#include <string_view>

namespace odds {

enum class Tier { Beginner, Intermediate, Expert };  // at most 15 / 30 / 60 rules; penalty qualifiers above Beginner

// Every tier, shortest first: what a loop over the tiers walks.
inline constexpr std::array<Tier, 3> AllTiers{Tier::Beginner, Tier::Intermediate, Tier::Expert};

constexpr int TierLineLimit(Tier tier) noexcept
{
    return tier == Tier::Beginner ? 15 : tier == Tier::Intermediate ? 30 : 60;
}
std::string_view TierName(Tier tier) noexcept;
std::optional<Tier> ParseTier(std::string_view name) noexcept;

}  // namespace odds
