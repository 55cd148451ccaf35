// tarvello-odds play: hands played on the game's own table, beside the exact return.

#include "Command.h"

#include "Game.h"
#include "GameOdds.h"
#include "TablePlay.h"

#include <fmt/format.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace odds::cli {

namespace {

// The most hands play takes: at about 1.1 million hands a second on one core, some ten days of
// play; more would run for weeks to centuries with nothing to show. The sums stay exact in 64 bits
// for this table (at most 500 points paid a hand); a game whose payouts could outgrow them is
// refused as many hands.
constexpr std::int64_t MaxHands = 1'000'000'000'000;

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
    // The key means the standard error of the return, not the output stream.
    json["stderr"] = JsonNumber(play.standardError);
    json["exact"] = JsonNumber(exact);
    // Reported even when it came from the clock, so that the same run can be repeated with --seed.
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
    // Guards the division, and is false for NaN as well as for 0. A return of 0.96 against an
    // exact 0.98 with a standard error of 0.01 prints -2.00; the + in the format shows the sign of
    // positive values too.
    if (play.standardError > 0)
        text += fmt::format("Difference:     {:+.2f} standard errors\n", (play.ret - exact) / play.standardError);
    return text;
}

// "about 3 h 20 min left", to the minute; "under a minute left" near the end.
std::string TimeLeft(double seconds)
{
    const auto minutes = static_cast<std::int64_t>(seconds / 60 + 0.5);
    if (minutes < 1)
        return "under a minute left";
    if (minutes < 60)
        return fmt::format("about {} min left", minutes);
    if (minutes < 48 * 60)
        return fmt::format("about {} h {} min left", minutes / 60, minutes % 60);
    return fmt::format("about {} days {} h left", minutes / (24 * 60), minutes / 60 % 24);
}

void Run(const PlayOptions& options)
{
    const std::uint32_t seed = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    const Game chosen = ChosenGame(PayRules{}, options.game);
    const std::int64_t hands = options.hands;
    std::int64_t largest = 1;
    for (int line = 0; line < chosen.LineCount(); ++line)
        largest = std::max(largest, chosen.Pay(line));
    if (hands > std::numeric_limits<std::int64_t>::max() / largest)
        throw UsageError{fmt::format("--hands: {} hands of {} could pay more than the sums hold: at most {}", hands,
                                     chosen.Definition().name, std::numeric_limits<std::int64_t>::max() / largest)};
    const GameResult game = AnalyseGame(chosen, Threads(), true);
    const bool showProgress = ErrorIsTerminal();
    const auto start = std::chrono::steady_clock::now();
    auto progress = [&](std::int64_t played) {
        // A whole per cent can take hours; the time left, from the pace so far, says more.
        const double done = static_cast<double>(played) / static_cast<double>(hands);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string left = played > 0 ? ", " + TimeLeft(seconds * (1 - done) / done) : "";
        fmt::print(stderr, "\r\033[K{}: {} of {} hands ({:.1f} %{})", Program, played, hands, 100 * done, left);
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
    command
        ->add_option("--hands", options->hands,
                     fmt::format("how many hands to play, 1 to {} (about a million\na second)", MaxHands))
        ->type_name("N")
        ->required()
        ->transform(WholeNumber(1, MaxHands, fmt::format("number of hands from 1 to {}", MaxHands)));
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
