// tarvello-odds: which cards to keep, and what the table pays back, exactly.

#include "Cards.h"
#include "GameOdds.h"
#include "HandOdds.h"
#include "PayRules.h"
#include "TablePlay.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace odds;

constexpr const char* Program = "tarvello-odds";

const char* const HelpText = R"(Usage:
  tarvello-odds hand [--pays LIST] [--min-pair RANK] [--json] CARD CARD CARD CARD CARD
  tarvello-odds game [--pays LIST] [--min-pair RANK] [--json]
  tarvello-odds play --hands N [--seed S] [--json]
  tarvello-odds --help

The exact odds of Tarvello's table, where any pair pays 1, two pair 4, three of a kind 10,
a straight 20, a flush 40, a full house 60, four of a kind 100, a straight flush 200 and
a royal flush 500 for a stake of 1, and K-A-2-3-4 is no straight.

Commands:
  hand   The 32 ways to play a dealt hand, best first: the cards kept, the expected
         payout and the chance of each paying hand after the draw. Cards are given in
         hand position order, left to right. Holds of equal value list the one keeping
         more cards first, then the one whose kept positions come first.
  game   The table's return under the best play of every deal, per point staked and as
         a percentage, the chance of each final hand, the return when every dealt hand
         is kept, and the time the analysis took.
  play   Plays N hands on the game's own table (its random source, shuffle, deck, draw
         and judge), keeping the best hold of every deal, and sets the realised return
         with its standard error beside the exact return.

Options:
  --pays LIST      nine payouts, royal flush first, comma-separated
                   (default 500,200,100,60,40,20,10,4,1)
  --min-pair RANK  the lowest pair that pays: 2..10, J, Q, K or A, the ace high
                   (default 2: any pair pays)
  --hands N        how many hands play plays (1 or more)
  --seed S         seed of the table's random source, 0..4294967295 (default: the
                   current time in seconds, as the game seeds it)
  --json           one JSON object on standard output instead of text
  --help           this text

A card is a rank (A, 2..10 or T, J, Q, K) and a suit (S, H, D, C or one of the suit
symbols), in any case: 10S, qh, A♣.

Examples:
  tarvello-odds hand AS KS QS JS 2D
  tarvello-odds game --pays 800,50,25,9,6,4,3,2,1 --min-pair J
  tarvello-odds play --hands 1000000 --seed 42

Exit status: 0 on success, 2 for bad input (one line on standard error), 1 when the
output cannot be written.
)";

constexpr std::array<const char*, CodeCount> CodeNames{"nothing",    "one pair",   "two pair",
                                                       "three of a kind", "straight", "flush",
                                                       "full house", "four of a kind", "straight flush",
                                                       "royal flush"};
constexpr std::array<const char*, CodeCount> CodeKeys{"nothing",  "pair",      "two_pair",       "three",
                                                      "straight", "flush",     "full_house",     "four",
                                                      "straight_flush", "royal_flush"};

// Bad input: reported as one line, exit code 2.
struct UsageError {
    std::string message;
};

// Output that cannot be written, a temporary file that cannot be made: exit code 1.
struct RunError {
    std::string message;
};

// Text from the command line, made safe to show on one line.
std::string Shown(std::string_view text)
{
    std::string shown;
    for (char c : text)
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return shown;
}

std::string Format(const char* format, auto... values)
{
    char buffer[256];
    const int length = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// Shortest text that reads back as the same double.
std::string JsonNumber(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            json += '\\', json += c;
        else if (static_cast<unsigned char>(c) < 0x20)
            json += Format("\\u%04x", static_cast<unsigned>(c));
        else
            json += c;
    }
    return json + '"';
}

template <class Range, class Item>
std::string JsonArray(const Range& range, Item item)
{
    std::string json = "[";
    bool first = true;
    for (const auto& value : range) {
        if (!first)
            json += ',';
        first = false;
        json += item(value);
    }
    return json + ']';
}

