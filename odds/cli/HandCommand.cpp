// tarvello-odds hand: the 32 ways to play a dealt hand, best first.

#include "Command.h"

#include "Cards.h"
#include "Chart.h"
#include "StrategyReport.h"
#include "HandOdds.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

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
    int top = HoldCount;
    bool json = false;
    std::string chart;               // a chart file whose decision is shown too
    std::vector<std::string> cards;  // five, each a card (checked as read)
};

FiveCards DealtHand(const std::vector<std::string>& names)
{
    FiveCards hand{};
    for (std::size_t k = 0; k < hand.size(); ++k) {
        hand[k] = ParseCard(names.at(k)).value();
        for (std::size_t j = 0; j < k; ++j)
            if (hand[j] == hand[k])
                throw UsageError{"the card " + CardName(hand[k]) + " is given twice"};
    }
    return hand;
}

std::vector<std::string> KeptNames(const FiveCards& hand, unsigned hold)
{
    std::vector<std::string> kept;
    for (int position = 0; position < 5; ++position)
        if (hold >> position & 1u)
            kept.push_back(CardName(hand[static_cast<std::size_t>(position)]));
    return kept;
}

Json HandJson(const FiveCards& hand, const PayRules& table, std::span<const HoldResult> holds)
{
    Json json;
    Json& names = json["hand"] = Json::array();
    for (Card card : hand)
        names.push_back(CardName(card));
    AddPayTableJson(json, table);
    Json& list = json["holds"] = Json::array();
    for (const HoldResult& r : holds)
        list.push_back({{"hold", HoldDigits(r.hold)},
                        {"kept", KeptNames(hand, r.hold)},
                        {"total", r.total},
                        {"draws", r.draws},
                        {"ev", JsonNumber(r.Ev())},
                        {"codes", r.codes},
                        {"paid_pairs", r.paidPairs}});
    return json;
}

std::string HandText(const FiveCards& hand, const PayRules& table, std::span<const HoldResult> holds)
{
    std::vector<std::string> names;
    for (Card card : hand)
        names.push_back(CardName(card));
    std::string text = fmt::format("Hand: {}\n", fmt::join(names, " "));
    text += PayTableText(table);
    text += "Chance of each final hand after the draw, in per cent:\n";
    text += " #  hold   kept                 expected   pair  2pair  3kind  strgt  flush   full  4kind  s.fl.  royal\n";
    int rank = 0;
    for (const HoldResult& r : holds) {
        const std::vector<std::string> kept = KeptNames(hand, r.hold);
        text +=
            fmt::format("{:2}  {}  {:<19} {:10.6f}", ++rank, HoldDigits(r.hold),
                        kept.empty() ? std::string("(draw five)") : fmt::format("{}", fmt::join(kept, " ")), r.Ev());
        for (int code = 1; code < CodeCount; ++code) {
            const std::int64_t count = code == OnePairCode ? r.paidPairs : r.codes[static_cast<std::size_t>(code)];
            text += fmt::format(" {:6.2f}", 100.0 * static_cast<double>(count) / static_cast<double>(r.draws));
        }
        text += '\n';
    }
    if (table.minPair != 0)
        text += "(pair: pairs that pay; lower pairs pay nothing)\n";
    return text;
}

void Run(const HandOptions& options)
{
    const FiveCards hand = DealtHand(options.cards);
    const auto results = AnalyseHand(hand, options.table);
    const std::span<const HoldResult> shown(results.data(), static_cast<std::size_t>(options.top));
    std::optional<Chart> chart;
    if (!options.chart.empty()) {
        try {
            chart = ReadChartFile(options.chart, options.table);
        } catch (const ChartError& error) {
            throw UsageError{error.what()};
        }
    }
    if (options.json) {
        Json json = HandJson(hand, options.table, shown);
        if (chart)
            json["chart"] = HandChartJson(*chart, hand);
        WriteJson(json);
    } else {
        WriteText(HandText(hand, options.table, shown) + (chart ? HandChartText(*chart, hand) : std::string()));
    }
}

}  // namespace

void AddHandCommand(CLI::App& program)
{
    auto options = std::make_shared<HandOptions>();
    CLI::App* command = AddCommand(program, "hand",
                                   "The 32 ways to play a dealt hand, best first: the cards\n"
                                   "kept, the expected payout and the chance of each paying\n"
                                   "hand after the draw. Cards are given in hand position\n"
                                   "order, left to right. Holds of equal value list the one\n"
                                   "keeping more cards first, then the one whose kept\n"
                                   "positions come first.",
                                   CardSyntax() + "\n\nExamples:\n  tarvello-odds hand AS KS QS JS 2D\n"
                                                  "  tarvello-odds hand --top 3 --min-pair J 2S 2H 7D JC QS");
    AddPayOptions(*command, options->table);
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
