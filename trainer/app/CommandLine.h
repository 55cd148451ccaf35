#pragma once
// The trainer's command line, read before any window system is touched, so that --help,
// --version, --export-history and a bad --seed work without a display.

#include <QString>

#include <cstdint>

namespace trainer {

class CommandLine {
public:
    enum class Action {
        Play,    // open the window, dealing from Seed()
        Export,  // write the history as CSV to ExportFile() and end
        Exit     // answered or refused already: end with ExitCode()
    };

    // Reads argv. --help and --version are written to standard output here, and a refusal to
    // standard error in one line (exit code 2); both end in Action::Exit.
    static CommandLine Read(int argc, char* argv[]);

    Action GetAction() const noexcept { return action_; }
    int ExitCode() const noexcept { return exitCode_; }
    std::uint32_t Seed() const noexcept { return seed_; }
    const QString& ExportFile() const noexcept { return exportFile_; }
    // --game: a preset's name or a definition file's path, as given (checked when the window opens
    // it); empty when not given.
    const QString& Game() const noexcept { return game_; }

private:
    static CommandLine Exit(int code);

    Action action_ = Action::Play;
    int exitCode_ = 0;
    std::uint32_t seed_ = 0;
    QString exportFile_;
    QString game_;
};

}  // namespace trainer
