#include "Command.h"

#include "Cards.h"
#include "Presets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace odds::cli {

namespace {

// Every spelling ParseCard takes, for the help and for the error about a bad card.
constexpr const char* RankRule = "a rank (A, 2..10 or T, J, Q, K)";
constexpr const char* Suits =
    "(S, H, D, C or a suit symbol, \u2660 \u2665 \u2666 \u2663 or \u2664 \u2661 \u2662 \u2667)";

// A validator that checks and leaves the text as it is; check() tells the reason for a bad one.
CLI::Validator Checker(std::function<std::string(const std::string&)> check)
{
    // The validator outlives this call, so the lambda owns check. An empty string from check means
    // the text passed.
    return CLI::Validator([check = std::move(check)](std::string& text) { return check(text); }, "");
}

}  // namespace

std::string CardSyntax()
{
    return fmt::format("A card is {} and a suit\n{}, in any case: 10S, qh, A\u2663. JK is the\njoker of a 53-card game.", RankRule, Suits);
}

// Command.h declares it extern, which gives this const pointer external linkage; a const at
// namespace scope would otherwise be local to one translation unit.
const char* const ExitStatuses = "Exit status: 0 on success, 2 for bad input (one line on standard error), 1 when\n"
                                 "the output cannot be written.";

CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer)
{
    // program owns the command, so the returned pointer is valid as long as program is.
    CLI::App* command = program.add_subcommand(name, description);
    command->group("Commands");
    command->footer(footer + "\n\n" + ExitStatuses);
    return command;
}

void AddPayOptions(CLI::App& command, PayRules& table)
{
    // The callbacks write through the reference during parsing, so table must still exist then. An
    // option that is not given leaves its field at the default.
    command
        .add_option_function<std::string>(
            "--pays",
            [&table](const std::string& text) {
                std::string error;
                table.payouts = ParsePayouts(text, error).value();  // the check has passed it
            },
            fmt::format("nine payouts from 0 to {}, royal flush first,\ncomma-separated (default {})", MaxPayout,
                        PaysList(TablePayouts)))
        ->type_name("LIST")
        ->check(Checker([](const std::string& text) {
            std::string error;
            return ParsePayouts(text, error) ? std::string() : error;
        }));
    command
        .add_option_function<std::string>(
            "--min-pair", [&table](const std::string& text) { table.minPair = ParseRank(text).value(); },
            "the lowest pair that pays: 2..10, J, Q, K or A, the ace\nhigh (default 2: any pair pays)")
        ->type_name("RANK")
        ->check(Checker([](const std::string& text) {
            return ParseRank(text) ? std::string() : "'" + text + "' is no rank (2..10, J, Q, K or A)";
        }));
}

void AddGameOption(CLI::App& command, std::string& game)
{
    CLI::Option* option =
        command.add_option("--game", game, "the game: a preset's name (the games command lists\nthem) or a definition file (default: this table)")
            ->type_name("NAME|FILE");
    for (const std::string name : {"--pays", "--min-pair"})
        if (CLI::Option* pay = command.get_option_no_throw(name); pay != nullptr && !pay->get_group().empty())
            option->excludes(pay);
}

Game ChosenGame(const PayRules& table, const std::string& game)
{
    if (game.empty())
        return Game(table);
    try {
        return Game(LookUpGame(game));
    } catch (const GameError& error) {
        throw UsageError{error.what()};
    }
}

PayRules ChartTable(const Game& game)
{
    if (!game.ShortForm())
        throw UsageError{fmt::format("charts exist for the jacks-or-better family only, and {} is a game of {}",
                                     game.Definition().name, game.Definition().family)};
    return *game.ShortForm();
}

// The lambda takes name and reason by value, as the loop's string and a temporary passed as reason
// are gone when parsing calls it. The throw ends the parse before the command's own callback can
// run.
void RefusePayOptions(CLI::App& command, const std::string& reason)
{
    // Hidden from help, with or without a value, so that the error gives the reason rather than
    // calling them unknown.
    for (const std::string name : {"--pays", "--min-pair"})
        command
            .add_option_function<std::string>(
                name, [name, reason](const std::string&) { throw UsageError{name + ' ' + reason}; })
            ->expected(0, 1)
            ->group("");
}

void AddJsonFlag(CLI::App& command, bool& json)
{
    // With the override disabled, --json=false is an error rather than a way to switch the flag
    // off.
    command.add_flag("--json", json, "one JSON object on standard output instead of text")->disable_flag_override();
}

CLI::Validator WholeNumber(std::int64_t min, std::int64_t max, const std::string& what)
{
    // CLI11 reads numbers as strtoll does with base 0, where 010 is eight and 0x10 sixteen: only
    // decimal digits pass here, and go on without leading zeros.
    return CLI::Validator(
        [min, max, what](std::string& text) {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, status] = std::from_chars(text.data(), end, value);
            if (text.empty() || status != std::errc{} || stop != end || value < min || value > max)
                return "'" + ShownText(text, QuotedCharacters) + "' is no " + what;
            text = std::to_string(value);
            return std::string();
        },
        "");
}

CLI::Validator CardValidator()
{
    return Checker([](const std::string& text) {
        return ParseCard(text) ? std::string()
                               : fmt::format("'{}' is no card: {} and a suit {}, in any case",
                                             ShownText(text, QuotedCharacters), RankRule, Suits);
    });
}

// The cores this process may run on: under taskset or a container's CPU set there are fewer than
// the machine has, and more threads than cores only take turns.
int Threads()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 16);
}

bool ErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

void WriteText(std::string_view text)
{
    // The flush belongs to the test: short output can sit in the buffer after fwrite succeeds and
    // fail only when it is flushed, on a full disk for instance.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw RunError{std::string("cannot write the output: ") + std::strerror(errno)};
}

void WriteJson(const Json& json)
{
    // dump() without an indent puts the whole value on one line, so an answer is one line of JSON.
    WriteText(json.dump() + '\n');
}

}  // namespace odds::cli
