/*
 * Names each tier, and parses by comparing against those same names.
 */
#include "Tier.h"

namespace odds {

std::string_view TierName(Tier tier) noexcept
{
    return tier == Tier::Beginner ? "beginner" : tier == Tier::Intermediate ? "intermediate" : "expert";
}

std::optional<Tier> ParseTier(std::string_view name) noexcept
{
    // The match is exact and case-sensitive: "Expert" finds no tier.
    for (Tier tier : AllTiers)
        if (TierName(tier) == name)
            return tier;
    return std::nullopt;
}

}  // namespace odds
