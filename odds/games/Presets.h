#pragma once
// The games that ship: the definition files of odds/games/presets, carried in the program (so
// nothing has to be installed for --game to know them) and installed beside it for players to read
// and copy.

#include "Game.h"
#include "GameOdds.h"

#include <string_view>
#include <vector>

namespace odds {

struct Preset {
    std::string_view name;  // as the definition names it: "jacks-or-better-9/6"
    std::string_view text;  // the definition file
};

// Every preset, this table's own first.
const std::vector<Preset>& Presets();

// The preset of that name (case-insensitive); GameError when there is none.
GameDefinition PresetDefinition(std::string_view name);

struct PresetResult {
    GameDefinition definition;
    GameResult result;  // under the best play
};
// Every preset analysed afresh under the best play, in the order of Presets(): the presets are
// shared out among `threads` threads, each preset analysed on one.
std::vector<PresetResult> AnalyseEveryPreset(int threads);

// What --game names: a preset whose name it is (case-insensitive), else a definition file.
// GameError "'X' is no preset (see tarvello-odds games) and no file" when it is neither.
GameDefinition LookUpGame(std::string_view nameOrFile);

}  // namespace odds
