// tarvello-odds play: hands played on the game's own table, beside the exact return.

#include "Command.h"

#include "Game.h"
#include "GameOdds.h"
#include "TablePlay.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace odds::cli {

namespace {

struct PlayOptions {
    std::string game;
    std::int64_t hands = 0;
    std::optional<std::uint32_t> seed;
    bool json = false;
};

Json PlayJson(const PlayResult& play, double exact, std::uint32_t seed)
{
    Json json;
    json["hands"] = play.hands;
    json["staked"] = play.staked;
    json["paid"] = play.paid;
    json["return"] = JsonNumber(play.ret);
    json["stderr"] = JsonNumber(play.standardError);
    json["exact"] = JsonNumber(exact);
    json["seed"] = seed;
    return json;
}

std::string PlayText(const PlayResult& play, double exact, std::uint32_t seed)
{
    std::string text = fmt::format("Hands played:   {} (seed {})\n", play.hands, seed);
    text += fmt::format("Points staked:  {}\n", play.staked);
    text += fmt::format("Points paid:    {}\n", play.paid);
    text += fmt::format("Return:         {:.4f} % +/- {:.4f} % (one standard error)\n", 100 * play.ret,
                        100 * play.standardError);
    text += fmt::format("Exact return:   {:.4f} %\n", 100 * exact);
    if (play.standardError > 0)
        text += fmt::format("Difference:     {:+.2f} standard errors\n", (play.ret - exact) / play.standardError);
    return text;
}

void Run(const PlayOptions& options)
{
    const std::uint32_t seed = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    const Game chosen = ChosenGame(PayRules{}, options.game);
    const GameResult game = AnalyseGame(chosen, Threads(), true);
    const std::int64_t hands = options.hands;
    const bool showProgress = ErrorIsTerminal();
    auto progress = [&](std::int64_t played) {
        fmt::print(stderr, "\r{}: {} of {} hands ({:.0f} %)", Program, played, hands,
                   100.0 * static_cast<double>(played) / static_cast<double>(hands));
        std::fflush(stderr);
    };
    const std::function<void(std::int64_t)> report = showProgress ? std::function<void(std::int64_t)>(progress) : nullptr;
    // This table plays on the game's own table; another game on its own deck, shuffled the same way.
    const PlayResult play = options.game.empty() ? PlayTable(hands, seed, game.strategy, report)
                                                 : PlayGame(chosen, hands, seed, game.strategy, report);
    if (showProgress)
        fmt::print(stderr, "\r\033[K");
    if (options.json) {
        Json json = PlayJson(play, game.ret, seed);
        if (!options.game.empty())
            json["game"] = GameJson(chosen);
        WriteJson(json);
    } else {
        WriteText((options.game.empty() ? std::string() : GameHeaderText(chosen)) + PlayText(play, game.ret, seed));
    }
}

}  // namespace

void AddPlayCommand(CLI::App& program)
{
    auto options = std::make_shared<PlayOptions>();
    CLI::App* command = AddCommand(program, "play",
                                   "Plays N hands on the game's own table (its random source,\n"
                                   "shuffle, deck, draw and judge), keeping the best hold of\n"
                                   "every deal, and sets the realised return with its standard\n"
                                   "error beside the exact return. The table pays its own\n"
                                   "payouts: --pays and --min-pair do not apply. With --game,\n"
                                   "the hands are dealt from that game's deck with the table's\n"
                                   "random source and shuffle, and its pay table pays.",
                                   "Examples:\n  tarvello-odds play --hands 1000000 --seed 42\n"
                                   "  tarvello-odds play --hands 1000000 --game deuces-wild-full-pay");
    command->add_option("--hands", options->hands, "how many hands to play (1 or more)")
        ->type_name("N")
        ->required()
        ->transform(WholeNumber(1, std::numeric_limits<std::int64_t>::max(), "number of hands (1 or more)"));
    command
        ->add_option("--seed", options->seed,
                     "seed of the table's random source, 0..4294967295\n"
                     "(default: the current time in seconds, as the game\nseeds it)")
        ->type_name("S")
        ->transform(WholeNumber(0, std::numeric_limits<std::uint32_t>::max(), "seed from 0 to 4294967295"));
    RefusePayOptions(*command, "does not apply to play: the game's table pays its own payouts (another game: --game)");
    AddGameOption(*command, options->game);
    AddJsonFlag(*command, options->json);
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