struct Options {
    std::string command;
    PayRules table;
    bool json = false;
    std::optional<std::int64_t> hands;
    std::optional<std::uint32_t> seed;
    std::vector<std::string> cards;
};

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text)
{
    Integer value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || status != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

Options ParseArguments(const std::vector<std::string_view>& args)
{
    Options options;
    if (args.empty())
        throw UsageError{"no command: use hand, game or play (see --help)"};
    options.command = args[0];
    if (options.command != "hand" && options.command != "game" && options.command != "play")
        throw UsageError{"unknown command '" + Shown(args[0]) + "': use hand, game or play (see --help)"};

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (options.command != "hand")
                throw UsageError{options.command + " takes no cards: '" + Shown(arg) + "'"};
            options.cards.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name value or --name=value.
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const bool forPlay = name == "--hands" || name == "--seed";
        const bool forAnalysis = name == "--pays" || name == "--min-pair";
        if (name == "--json") {
            if (value)
                throw UsageError{"--json takes no value"};
            options.json = true;
            continue;
        }
        if (!forPlay && !forAnalysis)
            throw UsageError{"unknown option '" + Shown(name) + "' (see --help)"};
        if (forPlay && options.command != "play")
            throw UsageError{std::string(name) + " is for play only"};
        if (forAnalysis && options.command == "play")
            throw UsageError{std::string(name) + " does not apply to play: the game's table pays its own payouts"};
        if (!value) {
            if (i + 1 == args.size())
                throw UsageError{std::string(name) + " needs a value"};
            value = args[++i];
        }
        if (name == "--pays") {
            std::string error;
            const auto payouts = ParsePayouts(*value, error);
            if (!payouts)
                throw UsageError{Shown(error)};
            options.table.payouts = *payouts;
        } else if (name == "--min-pair") {
            const auto rank = ParseRank(*value);
            if (!rank)
                throw UsageError{"--min-pair: '" + Shown(*value) + "' is no rank (2..10, J, Q, K or A)"};
            options.table.minPair = *rank;
        } else if (name == "--hands") {
            const auto hands = ParseInteger<std::int64_t>(*value);
            if (!hands || *hands < 1)
                throw UsageError{"--hands: '" + Shown(*value) + "' is no number of hands (1 or more)"};
            options.hands = *hands;
        } else {
            const auto seed = ParseInteger<std::uint32_t>(*value);
            if (!seed)
                throw UsageError{"--seed: '" + Shown(*value) + "' is no seed from 0 to 4294967295"};
            options.seed = *seed;
        }
    }
    if (options.command == "play" && !options.hands)
        throw UsageError{"play needs --hands N"};
    return options;
}

FiveCards ParseHand(const std::vector<std::string>& names)
{
    if (names.size() != 5)
        throw UsageError{"hand needs five cards, got " + std::to_string(names.size())};
    FiveCards hand{};
    for (std::size_t k = 0; k < 5; ++k) {
        const auto card = ParseCard(names[k]);
        if (!card)
            throw UsageError{"'" + Shown(names[k]) +
                             "' is no card: a rank (A, 2..10 or T, J, Q, K) and a suit (S, H, D, C)"};
        for (std::size_t j = 0; j < k; ++j)
            if (hand[j] == *card)
                throw UsageError{"the card " + CardName(*card) + " is given twice"};
        hand[k] = *card;
    }
    return hand;
}

int Threads()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
}

std::string PayTableText(const PayRules& table)
{
    std::string text = "Pay table (royal flush first):";
    for (std::int64_t pay : table.payouts)
        text += ' ' + std::to_string(pay);
    text += table.minPair == 0 ? "; any pair pays\n" : "; pairs of " + RankName(table.minPair) + " or better pay\n";
    return text;
}

std::string PayTableJson(const PayRules& table)
{
    return "\"pays\":" + JsonArray(table.payouts, [](std::int64_t pay) { return std::to_string(pay); }) +
           ",\"min_pair\":" + JsonString(RankName(table.minPair));
}

std::string HandOutput(const Options& options)
{
    const FiveCards hand = ParseHand(options.cards);
    const auto results = AnalyseHand(hand, options.table);
    auto keptNames = [&](unsigned hold) {
        std::vector<std::string> kept;
        for (int position = 0; position < 5; ++position)
            if (hold >> position & 1u)
                kept.push_back(CardName(hand[position]));
        return kept;
    };
    auto holdDigits = [](unsigned hold) {
        std::string digits;
        for (int position = 0; position < 5; ++position)
            digits += (hold >> position & 1u) ? '1' : '0';
        return digits;
    };

    if (options.json) {
        std::string json = "{\"hand\":" + JsonArray(hand, [](Card card) { return JsonString(CardName(card)); }) + ',' +
                           PayTableJson(options.table) + ",\"holds\":[";
        for (std::size_t k = 0; k < results.size(); ++k) {
            const HoldResult& r = results[k];
            json += k == 0 ? "" : ",";
            json += "{\"hold\":" + JsonString(holdDigits(r.hold)) +
                    ",\"kept\":" + JsonArray(keptNames(r.hold), [](const std::string& n) { return JsonString(n); }) +
                    ",\"total\":" + std::to_string(r.total) + ",\"draws\":" + std::to_string(r.draws) +
                    ",\"ev\":" + JsonNumber(r.Ev()) +
                    ",\"codes\":" + JsonArray(r.codes, [](std::int64_t n) { return std::to_string(n); }) +
                    ",\"paid_pairs\":" + std::to_string(r.paidPairs) + '}';
        }
        return json + "]}\n";
    }

    std::string text = "Hand:";
    for (Card card : hand)
        text += ' ' + CardName(card);
    text += '\n' + PayTableText(options.table);
    text += "Chance of each final hand after the draw, in per cent:\n";
    text += " #  hold   kept                 expected   pair  2pair  3kind  strgt  flush   full  4kind  s.fl.  royal\n";
    for (std::size_t k = 0; k < results.size(); ++k) {
        const HoldResult& r = results[k];
        std::string kept;
        for (const std::string& name : keptNames(r.hold))
            kept += (kept.empty() ? "" : " ") + name;
        if (kept.empty())
            kept = "(draw five)";
        text += Format("%2zu  %s  %-19s %10.6f", k + 1, holdDigits(r.hold).c_str(), kept.c_str(), r.Ev());
        for (int code = 1; code < CodeCount; ++code) {
            const std::int64_t count = code == OnePairCode ? r.paidPairs : r.codes[code];
            text += Format(" %6.2f", 100.0 * static_cast<double>(count) / static_cast<double>(r.draws));
        }
        text += '\n';
    }
    if (options.table.minPair != 0)
        text += "(pair: pairs that pay; lower pairs pay nothing)\n";
    return text;
}

