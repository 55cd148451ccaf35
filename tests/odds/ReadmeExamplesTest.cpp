// The README, the strategy guide and the games guide show tarvello-odds at work: every "$ tarvello-odds ..." line of
// their indented code blocks is run, and what the program writes must be, byte for byte, the lines
// shown under it.

#include "CommandRun.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace odds::test {
namespace {

struct Example {
    std::vector<std::string> args;
    std::string shown;  // the lines under the command, without the code block's indent
};

std::vector<Example> ReadmeExamples(const std::string& readme)
{
    const std::string indent = "    ";
    const std::string prompt = indent + "$ tarvello-odds ";
    std::vector<Example> examples;
    std::istringstream lines(readme);
    Example* current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prompt, 0) == 0) {
            Example& example = examples.emplace_back();
            std::istringstream words(line.substr(prompt.size()));
            for (std::string word; words >> word;)
                example.args.push_back(word);
            current = &example;
        } else if (current != nullptr && line.rfind(indent, 0) == 0) {
            current->shown += line.substr(indent.size()) + '\n';
        } else {
            current = nullptr;  // the block ends at a line without the indent
        }
    }
    return examples;
}

TEST(OddsReadme, ExamplesShowTheProgramsOutput)
{
    std::set<std::string> commands;
    for (const char* page : {README_PATH, STRATEGY_GUIDE_PATH, GAMES_GUIDE_PATH}) {
        for (const Example& example : ReadmeExamples(ReadAll(page))) {
            ASSERT_FALSE(example.args.empty());
            std::string shown = std::string(page) + ": tarvello-odds";
            for (const std::string& arg : example.args)
                shown += ' ' + arg;
            SCOPED_TRACE(shown);
            commands.insert(example.args.front());
            const CommandRun run = RunCommand(example.args);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, example.shown);
        }
    }
    EXPECT_EQ(commands, (std::set<std::string>{"game", "games", "hand", "strategy"}))
        << "the pages show game, games, hand and strategy";
}

// The manual page lists the presets as the games command prints them, between .nf and .fi after
// the sentence that names the command.
TEST(OddsReadme, ManualPageListsThePresetsAsTheProgramPrintsThem)
{
    const std::string page = ReadAll(MANUAL_PAGE_PATH);
    const std::string intro = "prints them:\n.PP\n.RS\n.nf\n";
    const std::size_t start = page.find(intro);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = page.find(".fi\n", start);
    ASSERT_NE(end, std::string::npos);
    std::string listed = page.substr(start + intro.size(), end - start - intro.size());
    for (std::size_t at = listed.find("\\-"); at != std::string::npos; at = listed.find("\\-", at))
        listed.erase(at, 1);
    const CommandRun run = RunCommand({"games"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(listed, run.out);
}

}  // namespace
}  // namespace odds::test
