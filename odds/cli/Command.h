#pragma once
// What the commands of tarvello-odds share: the two kinds of failure, the options more than one
// command takes, the help's common parts and the writing of the answer.

#include "Game.h"
#include "PayRules.h"
#include "ReportFields.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace odds::cli {

inline constexpr const char* Program = "tarvello-odds";

// Bad input: one line on standard error, exit status 2.
struct UsageError {
    std::string message;
};

// Output that cannot be written: exit status 1.
struct RunError {
    std::string message;
};

// Objects keep their keys in the order written, so the answer reads in the order the manual lists them.
using Json = nlohmann::ordered_json;

// How cards are written, and what the exit statuses mean, for the help texts.
std::string CardSyntax();
extern const char* const ExitStatuses;

// A command of the program, listed under "Commands"; its help ends with footer (examples) and the
// exit statuses.
CLI::App* AddCommand(CLI::App& program, const std::string& name, const std::string& description,
                     const std::string& footer);
// --pays LIST and --min-pair RANK, read into table.
void AddPayOptions(CLI::App& command, PayRules& table);
// --game NAME|FILE: a preset (see the games command) or a definition file; it excludes --pays and
// --min-pair where the command has them.
void AddGameOption(CLI::App& command, std::string& game);
// The game a command answers for: the one --game names, else the short form's table.
Game ChosenGame(const PayRules& table, const std::string& game);
// The short form of a game, of which the strategy charts speak; UsageError for another family.
PayRules ChartTable(const Game& game);
// --pays and --min-pair taken only to be refused with the reason.
void RefusePayOptions(CLI::App& command, const std::string& reason);
// --json: one JSON object on standard output instead of text.
void AddJsonFlag(CLI::App& command, bool& json);
// A whole number written in decimal from min to max; what names it in the error ("seed from 0 to 9").
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max, const std::string& what);
// A card as ParseCard reads it.
CLI::Validator CardValidator();

// How many threads the whole-game analysis shares out.
int Threads();
// Whether standard error is a terminal, where progress and timing may go.
bool ErrorIsTerminal();

// Writes the answer to standard output; RunError when it cannot be written.
void WriteText(std::string_view text);
void WriteJson(const Json& json);

}  // namespace odds::cli
