#include "Card.h"

#include "Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int EndOfInput = -1;

// The characters the C library's isspace accepts in the "C" locale; bytes above 127 are never blanks.
bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

class TextSource {
public:
    explicit TextSource(std::string_view text) : text_(text) {}
    int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : EndOfInput; }
    void Next() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Reads the file as it goes, so nothing after the 52nd record is ever read.
class FileSource {
public:
    FileSource(std::FILE* file, const std::string& fileName) : file_(file), fileName_(fileName) {}
    int Peek()
    {
        if (!peeked_) {
            int c = std::getc(file_);
            if (c == EOF) {
                // A name that opens but cannot be read (a folder, an I/O error) is as good as missing.
                if (std::ferror(file_))
                    throw EFOpenError("ファイル " + fileName_ + " は開けません");
                c = EndOfInput;
            }
            current_ = c;
            peeked_ = true;
        }
        return current_;
    }
    void Next() { peeked_ = false; }

private:
    std::FILE* file_;
    const std::string& fileName_;
    int current_ = EndOfInput;
    bool peeked_ = false;
};

template <class Source>
class RecordReader {
public:
    RecordReader(Source& source, std::string_view fileName) : source_(source), fileName_(fileName) {}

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
        throw Exception(std::string(fileName_) + " のカード " + std::to_string(recordNumber_) + " が不正です");
    }

    void SkipBlanks()
    {
        while (IsBlank(source_.Peek()))
            source_.Next();
    }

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

    Source& source_;
    std::string_view fileName_;
    int recordNumber_ = 0;
};

template <class Source>
void ReadRecords(Source& source, std::string_view fileName, std::span<TCard* const, DeckSize> deck)
{
    RecordReader<Source> reader(source, fileName);
    for (int k = 0; k < DeckSize; ++k)
        reader.Read(*deck[k], k + 1);
}

} // namespace

void ParseCardFile(std::string_view contents, std::string_view fileName, std::span<TCard* const, DeckSize> deck)
{
    TextSource source(contents);
    ReadRecords(source, fileName, deck);
}

void ReadCardFile(const std::string& fileName, std::span<TCard* const, DeckSize> deck)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "r"), &std::fclose);
    if (!file)
        throw EFOpenError("ファイル " + fileName + " は開けません");
    FileSource source(file.get(), fileName);
    ReadRecords(source, fileName, deck);
}
