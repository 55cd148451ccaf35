// The tarvello-odds program itself: its output for programs, and its answer to bad input.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct CommandRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with the arguments; stdoutPath replaces the captured standard output.
CommandRun RunCommand(const std::vector<std::string>& args, const std::string& stdoutPath = "")
{
    char outName[] = "/tmp/odds-out.XXXXXX";
    char errName[] = "/tmp/odds-err.XXXXXX";
    const int outFile = mkstemp(outName);
    const int errFile = mkstemp(errName);
    CommandRun run;
    const pid_t child = fork();
    if (child == 0) {
        const int out = stdoutPath.empty() ? outFile : open(stdoutPath.c_str(), O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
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
    run.err = ReadAll(errName);
    close(outFile);
    close(errFile);
    std::remove(outName);
    std::remove(errName);
    return run;
}

// A strict reader of one JSON value: true when the whole text is one valid value.
class JsonChecker {
public:
    explicit JsonChecker(const std::string& text) : text_(text) {}
    bool Valid()
    {
        Space();
        if (!Value())
            return false;
        Space();
        return at_ == text_.size();
    }

private:
    void Space()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    bool Eat(char c)
    {
        Space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Value()
    {
        Space();
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        if (c == '{')
            return List('{', '}', true);
        if (c == '[')
            return List('[', ']', false);
        if (c == '"')
            return String();
        for (const char* word : {"true", "false", "null"})
            if (text_.compare(at_, std::string(word).size(), word) == 0) {
                at_ += std::string(word).size();
                return true;
            }
        return Number();
    }
    bool List(char open, char close, bool members)
    {
        Eat(open);
        if (Eat(close))
            return true;
        do {
            if (members && (!String() || !Eat(':')))
                return false;
            if (!Value())
                return false;
        } while (Eat(','));
        return Eat(close);
    }
    bool String()
    {
        Space();
        if (at_ >= text_.size() || text_[at_] != '"')
            return false;
        for (++at_; at_ < text_.size(); ++at_) {
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\')
                ++at_;
        }
        return false;
    }
    bool Number()
    {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' ||
                                      text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-'))
            ++at_;
        return at_ > start && std::isdigit(static_cast<unsigned char>(text_[at_ - 1]));
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(OddsCommand, BadInputGetsOneLineAndExitCodeTwo)
{
    const std::vector<std::vector<std::string>> cases{
        {},
        {"deal"},
        {"hand", "AS", "KS", "QS", "JS"},
        {"hand", "AS", "KS", "QS", "JS", "2D", "3D"},
        {"hand", "AS", "KS", "QS", "JS", "AS"},
        {"hand", "AS", "KS", "QS", "JS", "1X"},
        {"hand", "AS", "KS", "QS", "JS", "bad\ncard"},
        {"hand", "--pays", "1,2,3", "AS", "KS", "QS", "JS", "2D"},
        {"hand", "--pays", "800,50,25,9,6,4,3,2,x", "AS", "KS", "QS", "JS", "2D"},
        {"hand", "AS", "KS", "QS", "JS", "2D", "--pays"},
        {"game", "--min-pair", "Z"},
        {"game", "--verbose"},
        {"game", "AS"},
        {"game", "--json=yes"},
        {"play"},
        {"play", "--hands", "0"},
        {"play", "--hands", "ten"},
        {"play", "--hands", "10", "--seed", "-1"},
        {"play", "--hands", "10", "--seed", "4294967296"},
        {"play", "--hands", "10", "--pays", "1,1,1,1,1,1,1,1,1"},
        {"game", "--hands", "10"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const std::string& arg : args)
            shown += "[" + arg + "]";
        SCOPED_TRACE(shown);
        const CommandRun run = RunCommand(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
        EXPECT_EQ(run.err.rfind("tarvello-odds: ", 0), 0u) << run.err;
    }
}

TEST(OddsCommand, HelpExplainsTheCommands)
{
    const CommandRun run = RunCommand({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"hand", "game", "play", "--pays", "--min-pair", "--hands", "--seed", "--json", "Example"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    EXPECT_EQ(run.err, "");
}

TEST(OddsCommand, HandAsJsonListsThe32HoldsBestFirst)
{
    const CommandRun run = RunCommand({"hand", "--json", "as", "K\u2660", "QS", "JS", "2d"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(JsonChecker(run.out).Valid()) << run.out;
    EXPECT_EQ(Count(run.out, "\"hold\":"), 32);
    // Four to the royal flush first: of the 47 draws, 12 pair, 3 straights, 8 flushes, 1 royal flush.
    EXPECT_NE(run.out.find("\"holds\":[{\"hold\":\"11110\",\"kept\":[\"AS\",\"KS\",\"QS\",\"JS\"],"), std::string::npos)
        << run.out.substr(0, 300);
    EXPECT_NE(run.out.find("\"draws\":47,"), std::string::npos);
    EXPECT_NE(run.out.find("\"codes\":[23,12,0,0,3,8,0,0,0,1]"), std::string::npos);
}

TEST(OddsCommand, GameAndPlayAsJson)
{
    const CommandRun game = RunCommand({"game", "--json", "--pays", "800,50,25,9,6,4,3,2,1", "--min-pair", "J"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_TRUE(JsonChecker(game.out).Valid()) << game.out;
    EXPECT_NE(game.out.find("\"return\":0.99543"), std::string::npos) << game.out;
    EXPECT_NE(game.out.find("\"min_pair\":\"J\""), std::string::npos) << game.out;

    const CommandRun play = RunCommand({"play", "--hands", "1000", "--seed", "3", "--json"});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    EXPECT_TRUE(JsonChecker(play.out).Valid()) << play.out;
    for (const char* key : {"\"hands\":1000,", "\"staked\":1000,", "\"paid\":", "\"return\":", "\"stderr\":", "\"exact\":"})
        EXPECT_NE(play.out.find(key), std::string::npos) << key;
    EXPECT_EQ(RunCommand({"play", "--hands", "1000", "--seed", "3", "--json"}).out, play.out);
    EXPECT_EQ(play.err, "");  // no progress when standard error is no terminal
}

TEST(OddsCommand, OutputThatCannotBeWrittenIsAnError)
{
    const CommandRun run = RunCommand({"hand", "AS", "KS", "QS", "JS", "2D"}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Count(run.err, "\n"), 1) << run.err;
}

} // namespace
