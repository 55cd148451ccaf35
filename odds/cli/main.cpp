// tarvello-odds: which cards to keep, and what the table pays back, exactly.

#include "Command.h"

#include "FreedMemory.h"
#include "TarvelloBuild.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace odds::cli {

// The commands, each in a file of its own that adds it, its options and what it runs; help lists them
// in the order main adds them. A new command: its file, a line here and its call in main.
void AddHandCommand(CLI::App& program);
void AddGameCommand(CLI::App& program);
void AddPlayCommand(CLI::App& program);
void AddStrategyCommand(CLI::App& program);
void AddGamesCommand(CLI::App& program);
void AddBankrollCommand(CLI::App& program);

namespace {

// " LIST" after an option that takes a value; nothing after a flag or the cards.
std::string TypeText(const CLI::Option& option)
{
    const std::string type = option.get_type_name();
    return option.get_positional() || type.empty() ? std::string() : ' ' + type;
}

// "tarvello-odds hand [--pays LIST] ... CARD CARD CARD CARD CARD", from the options declared.
std::string Synopsis(const CLI::App& command, const std::string& name)
{
    std::string line = name;
    for (const CLI::Option* option : command.get_options()) {
        const bool hidden = option->get_group().empty();
        if (hidden || option == command.get_help_ptr() || option == command.get_version_ptr())
            continue;
        if (option->get_positional()) {
            for (int k = 0; k < option->get_expected_min(); ++k)
                line += ' ' + option->get_name(true);
            continue;
        }
        const std::string word = option->get_name() + TypeText(*option);
        line += option->get_required() ? ' ' + word : " [" + word + ']';
    }
    return line;
}

// Help as a manual page has it: the usage first, then what the command does, its options and the
// footer; the program's own help gives the usage of every command. Whether an option is required
// shows in the usage.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter()
    {
        column_width(20);
        label("Positionals", "Arguments");
    }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override
    {
        return make_usage(app, name) + '\n' + make_description(app) + make_positionals(app) + make_groups(app, mode) +
               make_subcommands(app, mode) + '\n' + make_footer(app);
    }

    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        std::string usage = "Usage:\n";
        if (app->get_parent() != nullptr)
            return usage + "  " + Synopsis(*app, name) + '\n';
        for (const CLI::App* command : app->get_subcommands({}))
            usage += "  " + Synopsis(*command, name + ' ' + command->get_name()) + '\n';
        return usage + fmt::format("  {0} COMMAND --help\n  {0} --help | --version\n", name);
    }

    std::string make_option_opts(const CLI::Option* option) const override { return TypeText(*option); }
};

// Bad input before any command: CLI11 would say only that a subcommand is required.
std::string NoCommand(const CLI::App& app)
{
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({}))
        names.push_back(command->get_name());
    const std::string choice =
        fmt::format("use {} or {} (see --help)", fmt::join(names.begin(), names.end() - 1, ", "), names.back());
    const std::vector<std::string> rest = app.remaining();
    if (rest.empty())
        return "no command: " + choice;
    return fmt::format("unknown {} '{}': {}", rest.front().starts_with('-') ? "option" : "command",
                       ShownText(rest.front(), QuotedCharacters),
                       choice);
}

void ReportError(const std::string& message)
{
    fmt::print(stderr, "{}: {}\n", Program, ShownText(message));
}

}  // namespace

}  // namespace odds::cli

int main(int argc, char** argv)
{
    using namespace odds::cli;
    odds::LimitAllocatorArenas();
    try {
        CLI::App app("The exact odds of Tarvello's table, where any pair pays 1, two pair 4, three of\n"
                     "a kind 10, a straight 20, a flush 40, a full house 60, four of a kind 100, a\n"
                     "straight flush 200 and a royal flush 500 for a stake of 1, and K-A-2-3-4 is no\n"
                     "straight.",
                     Program);
        app.formatter(std::make_shared<HelpFormatter>());
        app.set_help_flag("-h,--help", "this text");
        app.set_version_flag("--version", fmt::format("{} {}", Program, Build::Version), "the version of this program");
        app.require_subcommand(1);
        AddHandCommand(app);
        AddGameCommand(app);
        AddPlayCommand(app);
        AddStrategyCommand(app);
        AddGamesCommand(app);
        AddBankrollCommand(app);
        app.footer(CardSyntax() + "\n\n" + Program +
                   " COMMAND --help shows the options and examples of a command.\n\n" + ExitStatuses);
        try {
            app.parse(argc, argv);
        } catch (const CLI::CallForHelp&) {
            WriteText(app.help());
        } catch (const CLI::CallForVersion& version) {
            WriteText(std::string(version.what()) + '\n');
        } catch (const CLI::ParseError& error) {
            throw UsageError{app.get_subcommands().empty() ? NoCommand(app) : error.what()};
        }
        return 0;
    } catch (const UsageError& error) {
        ReportError(error.message);
        return 2;
    } catch (const RunError& error) {
        ReportError(error.message);
        return 1;
    } catch (const std::exception& error) {
        ReportError(error.what());
        return 1;
    }
}
