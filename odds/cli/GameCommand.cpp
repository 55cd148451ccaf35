// tarvello-odds game: the table's return under the best play of every deal.

#include "Command.h"

#include "ChartEval.h"
#include "Fraction.h"
#include "GameOdds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>

namespace odds::cli {

namespace {

constexpr std::array<const char*, CodeCount> CodeNames{"nothing",        "one pair",   "two pair",   "three of a kind",
                                                       "straight",       "flush",      "full house", "four of a kind",
                                                       "straight flush", "royal flush"};

struct GameOptions {
    PayRules table;
    std::string game;
    bool json = false;
};

Json TableJson(const PayRules& table, const GameResult& game, double seconds)
{
    Json json;
    AddPayTableJson(json, table);
    json["return"] = JsonNumber(game.ret);
    json["no_draw_return"] = JsonNumber(game.noDrawReturn);
    Json& codes = json["codes"] = Json::array();
    for (double chance : game.codes)
        codes.push_back(JsonNumber(chance));
    json["paid_pairs"] = JsonNumber(game.paidPairs);
    json["variance"] = JsonNumber(game.variance.value);
    json["variance_fraction"] = FractionJson(game.variance.numerator, game.variance.denominator);
    json["standard_deviation"] = JsonNumber(game.variance.StandardDeviation());
    json["seconds"] = JsonNumber(seconds);
    return json;
}

// The whole game's figures from their exact sums (with payouts near the limit a double has fewer
// digits than these show), per point or coin staked of `deals` deals; with `fraction` the return
// as a fraction too.
std::string FiguresText(const GameResult& game, std::int64_t deals, std::string_view unit, bool fraction)
{
    const GameResult::ExactSums& exact = game.exact;
    const Variance& variance = game.variance;
    std::string text = fmt::format("Return under the best play:   {} % ({} per {} staked)\n",
                                   ExactFixed(100 * exact.value, exact.scaledDeals, 6),
                                   ExactFixed(exact.value, exact.scaledDeals, 8), unit);
    if (fraction) {
        const Fraction reduced = Reduced(exact.value, exact.scaledDeals);
        text += fmt::format("                              exactly {}/{}\n", DecimalString(reduced.numerator),
                            DecimalString(reduced.denominator));
    }
    text += fmt::format("Return keeping every deal:    {} % ({} per {} staked)\n",
                        ExactFixed(100 * static_cast<Int128>(exact.noDrawTotal), deals, 6),
                        ExactFixed(exact.noDrawTotal, deals, 8), unit);
    text += fmt::format("Variance under the best play: {} (exactly {}/{})\n",
                        ExactFixed(variance.numerator, variance.denominator, 6), variance.numerator,
                        variance.denominator);
    text += fmt::format("Standard deviation:           {}\n", ExactRootFixed(variance.numerator, variance.denominator, 6));
    text += fmt::format("(of one hand's payout per {} staked; of holds worth the same, the best play keeps\n"
                        "more cards, then the lower card where they first differ: see the manual page)\n",
                        unit);
    return text;
}

// The same bytes on every run: the time it took is no part of it.
std::string GameText(const PayRules& table, const GameResult& game)
{
    // From the exact sums: with payouts near the limit a double has fewer digits than these show.
    const GameResult::ExactSums& exact = game.exact;
    std::string text = PayTableText(table) + FiguresText(game, HandCount, "point", false);
    text += "Final hands under the best play:\n";
    for (int code = CodeCount - 1; code >= 0; --code)
        text += fmt::format("  {:<16} {:>12} %\n", CodeNames[static_cast<std::size_t>(code)],
                            ExactFixed(100 * exact.codes[static_cast<std::size_t>(code)], exact.scaledDeals, 8));
    if (table.minPair != 0)
        text += fmt::format("  (of the pairs, {} % pay)\n", ExactFixed(100 * exact.paidPairs, exact.scaledDeals, 8));
    return text;
}

// The same for a game given with --game, by its own lines; the return also as a fraction.
Json DefinedGameJson(const Game& game, const GameResult& result, double seconds)
{
    Json json;
    json["game"] = GameJson(game);
    json["return"] = JsonNumber(result.ret);
    const Fraction exact = Reduced(result.exact.value, result.exact.scaledDeals);
    json["return_fraction"] = FractionJson(DecimalString(exact.numerator), DecimalString(exact.denominator));
    json["no_draw_return"] = JsonNumber(result.noDrawReturn);
    json["lines"] = LineNamesJson(game);
    Json& chances = json["chances"] = Json::array();
    for (double chance : result.lines)
        chances.push_back(JsonNumber(chance));
    json["variance"] = JsonNumber(result.variance.value);
    json["variance_fraction"] = FractionJson(result.variance.numerator, result.variance.denominator);
    json["standard_deviation"] = JsonNumber(result.variance.StandardDeviation());
    json["seconds"] = JsonNumber(seconds);
    return json;
}

std::string DefinedGameText(const Game& game, const GameResult& result)
{
    const GameResult::ExactSums& exact = result.exact;
    std::string text = GameHeaderText(game) + FiguresText(result, game.HandCount(), "coin", true);
    std::size_t width = 7;
    for (int line = 0; line <= game.LineCount(); ++line)
        width = std::max(width, game.LineName(line).size());
    text += fmt::format("Final hands under the best play:\n  {:<{}}  {:>10}  {:>12}\n", "", width, "pays", "chance");
    for (int line = 0; line <= game.LineCount(); ++line)
        text += fmt::format("  {:<{}}  {:>10}  {:>12} %\n", game.LineName(line), width,
                            line < game.LineCount() ? std::to_string(game.Pay(line)) : std::string(),
                            ExactFixed(100 * exact.lines[static_cast<std::size_t>(line)], exact.scaledDeals, 8));
    return text;
}

void Run(const GameOptions& options)
{
    const Game game = ChosenGame(options.table, options.game);
    const auto start = std::chrono::steady_clock::now();
    const GameResult result = AnalyseGame(game, Threads());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.game.empty()) {
        if (options.json)
            WriteJson(DefinedGameJson(game, result, seconds));
        else
            WriteText(DefinedGameText(game, result));
    } else if (options.json) {
        WriteJson(TableJson(options.table, result, seconds));
    } else {
        WriteText(GameText(options.table, result));
    }
    if (ErrorIsTerminal())
        fmt::print(stderr, "Time: {:.0f} ms\n", seconds * 1000);
}

}  // namespace

void AddGameCommand(CLI::App& program)
{
    auto options = std::make_shared<GameOptions>();
    CLI::App* command =
        AddCommand(program, "game",
                   "The table's return under the best play of every deal,\n"
                   "per point staked and as a percentage, the chance of each\n"
                   "final hand, the variance and standard deviation of one\n"
                   "hand's payout, and the return when every dealt hand is kept.\n"
                   "The time the analysis took goes to standard error when\n"
                   "that is a terminal, and into the JSON answer.",
                   "Examples:\n  tarvello-odds game\n  tarvello-odds game --pays 800,50,25,9,6,4,3,2,1 --min-pair J\n"
                   "  tarvello-odds game --game deuces-wild-full-pay");
    AddPayOptions(*command, options->table);
    AddGameOption(*command, options->game);
    AddJsonFlag(*command, options->json);
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
