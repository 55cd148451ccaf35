#pragma once
// Runs the built tarvello-odds as a player's shell would and keeps what it wrote.

#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace odds::test {

// A folder of this test process's own under the test temporary folder: two runs of the tests at
// once (a sanitizer build beside the plain one) never write into each other's files.
inline std::string TestFolder()
{
    static const std::string folder = [] {
        std::string path = testing::TempDir() + "/tarvello-odds-tests-" + std::to_string(getpid());
        mkdir(path.c_str(), 0700);
        return path;
    }();
    return folder;
}

struct CommandRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct RunSettings {
    std::string stdoutPath = {};   // written there instead of captured, when given
    bool errorToTerminal = false;  // standard error a terminal (a pseudo-terminal here)
    unsigned timeoutSeconds = 0;   // when given, a run that has not ended by then is killed (exit code -1)
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline CommandRun RunCommand(const std::vector<std::string>& args, const RunSettings& settings = {})
{
    char outName[] = "/tmp/odds-out.XXXXXX";
    char errName[] = "/tmp/odds-err.XXXXXX";
    const int outFile = mkstemp(outName);
    int errFile = mkstemp(errName);
    int terminal = -1;
    if (settings.errorToTerminal) {
        close(errFile);
        if (openpty(&terminal, &errFile, nullptr, nullptr, nullptr) != 0)
            return {};
    }
    CommandRun run;
    const pid_t child = fork();
    if (child == 0) {
        const int out = settings.stdoutPath.empty() ? outFile : open(settings.stdoutPath.c_str(), O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        if (settings.timeoutSeconds > 0)
            alarm(settings.timeoutSeconds);  // the timer outlives exec, and SIGALRM ends the program
        std::vector<char*> argv{const_cast<char*>(ODDS_COMMAND)};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(ODDS_COMMAND, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(outName);
    close(outFile);
    close(errFile);
    if (settings.errorToTerminal) {
        // With the last writer gone, the terminal reads what was written and then fails.
        char buffer[4096];
        for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;)
            run.err.append(buffer, static_cast<std::size_t>(got));
        close(terminal);
    } else {
        run.err = ReadAll(errName);
    }
    std::remove(outName);
    std::remove(errName);
    return run;
}

}  // namespace odds::test
