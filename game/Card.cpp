#include "Card.h"

#include "Exception.h"
#include "InputFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int EndOfInput = -1;

// The characters the C library's isspace accepts in the "C" locale; bytes above 127 are never blanks.
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes of the card file, taken from the source a block at a time.
class BlockSource {
public:
    static constexpr std::size_t BlockSize = 64 * 1024;

    explicit BlockSource(const CardFileSource& source) : source_(source), block_(BlockSize) { }

    int Peek()
    {
        if (pos_ == end_ && !Refill())
            return EndOfInput;
        return static_cast<unsigned char>(block_[pos_]);
    }
    void Next() { ++pos_; }

    // Whole blocks of blanks go by in one tight loop.
    void SkipBlanks()
    {
        do {
            while (pos_ < end_ && IsBlank(static_cast<unsigned char>(block_[pos_])))
                ++pos_;
        } while (pos_ == end_ && Refill());
    }

private:
    bool Refill()
    {
        if (atEnd_)
            return false;
        end_ = std::min(source_(block_), block_.size());
        pos_ = 0;
        atEnd_ = end_ == 0;
        return !atEnd_;
    }

    const CardFileSource& source_;
    std::vector<char> block_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

class RecordReader {
public:
    RecordReader(BlockSource& source, std::string_view fileName) : source_(source), fileName_(fileName) { }

    // One application of "%d %d %d %s". Every conversion skips leading blanks, and the blanks of
    // the pattern match any run of blanks or none, so the tokens may stand anywhere.
    void Read(TCard& card, int recordNumber)
    {
        recordNumber_ = recordNumber;
        const std::int32_t suit = ReadInteger();
        const std::int32_t rank = ReadInteger();
        const std::int32_t royal = ReadInteger();
        char name[sizeof card.ImageFile] = {};
        ReadWord(name);
        card.Suit = suit;
        card.Rank = rank;
        card.Royal = royal;
        std::memcpy(card.ImageFile, name, sizeof name);
    }

private:
    [[noreturn]] void Fail() const
    {
        throw Exception(DisplayName(fileName_) + " のカード " + std::to_string(recordNumber_) + " が不正です");
    }

    void SkipBlanks() { source_.SkipBlanks(); }

    // An optional sign and at least one digit; the number ends at the first character that is no digit.
    std::int32_t ReadInteger()
    {
        SkipBlanks();
        bool negative = false;
        if (source_.Peek() == '+' || source_.Peek() == '-') {
            negative = source_.Peek() == '-';
            source_.Next();
        }
        if (!IsDigit(source_.Peek()))
            Fail();
        const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
        std::int64_t value = 0;
        while (IsDigit(source_.Peek())) {
            value = value * 10 + (source_.Peek() - '0');
            if (value > limit)
                Fail();
            source_.Next();
        }
        return static_cast<std::int32_t>(negative ? -value : value);
    }

    // The longest run of characters that are no blanks; it must fit the field with its NUL.
    void ReadWord(char (&name)[sizeof TCard::ImageFile])
    {
        SkipBlanks();
        std::size_t length = 0;
        while (source_.Peek() != EndOfInput && !IsBlank(source_.Peek())) {
            if (length == sizeof name - 1)
                Fail();
            name[length++] = static_cast<char>(source_.Peek());
            source_.Next();
        }
        if (length == 0)
            Fail();
    }

    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

    BlockSource& source_;
    std::string_view fileName_;
    int recordNumber_ = 0;
};

}  // namespace

void ReadCardRecords(const CardFileSource& source, std::string_view fileName, std::span<TCard* const, DeckSize> deck)
{
    BlockSource blocks(source);
    RecordReader reader(blocks, fileName);
    for (int k = 0; k < DeckSize; ++k)
        reader.Read(*deck[k], k + 1);
}

void ParseCardFile(std::string_view contents, std::string_view fileName, std::span<TCard* const, DeckSize> deck)
{
    ReadCardRecords(
        [&contents](std::span<char> buffer) {
            const std::size_t count = std::min(buffer.size(), contents.size());
            std::copy_n(contents.data(), count, buffer.data());
            contents.remove_prefix(count);
            return count;
        },
        fileName, deck);
}

void ReadCardFile(const std::string& fileName, std::span<TCard* const, DeckSize> deck)
{
    InputFile file(fileName);
    ReadCardRecords(
        [&file, &fileName](std::span<char> buffer) {
            const std::optional<std::size_t> count = file.Read(buffer);
            // A file that opens but cannot be read (an I/O error) is as good as missing.
            if (!count)
                throw OpenError(fileName);
            return *count;
        },
        fileName, deck);
}
