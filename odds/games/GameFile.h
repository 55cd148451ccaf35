#pragma once
// Reading a game definition: the JSON file a player writes (docs/games.md, "The definition
// format") turned into a GameDefinition, every refusal one line that names the file and the place.

#include "Game.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace odds {

// No pay table comes near this; a file that does is no definition.
constexpr std::uint64_t MaxGameFileSize = 1 << 20;
// At most this many lines in a pay table.
constexpr int MaxPayLines = 32;

// The definition in the text; fileName is how messages name it, and the default name comes from
// it (without folder and ".json"). Throws GameError "FILE: PLACE: why".
GameDefinition ParseGameDefinition(std::string_view text, std::string_view fileName);

// The same for the named file, refused when it is no regular file, larger than MaxGameFileSize or
// unreadable.
GameDefinition ReadGameFile(const std::string& path);

// A rank list as definitions write it: "A", "2-4", "A 2-4", "J,Q,K" (bit r for rank r, the two
// being rank 0). Throws GameError with the reason only; the caller names the place.
unsigned ParseRankList(std::string_view text);

}  // namespace odds