std::string GameOutput(const Options& options)
{
    const auto start = std::chrono::steady_clock::now();
    const GameResult game = AnalyseGame(options.table, Threads());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (options.json)
        return "{" + PayTableJson(options.table) + ",\"return\":" + JsonNumber(game.ret) +
               ",\"no_draw_return\":" + JsonNumber(game.noDrawReturn) +
               ",\"codes\":" + JsonArray(game.codes, [](double p) { return JsonNumber(p); }) +
               ",\"paid_pairs\":" + JsonNumber(game.paidPairs) + ",\"seconds\":" + JsonNumber(seconds) + "}\n";

    std::string text = PayTableText(options.table);
    text += Format("Return under the best play:   %.6f %% (%.8f per point staked)\n", 100 * game.ret, game.ret);
    text += Format("Return keeping every deal:    %.6f %% (%.8f per point staked)\n", 100 * game.noDrawReturn,
                   game.noDrawReturn);
    text += "Final hands under the best play:\n";
    for (int code = CodeCount - 1; code >= 0; --code)
        text += Format("  %-16s %12.8f %%\n", CodeNames[code], 100 * game.codes[code]);
    if (options.table.minPair != 0)
        text += Format("  (of the pairs, %.8f %% pay)\n", 100 * game.paidPairs);
    text += Format("Time: %.0f ms\n", seconds * 1000);
    return text;
}

std::string PlayOutput(const Options& options)
{
    const std::uint32_t seed = options.seed ? *options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    const GameResult game = AnalyseGame(PayRules{}, Threads(), true);
    const std::int64_t hands = *options.hands;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    auto progress = [&](std::int64_t played) {
        std::fprintf(stderr, "\r%s: %lld of %lld hands (%.0f %%)", Program, static_cast<long long>(played),
                     static_cast<long long>(hands), 100.0 * static_cast<double>(played) / static_cast<double>(hands));
        std::fflush(stderr);
    };
    PlayResult play;
    try {
        play = PlayTable(hands, seed, game.strategy, showProgress ? std::function<void(std::int64_t)>(progress) : nullptr);
    } catch (const std::runtime_error& error) {
        throw RunError{error.what()};
    }
    if (showProgress)
        std::fprintf(stderr, "\r\033[K");

    if (options.json)
        return "{\"hands\":" + std::to_string(play.hands) + ",\"staked\":" + std::to_string(play.staked) +
               ",\"paid\":" + std::to_string(play.paid) + ",\"return\":" + JsonNumber(play.ret) +
               ",\"stderr\":" + JsonNumber(play.standardError) + ",\"exact\":" + JsonNumber(game.ret) +
               ",\"seed\":" + std::to_string(seed) + "}\n";

    std::string text;
    text += Format("Hands played:   %lld (seed %u)\n", static_cast<long long>(play.hands), seed);
    text += Format("Points staked:  %lld\n", static_cast<long long>(play.staked));
    text += Format("Points paid:    %lld\n", static_cast<long long>(play.paid));
    text += Format("Return:         %.4f %% +/- %.4f %% (one standard error)\n", 100 * play.ret,
                   100 * play.standardError);
    text += Format("Exact return:   %.4f %%\n", 100 * game.ret);
    if (play.standardError > 0)
        text += Format("Difference:     %+.2f standard errors\n", (play.ret - game.ret) / play.standardError);
    return text;
}

void Write(const std::string& text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw RunError{std::string("cannot write the output: ") + std::strerror(errno)};
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        for (std::string_view arg : args)
            if (arg == "--help" || arg == "-h") {
                Write(HelpText);
                return 0;
            }
        const Options options = ParseArguments(args);
        if (options.command == "hand")
            Write(HandOutput(options));
        else if (options.command == "game")
            Write(GameOutput(options));
        else
            Write(PlayOutput(options));
        return 0;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n", Program, error.message.c_str());
        return 2;
    } catch (const RunError& error) {
        std::fprintf(stderr, "%s: %s\n", Program, error.message.c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", Program, error.what());
        return 1;
    }
}
