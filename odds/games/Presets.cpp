#include "Presets.h"

#include "GameFile.h"
#include "GameWalk.h"
#include "InputFile.h"
#include "PresetTexts.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <sys/stat.h>

namespace odds {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const Preset* FindPreset(std::string_view name)
{
    for (const Preset& preset : Presets())
        if (SameName(preset.name, name))
            return &preset;
    return nullptr;
}

GameDefinition Parse(const Preset& preset)
{
    return ParseGameDefinition(preset.text, "preset " + std::string(preset.name));
}

}  // namespace

const std::vector<Preset>& Presets()
{
    static const std::vector<Preset> presets = [] {
        std::vector<Preset> list;
        for (int i = 0; i < EmbeddedPresetCount; ++i)
            list.push_back({EmbeddedPresets[i].name, EmbeddedPresets[i].text});
        return list;
    }();
    return presets;
}

GameDefinition PresetDefinition(std::string_view name)
{
    if (const Preset* preset = FindPreset(name))
        return Parse(*preset);
    throw GameError("'" + std::string(name) + "' is no preset (see tarvello-odds games)");
}

std::vector<PresetResult> AnalyseEveryPreset(int threads)
{
    std::vector<PresetResult> all;
    for (const Preset& preset : Presets())
        all.push_back({Parse(preset), {}});
    std::atomic<std::size_t> next = 0;
    Share(std::clamp(threads, 1, static_cast<int>(all.size())), [&](int) {
        for (std::size_t k = next++; k < all.size(); k = next++)
            all[k].result = AnalyseGame(Game(all[k].definition), 1);
    });
    return all;
}

GameDefinition LookUpGame(std::string_view nameOrFile)
{
    if (const Preset* preset = FindPreset(nameOrFile))
        return Parse(*preset);
    const std::string path(nameOrFile);
    // Anything the name leads to is the player's file and its own refusals say what is wrong with
    // it; only a name that leads nowhere is neither.
    struct stat status { };
    if (path.empty() || ::lstat(path.c_str(), &status) != 0)
        throw GameError("'" + ShownText(path) + "' is no preset (see tarvello-odds games) and no file");
    return ReadGameFile(path);
}

}  // namespace odds
