// Game definition files: what the reader refuses and where it says so, the rank lists, the
// defaults, the presets that ship, and reading files that are not files.

#include "GameFile.h"
#include "Presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace odds {
namespace {

// A definition around the given pay lines (JSON text of the array's items) and top-level fields.
std::string Definition(std::string_view pays, std::string_view fields = "")
{
    return std::string("{\"format\": \"tarvello-game 1\", ") + std::string(fields) + "\"pays\": [" + std::string(pays) +
           "]}";
}

std::string Refusal(std::string_view text)
{
    try {
        ParseGameDefinition(text, "my.json");
    } catch (const GameError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(GameFile, RefusalsNameTheFileThePlaceAndWhy)
{
    const std::string pair = R"({"hand": "pair", "pays": 1})";
    struct Case {
        std::string text;
        std::string message;  // a part of the message, the file and place included
    };
    const std::vector<Case> cases = {
        {"{\n  \"format\": \"tarvello-game 1\",\n  \"pays\": [\n      ,]}", "my.json: line 4, column 7: not JSON ("},
        {"", "my.json: line 1, column 1: not JSON ("},
        // Found by fuzzing: a number beyond a double stopped the program instead of being refused.
        {"{\"format\": \"tarvello-game 1\", \"deck\": 333891E730000006}", "my.json: a number too large to read"},
        {"[1, 2]", "my.json: top level: is not a JSON object"},
        {R"({"pays": [{"hand": "pair", "pays": 1}]})", "my.json: format: is missing"},
        {R"({"format": "tarvello-game 2", "pays": []})", "my.json: format: 'tarvello-game 2' is not 'tarvello-game 1'"},
        {R"({"format": 1})", "my.json: format: is not a text in quotes"},
        {Definition(pair, R"("titel": "x", )"), "my.json: titel: is no field here (format, name, title"},
        {Definition(R"({"hand": "pair", "pays": 1, "rank": "J"})"), "my.json: pays[0].rank: is no field here"},
        {Definition(pair, R"("name": "", )"), "my.json: name: is empty"},
        {Definition(pair, R"("deck": 54, )"), "my.json: deck: 54 is no deck"},
        {Definition(pair, R"("deck": "52", )"), "my.json: deck: \"52\" is no deck"},
        {Definition(pair, R"("wild": "jokers", )"), "my.json: wild: 'jokers' is none of none, deuces, joker"},
        {Definition(pair, R"("deck": 53, )"), "my.json: deck: the 53rd card is the joker"},
        {Definition(pair, R"("deck": 53, "wild": "deuces", )"), "my.json: deck: the 53rd card is the joker"},
        {Definition(pair, R"("wild": "joker", )"), "my.json: wild: the joker is the 53rd card"},
        {R"({"format": "tarvello-game 1"})", "my.json: pays: is missing"},
        {R"({"format": "tarvello-game 1", "pays": {}})", "my.json: pays: is not a list of pay lines"},
        {Definition(""), "my.json: pays: is empty"},
        {Definition([&] {
             std::string lines;
             for (int i = 0; i < 33; ++i)
                 lines += (i ? ", " : "") + std::string(R"({"hand": "pair", "from": "A", "pays": 1})");
             return lines;
         }()),
         "my.json: pays: has 33 lines; a pay table has at most 32"},
        {Definition("3"), "my.json: pays[0]: is not a pay line"},
        {Definition(R"({"pays": 1})"), "my.json: pays[0].hand: is missing"},
        {Definition(R"({"hand": "four of kind", "pays": 1})"),
         "my.json: pays[0].hand: 'four of kind' is no hand (royal flush, natural royal flush, wild royal flush, "
         "four deuces, five of a kind, straight flush, four of a kind, full house, flush, straight, three of a kind, "
         "two pair, pair)"},
        {Definition(R"({"hand": "Pair", "pays": 1})"), "my.json: pays[0].hand: 'Pair' is no hand"},
        {Definition(R"({"hand": "pair"})"), "my.json: pays[0].pays: is missing"},
        {Definition(R"({"hand": "pair", "pays": 1.5})"), "my.json: pays[0].pays: 1.5 is not a whole number"},
        {Definition(R"({"hand": "pair", "pays": "1"})"), "my.json: pays[0].pays: \"1\" is not a whole number"},
        {Definition(R"({"hand": "pair", "pays": -1})"), "my.json: pays[0].pays: -1 is out of range (0 to 1000000000)"},
        {Definition(R"({"hand": "pair", "pays": 1000000001})"), "my.json: pays[0].pays: 1000000001 is out of range"},
        {Definition(R"({"hand": "pair", "pays": 18446744073709551616})"), "my.json: pays[0].pays: "},
        {Definition(R"({"hand": "pair", "pays": 1, "name": ""})"), "my.json: pays[0].name: is empty"},
        {Definition(R"({"hand": "pair", "pays": 1, "name": 3})"), "my.json: pays[0].name: is not a text in quotes"},
        {Definition(pair + ", " + pair), "my.json: pays[1]: the same hands are also pays[0]"},
        {Definition(R"({"hand": "four of a kind", "ranks": "A", "pays": 80}, {"hand": "flush", "pays": 5},
                       {"hand": "four of a kind", "ranks": "a", "pays": 25})"),
         "my.json: pays[2]: the same hands are also pays[0]"},
        {Definition(R"({"hand": "four deuces", "pays": 200})"),
         "my.json: pays[0].hand: 'four deuces' needs wild cards, and the game has none"},
        {Definition(R"({"hand": "natural royal flush", "pays": 800})"),
         "my.json: pays[0].hand: 'natural royal flush' needs wild cards"},
        {Definition(R"({"hand": "wild royal flush", "pays": 25})"),
         "my.json: pays[0].hand: 'wild royal flush' needs wild cards"},
        {Definition(R"({"hand": "five of a kind", "pays": 15})"),
         "my.json: pays[0].hand: 'five of a kind' needs wild cards"},
        {Definition(R"({"hand": "four deuces", "pays": 200})", R"("deck": 53, "wild": "joker", )"),
         "my.json: pays[0].hand: 'four deuces' needs the deuces wild"},
        {Definition(R"({"hand": "full house", "ranks": "A", "pays": 9})"),
         "my.json: pays[0].ranks: 'full house' takes none (only five of a kind and four of a kind)"},
        {Definition(R"({"hand": "four deuces", "ranks": "A", "pays": 9})", R"("wild": "deuces", )"),
         "my.json: pays[0].ranks: 'four deuces' takes none"},
        {Definition(R"({"hand": "five of a kind", "kickers": "A", "pays": 9})", R"("wild": "deuces", )"),
         "my.json: pays[0].kickers: 'five of a kind' takes none (only four of a kind and four deuces)"},
        {Definition(R"({"hand": "two pair", "from": "J", "pays": 1})"),
         "my.json: pays[0].from: 'two pair' takes none (only pair)"},
        {Definition(R"({"hand": "pair", "from": "J-A", "pays": 1})"), "my.json: pays[0].from: 'J-A' is no rank"},
        {Definition(R"({"hand": "pair", "from": 11, "pays": 1})"), "my.json: pays[0].from: is not a text in quotes"},
        {Definition(R"({"hand": "four of a kind", "ranks": "", "pays": 25})"), "my.json: pays[0].ranks: names no rank"},
        {Definition(R"({"hand": "four of a kind", "kickers": " , ", "pays": 25})"),
         "my.json: pays[0].kickers: names no rank"},
        {Definition(R"({"hand": "four of a kind", "kickers": "A-4", "pays": 25})"),
         "my.json: pays[0].kickers: 'A-4' runs downwards (the ace is high): write 'A 2-4'"},
        {Definition(R"({"hand": "four of a kind", "ranks": "1", "pays": 25})"),
         "my.json: pays[0].ranks: '1' is no rank"},
    };
    for (const Case& c : cases) {
        const std::string message = Refusal(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << "\n  gave: " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(GameFile, RankLists)
{
    const auto bits = [](std::initializer_list<int> ranks) {
        unsigned result = 0;
        for (int rank : ranks)
            result |= RankBit(rank);
        return result;
    };
    const struct {
        std::string_view text;
        unsigned ranks;
    } cases[] = {
        {"A", bits({12})},
        {"2", bits({0})},
        {"2-4", bits({0, 1, 2})},
        {"A 2-4", bits({12, 0, 1, 2})},
        {"A,2-4", bits({12, 0, 1, 2})},
        {" j , q,k ", bits({9, 10, 11})},
        {"5-K", bits({3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"J-A", bits({9, 10, 11, 12})},
        {"t", bits({8})},
        {"10", bits({8})},
        {"9-10", bits({7, 8})},
        {"2-A", AllRankBits},
        {"K-K", bits({11})},
        {"A A", bits({12})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRankList(c.text), c.ranks) << c.text;
    for (std::string_view bad : {"", ",", "1", "A-4", "K-Q", "2-", "-4", "2--4", "JQ", "11", "2-4-6"})
        EXPECT_THROW(ParseRankList(bad), GameError) << bad;
}

TEST(GameFile, DefaultsAndQualifiersAsStored)
{
    const GameDefinition plain =
        ParseGameDefinition(Definition(R"({"hand": "pair", "pays": 1})"), "some/folder/my-game.json");
    EXPECT_EQ(plain.name, "my-game");
    EXPECT_EQ(plain.title, "my-game");
    EXPECT_EQ(plain.family, "custom");
    EXPECT_EQ(plain.comment, "");
    EXPECT_EQ(plain.deckSize, 52);
    EXPECT_EQ(plain.wild, WildCards::None);
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_EQ(plain.lines[0].ranks, AllRankBits);  // any pair
    EXPECT_EQ(plain.lines[0].name, DefaultLineName(plain.lines[0]));

    for (const auto& [file, name] : std::vector<std::pair<std::string, std::string>>{
             {"game", "game"}, {"a.json.json", "a.json"}, {"dir.json/x.JSON", "x.JSON"}, {"/t/.json", ".json"}})
        EXPECT_EQ(ParseGameDefinition(Definition(R"({"hand": "pair", "pays": 1})"), file).name, name) << file;

    const GameDefinition named = ParseGameDefinition(
        Definition(
            R"({"hand": "four of a kind", "ranks": "2-4", "kickers": "A 2-4", "pays": 160, "name": "low fours"},
                      {"hand": "pair", "from": "q", "pays": 0})",
            R"("name": "mine", "title": "My Game", "family": "bonus", "comment": "why", "deck": 53, "wild": "joker", )"),
        "my.json");
    EXPECT_EQ(named.name, "mine");
    EXPECT_EQ(named.title, "My Game");
    EXPECT_EQ(named.family, "bonus");
    EXPECT_EQ(named.comment, "why");
    EXPECT_EQ(named.deckSize, 53);
    EXPECT_EQ(named.wild, WildCards::Joker);
    ASSERT_EQ(named.lines.size(), 2u);
    EXPECT_EQ(named.lines[0].kind, HandKind::FourOfAKind);
    EXPECT_EQ(named.lines[0].ranks, 0b111u);
    EXPECT_EQ(named.lines[0].kickers, 0b111u | RankBit(Ace));
    EXPECT_EQ(named.lines[0].payout, 160);
    EXPECT_EQ(named.lines[0].name, "low fours");
    EXPECT_EQ(named.lines[1].ranks, RankBit(10) | RankBit(11) | RankBit(Ace));  // queens, kings, aces
    EXPECT_EQ(named.lines[1].payout, 0);
}

TEST(GamePresets, EveryPresetReadsAsDocumented)
{
    const struct {
        std::string_view name;
        std::size_t lines;
        HandKind first;
        std::int64_t firstPays;
        int deck;
        WildCards wild;
    } expected[] = {
        {"tarvello", 9, HandKind::RoyalFlush, 500, 52, WildCards::None},
        {"jacks-or-better-9/6", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"jacks-or-better-9/5", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"jacks-or-better-8/6", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"jacks-or-better-8/5", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"jacks-or-better-7/5", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"jacks-or-better-6/5", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"bonus-poker-8/5", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"bonus-poker-7/5", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"bonus-poker-6/5", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"bonus-poker-deluxe-9/6", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"bonus-poker-deluxe-8/6", 9, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-bonus-10/7", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-bonus-9/7", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-bonus-9/6", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-bonus-9/5", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-10/6", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-9/6", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-9/5", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-8/5", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-7/5", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"double-double-bonus-6/5", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"triple-double-bonus-9/7", 13, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"aces-and-faces-8/5", 11, HandKind::RoyalFlush, 800, 52, WildCards::None},
        {"deuces-wild-full-pay", 10, HandKind::NaturalRoyalFlush, 800, 52, WildCards::Deuces},
        {"deuces-wild-not-so-ugly", 10, HandKind::NaturalRoyalFlush, 800, 52, WildCards::Deuces},
        {"deuces-wild-illinois", 10, HandKind::NaturalRoyalFlush, 800, 52, WildCards::Deuces},
        {"joker-poker-kings", 11, HandKind::NaturalRoyalFlush, 800, 53, WildCards::Joker},
    };
    const std::vector<Preset>& presets = Presets();
    ASSERT_EQ(presets.size(), std::size(expected));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(presets[i].name, e.name);
        const GameDefinition definition = PresetDefinition(e.name);
        EXPECT_EQ(definition.name, e.name);
        EXPECT_FALSE(definition.title.empty()) << e.name;
        EXPECT_NE(definition.family, "custom") << e.name;
        EXPECT_FALSE(definition.comment.empty()) << e.name;
        ASSERT_EQ(definition.lines.size(), e.lines) << e.name;
        EXPECT_EQ(definition.lines[0].kind, e.first) << e.name;
        EXPECT_EQ(definition.lines[0].payout, e.firstPays) << e.name;
        EXPECT_EQ(definition.deckSize, e.deck) << e.name;
        EXPECT_EQ(definition.wild, e.wild) << e.name;
    }
    // The short names in the file names ("9-6") say the same as the names ("9/6"): the full house
    // and flush payouts.
    for (const Preset& preset : presets) {
        const GameDefinition definition = PresetDefinition(preset.name);
        const auto slash = preset.name.rfind('/');
        if (slash == std::string_view::npos)
            continue;
        const auto dash = preset.name.rfind('-', slash);
        const std::string fullHouse(preset.name.substr(dash + 1, slash - dash - 1));
        const std::string flush(preset.name.substr(slash + 1));
        for (const PayLine& line : definition.lines) {
            if (line.kind == HandKind::FullHouse) {
                EXPECT_EQ(std::to_string(line.payout), fullHouse) << preset.name;
            }
            if (line.kind == HandKind::Flush) {
                EXPECT_EQ(std::to_string(line.payout), flush) << preset.name;
            }
        }
    }
    EXPECT_EQ(PresetDefinition("Jacks-Or-Better-9/6").name, "jacks-or-better-9/6");
    EXPECT_THROW(PresetDefinition("jacks-or-better-9/7"), GameError);
}

class GameFileRead : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::path(testing::TempDir()) / ("game-file-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string Message(const std::string& path)
    {
        try {
            ReadGameFile(path);
        } catch (const GameError& error) {
            return error.what();
        }
        return "accepted";
    }

    std::filesystem::path folder_;
};

TEST_F(GameFileRead, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    const std::string fifo = (folder_ / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With no writer, a plain open of the FIFO would wait for ever.
    EXPECT_EQ(Message(fifo), fifo + ": cannot be opened as a file");
    EXPECT_EQ(Message(folder_.string()), folder_.string() + ": is a folder, not a game definition");
    EXPECT_EQ(Message("/dev/null"), "/dev/null: cannot be opened as a file");
    EXPECT_EQ(Message((folder_ / "missing.json").string()),
              (folder_ / "missing.json").string() + ": cannot be opened as a file");
    const std::string large =
        Write("large.json", Definition(R"({"hand": "pair", "pays": 1})") + std::string(MaxGameFileSize, ' '));
    EXPECT_EQ(Message(large), large + ": is larger than 1 MiB: no game definition is that long");
}

TEST_F(GameFileRead, ReadsAFileAndLooksUpPresetsFirst)
{
    const std::string path = Write("house-rules.json", Definition(R"({"hand": "two pair", "pays": 2})"));
    EXPECT_EQ(ReadGameFile(path).name, "house-rules");
    EXPECT_EQ(LookUpGame(path).name, "house-rules");
    EXPECT_EQ(LookUpGame("TARVELLO").name, "tarvello");
    const std::string bad = Write("bad.json", Definition(R"({"hand": "pair", "pays": -3})"));
    EXPECT_EQ(Message(bad), bad + ": pays[0].pays: -3 is out of range (0 to 1000000000)");
    try {
        LookUpGame("jacks-or-better-9/7");
        ADD_FAILURE() << "accepted";
    } catch (const GameError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'jacks-or-better-9/7' is no preset (see tarvello-odds games) and no file");
    }
    // A name that leads to something says what is wrong with it, not that it is nothing.
    try {
        LookUpGame(folder_.string());
        ADD_FAILURE() << "accepted";
    } catch (const GameError& error) {
        EXPECT_EQ(std::string(error.what()), folder_.string() + ": is a folder, not a game definition");
    }
}

}  // namespace
}  // namespace odds
