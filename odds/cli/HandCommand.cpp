// tarvello-odds hand: the 32 ways to play a dealt hand, best first.

#include "Command.h"

#include "Cards.h"
#include "Chart.h"
#include "StrategyReport.h"
#include "HandOdds.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace odds::cli {

namespace {

constexpr int HoldCount = 32;

struct HandOptions {
    PayRules table;
    std::string game;  // --game: a preset or a definition file
    int top = HoldCount;
    bool json = false;
    std::string chart;               // a chart file whose decision is shown too
    std::vector<std::string> cards;  // five, each a card (checked as read)
};

FiveCards DealtHand(const std::vector<std::string>& names, const Game& game)
{
    FiveCards hand{};
    for (std::size_t k = 0; k < hand.size(); ++k) {
        hand[k] = ParseCard(names.at(k)).value();
        if (!game.InDeck(hand[k]))
            throw UsageError{fmt::format("the joker ({}) is in no 52-card deck: a game with the joker is given "
                                         "with --game",
                                         ShownText(names.at(k), QuotedCharacters))};
        for (std::size_t j = 0; j < k; ++j)
            if (hand[j] == hand[k])
                throw UsageError{"the card " + CardName(hand[k]) + " is given twice"};
    }
    return hand;
}

// How many holds are worth exactly what the best is worth (1: the best stands alone).
int BestTied(std::span<const HoldResult> all)
{
    int tied = 1;
    while (tied < static_cast<int>(all.size()) && CompareValue(all[static_cast<std::size_t>(tied)], all[0]) == 0)
        ++tied;
    return tied;
}

// One hold's row of the text answer: its place, the hold, the cards kept, the expected payout and
// its variance, then the chance in per cent of each column's final hands, all in exact digits.
std::string HoldRow(int place, const FiveCards& hand, const HoldResult& r, const Variance& variance,
                    const std::vector<std::int64_t>& counts)
{
    std::string row = fmt::format("{:2}  {}  {:<19} {:>10} {:>11}", place, HoldDigits(r.hold),
                                  KeptCardsText(hand, r.hold, "(draw five)"), ExactFixed(r.total, r.draws, 6),
                                  ExactFixed(variance.numerator, variance.denominator, 4));
    for (std::int64_t count : counts)
        row += fmt::format(" {:>6}", ExactFixed(100 * static_cast<Int128>(count), r.draws, 2));
    return row + '\n';
}

std::string TiedText(int bestTied)
{
    if (bestTied <= 1)
        return {};
    return fmt::format("(holds {} are worth the same: the best play takes hold 1, which keeps the most cards,\n"
                       "then the kept positions that come first)\n",
                       bestTied == 2 ? std::string("1 and 2") : fmt::format("1 to {}", bestTied));
}

// What the JSON answer says of every hold, whatever the game.
Json HoldJson(const FiveCards& hand, const HoldResult& r, const Variance& variance)
{
    return {{"hold", HoldDigits(r.hold)},
            {"kept", KeptCardNames(hand, r.hold)},
            {"total", r.total},
            {"draws", r.draws},
            {"ev", JsonNumber(r.Ev())},
            {"variance", JsonNumber(variance.value)},
            {"variance_fraction", FractionJson(variance.numerator, variance.denominator)}};
}

Json HandJson(const FiveCards& hand, const PayRules& table, std::span<const HoldResult> holds, int bestTied)
{
    Json json;
    json["hand"] = KeptCardNames(hand, 31u);
    AddPayTableJson(json, table);
    json["best_tied"] = bestTied;
    Json& list = json["holds"] = Json::array();
    for (const HoldResult& r : holds) {
        Json hold = HoldJson(hand, r, HoldVariance(r, table));
        hold["codes"] = r.codes;
        hold["paid_pairs"] = r.paidPairs;
        list.push_back(hold);
    }
    return json;
}

std::string HandText(const FiveCards& hand, const PayRules& table, std::span<const HoldResult> holds, int bestTied)
{
    std::string text = fmt::format("Hand: {}\n", KeptCardsText(hand, 31u, ""));
    text += PayTableText(table);
    text += "Chance of each final hand after the draw, in per cent:\n";
    text +=
        " #  hold   kept                 expected    variance   pair  2pair  3kind  strgt  flush   full  4kind  s.fl.  "
        "royal\n";
    int rank = 0;
    for (const HoldResult& r : holds) {
        std::vector<std::int64_t> counts;
        for (int code = 1; code < CodeCount; ++code)
            counts.push_back(r.PayingDraws(code));
        text += HoldRow(++rank, hand, r, HoldVariance(r, table), counts);
    }
    if (table.minPair != 0)
        text += "(pair: pairs that pay; lower pairs pay nothing)\n";
    return text + TiedText(bestTied);
}

// The same for a game given with --game: a column for each line of its pay table, best first.
Json GameHandJson(const FiveCards& hand, const Game& game, std::span<const HoldResult> holds, int bestTied)
{
    Json json;
    json["hand"] = KeptCardNames(hand, 31u);
    json["game"] = GameJson(game);
    json["best_tied"] = bestTied;
    json["lines"] = LineNamesJson(game);
    Json& list = json["holds"] = Json::array();
    for (const HoldResult& r : holds) {
        Json hold = HoldJson(hand, r, HoldVariance(r, game));
        hold["lines"] = std::vector<std::int64_t>(r.lines.begin(), r.lines.begin() + game.LineCount() + 1);
        list.push_back(hold);
    }
    return json;
}

std::string GameHandText(const FiveCards& hand, const Game& game, std::span<const HoldResult> holds, int bestTied)
{
    std::string text = fmt::format("Hand: {}\n", KeptCardsText(hand, 31u, ""));
    text += GameHeaderText(game);
    text += "Pays per coin: " + PayLinesText(game, 15, 100);
    text += "Chance of each final hand after the draw, in per cent (column n: the n-th hand that pays):\n";
    text += " #  hold   kept                 expected    variance";
    for (int line = 0; line < game.LineCount(); ++line)
        text += fmt::format(" {:>6}", line + 1);
    text += '\n';
    int rank = 0;
    for (const HoldResult& r : holds)
        text += HoldRow(++rank, hand, r, HoldVariance(r, game),
                        std::vector<std::int64_t>(r.lines.begin(), r.lines.begin() + game.LineCount()));
    return text + TiedText(bestTied);
}

void Run(const HandOptions& options)
{
    const Game game = ChosenGame(options.table, options.game);
    const FiveCards hand = DealtHand(options.cards, game);
    const auto results = AnalyseHand(hand, game);
    const std::span<const HoldResult> shown(results.data(), static_cast<std::size_t>(options.top));
    const int bestTied = BestTied(results);
    std::optional<Chart> chart;
    if (!options.chart.empty()) {
        try {
            chart = ReadChartFile(options.chart, ChartGame::Of(game));
        } catch (const ChartError& error) {
            throw UsageError{error.what()};
        }
    }
    if (!options.game.empty()) {
        if (options.json) {
            Json json = GameHandJson(hand, game, shown, bestTied);
            if (chart)
                json["chart"] = HandChartJson(*chart, hand);
            WriteJson(json);
        } else {
            WriteText(GameHandText(hand, game, shown, bestTied) + (chart ? HandChartText(*chart, hand) : std::string()));
        }
        return;
    }
    if (options.json) {
        Json json = HandJson(hand, options.table, shown, bestTied);
        if (chart)
            json["chart"] = HandChartJson(*chart, hand);
        WriteJson(json);
    } else {
        WriteText(HandText(hand, options.table, shown, bestTied) +
                  (chart ? HandChartText(*chart, hand) : std::string()));
    }
}

}  // namespace

