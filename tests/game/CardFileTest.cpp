// Reading the card file: every layout scanf's "%d %d %d %s" accepts, and the refusals.

#include "Card.h"
#include "Exception.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

namespace {

struct Deck {
    std::array<TCard, DeckSize> records;
    std::array<TCard*, DeckSize> pointers;
    Deck()
    {
        for (int k = 0; k < DeckSize; ++k) {
            records[k] = TCard{"untouched", -7, -7, -7};
            pointers[k] = &records[k];
        }
    }
    std::span<TCard* const, DeckSize> Span() const { return pointers; }
};

std::string Replace(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string::npos; start = found + from.size())
        result += text.substr(start, found - start) + to;
    return result + text.substr(start);
}

// Drops the blank before each picture name: the names, and only they, start with a suit letter.
std::string GlueNames(std::string text)
{
    for (const char* blankAndLetter : {" S", " H", " D", " C"})
        text = Replace(text, blankAndLetter, blankAndLetter + 1);
    return text;
}

std::string ErrorOf(const std::string& contents)
{
    Deck deck;
    try {
        ParseCardFile(contents, "Card.dat", deck.Span());
    } catch (const EFOpenError&) {
        return "open error";
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

struct LayoutCase {
    const char* name;
    std::string text;
};

class CardFileLayout : public testing::TestWithParam<LayoutCase> { };

TEST_P(CardFileLayout, YieldsTheStandardRecords)
{
    Deck deck;
    ParseCardFile(GetParam().text, "Card.dat", deck.Span());
    for (int k = 0; k < DeckSize; ++k)
        EXPECT_EQ(deck.records[k], StandardCard(k)) << "record " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, CardFileLayout,
    testing::Values(
        LayoutCase{"OneRecordALine", StandardCardText()},
        LayoutCase{"AllOnOneLine", Replace(StandardCardText(), "\n", " ")},
        LayoutCase{"TabsAndRunsOfBlanks", Replace(StandardCardText(), " ", " \t  \t")},
        LayoutCase{"CrLf", Replace(StandardCardText(), "\n", "\r\n")},
        LayoutCase{"VerticalTabsFormFeedsAndBlankLines", "\n\v\f \n" + Replace(StandardCardText(), "\n", "\n\n\f")},
        LayoutCase{"NoLineEndAtTheEnd", StandardCardText().substr(0, StandardCardText().size() - 1)},
        LayoutCase{"TextAfterTheLastRecord", StandardCardText() + "0 1 x trailing words that are no record"},
        LayoutCase{"RecordSplitOverLines", Replace(StandardCardText(), " ", "\n")},
        // %d stops at the first character that is no digit, so a name may follow a number directly.
        LayoutCase{"NameGluedToTheRoyalFlag", GlueNames(StandardCardText())},
        LayoutCase{"ExplicitPlusSigns", "+" + Replace(StandardCardText(), "\n", "\n+")}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(CardFile, ReadsSignedNumbersAndAnElevenCharacterName)
{
    const std::string text = "-1 -13 -0 ABCDEFGHIJK\n2147483647 -2147483648 +0042 x\n1-2+3y.bmp\n" + StandardCardText();
    Deck deck;
    ParseCardFile(text, "Card.dat", deck.Span());
    EXPECT_EQ(deck.records[0], (TCard{"ABCDEFGHIJK", -1, -13, 0}));
    EXPECT_EQ(deck.records[0].ImageFile[11], '\0');
    EXPECT_EQ(deck.records[1], (TCard{"x", 2147483647, -2147483647 - 1, 42}));
    EXPECT_EQ(deck.records[2], (TCard{"y.bmp", 1, -2, 3}));
    EXPECT_EQ(deck.records[3], StandardCard(0));
    EXPECT_EQ(deck.records[51], StandardCard(48));
}

TEST(CardFile, BytesAboveAsciiAndNulsBelongToTheName)
{
    // Only the C library's blanks separate tokens; Shift-JIS bytes and a NUL are name characters.
    std::string text = "1 2 3 \x83\x4a\x81\x5b\x83\x68.bmp\n4 5 6 a";
    text += '\0';
    text += "b\n" + StandardCardText();
    Deck deck;
    ParseCardFile(text, "Card.dat", deck.Span());
    EXPECT_STREQ(deck.records[0].ImageFile, "\x83\x4a\x81\x5b\x83\x68.bmp");
    EXPECT_EQ(std::memcmp(deck.records[1].ImageFile, "a\0b\0", 4), 0);
    EXPECT_EQ(deck.records[2], StandardCard(0));
}

struct ErrorCase {
    const char* name;
    std::string text;
    int record;  // the record the message names
};

class CardFileError : public testing::TestWithParam<ErrorCase> { };

TEST_P(CardFileError, NamesTheRecord)
{
    EXPECT_EQ(ErrorOf(GetParam().text), "Card.dat のカード " + std::to_string(GetParam().record) + " が不正です");
}

std::string FirstRecords(int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "0 1 0 a.bmp\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CardFileError,
    testing::Values(ErrorCase{"Empty", "", 1}, ErrorCase{"OnlyBlanks", " \r\n\t ", 1},
                    ErrorCase{"SixteenRecords", FirstRecords(16), 17},
                    ErrorCase{"LastRecordWithoutName", FirstRecords(51) + "0 1 0", 52},
                    ErrorCase{"LastRecordCutInsideNumbers", FirstRecords(51) + "0 1", 52},
                    ErrorCase{"LetterWhereANumberStands", FirstRecords(2) + "0 x 0 a.bmp\n" + FirstRecords(49), 3},
                    ErrorCase{"SignWithoutDigits", FirstRecords(4) + "0 - 1 a.bmp\n" + FirstRecords(47), 5},
                    ErrorCase{"DoubleSign", "--1 1 0 a.bmp\n" + FirstRecords(51), 1},
                    ErrorCase{"TooLarge", FirstRecords(9) + "2147483648 1 0 a.bmp\n" + FirstRecords(42), 10},
                    ErrorCase{"TooSmall", FirstRecords(9) + "0 -2147483649 0 a.bmp\n" + FirstRecords(42), 10},
                    ErrorCase{"FarTooLarge",
                              FirstRecords(30) + "0 1 99999999999999999999999999 a.bmp\n" + FirstRecords(21), 31},
                    ErrorCase{"TwelveCharacterName", FirstRecords(40) + "0 1 0 ABCDEFGHIJKL\n" + FirstRecords(11), 41}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(CardFile, ErrorNamesTheFileAsGiven)
{
    Deck deck;
    try {
        ParseCardFile("1 2", "cards/My.dat", deck.Span());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "cards/My.dat のカード 1 が不正です");
    }
}

TEST(CardFile, RefusedRecordIsNotWritten)
{
    // A name too long for the field is refused before anything reaches the record or its neighbour.
    Deck deck;
    EXPECT_THROW(ParseCardFile(FirstRecords(2) + "5 6 7 ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Card.dat", deck.Span()),
                 Exception);
    EXPECT_EQ(deck.records[1], (TCard{"a.bmp", 0, 1, 0}));
    EXPECT_EQ(deck.records[2], (TCard{"untouched", -7, -7, -7}));
    EXPECT_EQ(deck.records[3], (TCard{"untouched", -7, -7, -7}));
}

TEST(CardFile, ReadsAFile)
{
    ScratchFolder folder;
    const std::string path = folder.Write("Card.dat", Replace(StandardCardText(), "\n", "\r\n") + "not a record");
    std::thread([] {}).join();  // like the game, a process that has had more than one thread
    Deck deck;
    ReadCardFile(path, deck.Span());
    for (int k = 0; k < DeckSize; ++k)
        EXPECT_EQ(deck.records[k], StandardCard(k)) << "record " << k;
}

// Nothing that is no regular file is waited on or read: a FIFO with no writer, a folder, a
// device and a socket are all files that cannot be opened (a FIFO once blocked the start for good).
TEST(CardFile, FileErrors)
{
    ScratchFolder folder;
    const std::string missing = (folder.Path() / "Card.dat").string();
    const std::string short_ = folder.Write("Short.dat", FirstRecords(16));
    const std::string fifo = (folder.Path() / "Fifo.dat").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketName = (folder.Path() / "Socket.dat").string();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketName.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    struct Case {
        std::string path;
        std::string message;
        bool openError;
    } cases[] = {
        {missing, "ファイル " + missing + " は開けません", true},
        {folder.Path().string(), "ファイル " + folder.Path().string() + " は開けません", true},
        {fifo, "ファイル " + fifo + " は開けません", true},
        {socketName, "ファイル " + socketName + " は開けません", true},
        {"/dev/zero", "ファイル /dev/zero は開けません", true},
        {short_, short_ + " のカード 17 が不正です", false},
    };
    for (const Case& c : cases) {
        Deck deck;
        try {
            ReadCardFile(c.path, deck.Span());
            ADD_FAILURE() << c.path << ": no error";
        } catch (const EFOpenError& e) {
            EXPECT_TRUE(c.openError) << c.path;
            EXPECT_EQ(e.Message(), c.message);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.openError) << c.path;
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    close(listener);
}

// The reader takes its bytes a block at a time; a token, a CR LF or a run of blanks split
// between two blocks reads as a whole one, whatever the sizes of the blocks.
TEST(CardFile, BlockSizesDoNotMatter)
{
    const std::string text = Replace(Replace(StandardCardText(), "\n", " \r\n\t "), " ", "  ");
    for (std::size_t blockSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}, text.size()}) {
        SCOPED_TRACE(blockSize);
        std::string_view rest = text;
        Deck deck;
        int calls = 0;
        ReadCardRecords(
            [&](std::span<char> buffer) {
                ++calls;
                const std::size_t count = std::min({blockSize, buffer.size(), rest.size()});
                std::copy_n(rest.data(), count, buffer.data());
                rest.remove_prefix(count);
                return count;
            },
            "Card.dat", deck.Span());
        for (int k = 0; k < DeckSize; ++k)
            EXPECT_EQ(deck.records[k], StandardCard(k)) << "record " << k;
        // Nothing is asked of the source after the block that completes the last record.
        EXPECT_LE(calls, static_cast<int>((text.size() + blockSize - 1) / blockSize));
    }
    EXPECT_EQ(ErrorOf(FirstRecords(51) + std::string(200'000, ' ') + "0 1"), "Card.dat のカード 52 が不正です");
}

// 51 records, then 256 MiB of blanks, then the 52nd: read at the speed of the disk, not a
// character at a time, which in a process with other threads (the game has Qt's) takes the C
// library's stream lock for every character and stalled the start for most of a minute on 1 GB.
// CTest gives this test its own time limit.
TEST(CardFileSize, HugeRunOfBlanksIsReadInBlocks)
{
    ScratchFolder folder;
    const std::string path = (folder.Path() / "Card.dat").string();
    const std::string text = StandardCardText();
    const std::size_t lastRecord = text.rfind('\n', text.size() - 2) + 1;
    {
        std::ofstream out(path, std::ios::binary);
        out << text.substr(0, lastRecord);
        const std::string blanks(4 << 20, ' ');
        for (int i = 0; i < 64; ++i)
            out << blanks;
        out << text.substr(lastRecord);
        ASSERT_TRUE(out);
    }
    std::thread([] {}).join();  // like the game, a process that has had more than one thread
    Deck deck;
    ReadCardFile(path, deck.Span());
    for (int k = 0; k < DeckSize; ++k)
        EXPECT_EQ(deck.records[k], StandardCard(k)) << "record " << k;
}

}  // namespace
