// tarvello-odds games: the games the program knows by name, with what each returns under the best play.

#include "Command.h"

#include "Presets.h"
#include "ChartEval.h"
#include "Fraction.h"
#include "GameOdds.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace odds::cli {

namespace {

struct GamesOptions {
    bool json = false;
};

Json GamesJson(const std::vector<PresetResult>& listed)
{
    Json json;
    Json& games = json["games"] = Json::array();
    for (const PresetResult& game : listed) {
        const Fraction exact = Reduced(game.result.exact.value, game.result.exact.scaledDeals);
        games.push_back({{"name", game.definition.name},
                         {"title", game.definition.title},
                         {"family", game.definition.family},
                         {"deck", game.definition.deckSize},
                         {"return", JsonNumber(game.result.ret)},
                         {"return_fraction", FractionJson(DecimalString(exact.numerator), DecimalString(exact.denominator))},
                         {"variance", JsonNumber(game.result.variance.value)},
                         {"standard_deviation", JsonNumber(game.result.variance.StandardDeviation())}});
    }
    return json;
}

std::string GamesText(const std::vector<PresetResult>& listed)
{
    std::size_t nameWidth = 4;
    std::size_t familyWidth = 6;
    for (const PresetResult& game : listed) {
        nameWidth = std::max(nameWidth, game.definition.name.size());
        familyWidth = std::max(familyWidth, game.definition.family.size());
    }
    std::string text = fmt::format("{:<{}}  {:<{}}  {:>12}  {:>10}\n", "Name", nameWidth, "Family", familyWidth,
                                   "Return", "Variance");
    for (const PresetResult& game : listed)
        text += fmt::format("{:<{}}  {:<{}}  {:>10} %  {:>10}\n", game.definition.name, nameWidth,
                            game.definition.family, familyWidth,
                            ExactFixed(100 * game.result.exact.value, game.result.exact.scaledDeals, 6),
                            ExactFixed(game.result.variance.numerator, game.result.variance.denominator, 6));
    text += "(return and variance of one hand's payout per coin staked, under the best play)\n";
    return text;
}

}  // namespace

void AddGamesCommand(CLI::App& program)
{
    auto options = std::make_shared<GamesOptions>();
    CLI::App* command = AddCommand(program, "games",
                                   "The games known by name, for --game: each preset's name,\n"
                                   "family, and its return and variance under the best play,\n"
                                   "computed afresh. A game of your own is a definition file\n"
                                   "(see the manual page), given to --game by its path.",
                                   "Examples:\n  tarvello-odds games\n  tarvello-odds games --json");
    AddJsonFlag(*command, options->json);
    command->callback([options] {
        const std::vector<PresetResult> listed = AnalyseEveryPreset(Threads());
        if (options->json)
            WriteJson(GamesJson(listed));
        else
            WriteText(GamesText(listed));
    });
}

}  // namespace odds::cli