void AddHandCommand(CLI::App& program)
{
    auto options = std::make_shared<HandOptions>();
    CLI::App* command = AddCommand(program, "hand",
                                   "The 32 ways to play a dealt hand, best first: the cards\n"
                                   "kept, the expected payout and its variance, and the chance\n"
                                   "of each paying hand after the draw. Cards are given in\n"
                                   "hand position order, left to right. Of holds of equal\n"
                                   "value the one keeping more cards comes first, then the one\n"
                                   "whose kept positions come first: the best play takes the\n"
                                   "first listed.",
                                   CardSyntax() + "\n\nExamples:\n  tarvello-odds hand AS KS QS JS 2D\n"
                                                  "  tarvello-odds hand --top 3 --min-pair J 2S 2H 7D JC QS\n"
                                                  "  tarvello-odds hand --game joker-poker-kings JK AS KS 7D 3C");
    AddPayOptions(*command, options->table);
    AddGameOption(*command, options->game);
    command->add_option("--top", options->top, "show only the N best holds, 1..32 (default 32: all)")
        ->type_name("N")
        ->transform(WholeNumber(1, HoldCount, "number of holds from 1 to 32"));
    command
        ->add_option("--chart", options->chart,
                     "also show which line of the chart in FILE decides\nthis deal, and what it holds")
        ->type_name("FILE");
    AddJsonFlag(*command, options->json);
    command->add_option("CARD", options->cards, "the five cards dealt, left to right")
        ->type_name("")
        ->required()
        ->expected(5)
        ->check(CardValidator());
    command->callback([options] { Run(*options); });
}

}  // namespace odds::cli
