// TEMPORARY: stand-ins for the names the engine's Game.cpp gives, so that the definition reader
// links before it lands. Drop this file (and its line in CMakeLists.txt) when Game.cpp is in.

#include "Game.h"

#include <array>

namespace odds {

namespace {

constexpr std::array<std::string_view, HandKindCount> KindNames = {
    "royal flush",    "natural royal flush", "wild royal flush",
    "four deuces",    "five of a kind",      "straight flush",
    "four of a kind", "full house",          "flush",
    "straight",       "three of a kind",     "two pair",
    "pair",
};

}  // namespace

std::string HandKindName(HandKind kind)
{
    return std::string(KindNames[static_cast<std::size_t>(kind)]);
}

std::optional<HandKind> ParseHandKind(std::string_view name)
{
    for (std::size_t i = 0; i < KindNames.size(); ++i)
        if (KindNames[i] == name)
            return static_cast<HandKind>(i);
    return std::nullopt;
}

std::string DefaultLineName(const PayLine& line)
{
    return HandKindName(line.kind);
}

}  // namespace odds
