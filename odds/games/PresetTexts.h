#pragma once
// The preset files' texts, written at build time by EmbedPresets.cmake into PresetTexts.cpp.

#include <string_view>

namespace odds {

struct EmbeddedPreset {
    std::string_view name;
    std::string_view text;
};

extern const EmbeddedPreset EmbeddedPresets[];
extern const int EmbeddedPresetCount;

}  // namespace odds
