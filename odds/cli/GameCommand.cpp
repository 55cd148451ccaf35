// tarvello-odds game: the table's return under the best play of every deal.

#include "Command.h"

#include "GameOdds.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace odds::cli {

namespace {

constexpr std::array<const char*, CodeCount> CodeNames{"nothing",        "one pair",   "two pair",   "three of a kind",
                                                       "straight",       "flush",      "full house", "four of a kind",
                                                       "straight flush", "royal flush"};

struct GameOptions {
    PayRules table;
    bool json = false;
};

Json GameJson(const PayRules& table, const GameResult& game, double seconds)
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

// The same bytes on every run: the time it took is no part of it.
std::string GameText(const PayRules& table, const GameResult& game)
{
    // From the exact sums: with payouts near the limit a double has fewer digits than these show.
    const GameResult::ExactSums& exact = game.exact;
    const Variance& variance = game.variance;
    std::string text = PayTableText(table);
    text += fmt::format("Return under the best play:   {} % ({} per point staked)\n",
                        ExactFixed(100 * exact.value, exact.scaledDeals, 6), ExactFixed(exact.value, exact.scaledDeals, 8));
    text += fmt::format("Return keeping every deal:    {} % ({} per point staked)\n",
                        ExactFixed(100 * static_cast<Int128>(exact.noDrawTotal), HandCount, 6),
                        ExactFixed(exact.noDrawTotal, HandCount, 8));
    text += fmt::format("Variance under the best play: {} (exactly {}/{})\n",
                        ExactFixed(variance.numerator, variance.denominator, 6), variance.numerator,
                        variance.denominator);
    text += fmt::format("Standard deviation:           {}\n",
                        ExactRootFixed(variance.numerator, variance.denominator, 6));
    text += "(of one hand's payout per point staked; of holds worth the same, the best play keeps\n"
            "more cards, then the lower card where they first differ: see the manual page)\n";
    text += "Final hands under the best play:\n";
    for (int code = CodeCount - 1; code >= 0; --code)
        text += fmt::format("  {:<16} {:>12} %\n", CodeNames[static_cast<std::size_t>(code)],
                            ExactFixed(100 * exact.codes[static_cast<std::size_t>(code)], exact.scaledDeals, 8));
    if (table.minPair != 0)
        text += fmt::format("  (of the pairs, {} % pay)\n", ExactFixed(100 * exact.paidPairs, exact.scaledDeals, 8));
    return text;
}

void Run(const GameOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    const GameResult game = AnalyseGame(options.table, Threads());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.json) {
        WriteJson(GameJson(options.table, game, seconds));
        return;
    }
    WriteText(GameText(options.table, game));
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
                   "Examples:\n  tarvello-odds game\n  tarvello-odds game --pays 800,50,25,9,6,4,3,2,1 --min-pair J");
    AddPayOptions(*command, options->table);
    AddJsonFlag(*command, options->json);
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
