#pragma once
// A playing card as the card file describes it, and the reading of that file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

struct TCard {
    char ImageFile[12] = {};  // picture file name, at most 11 characters, NUL-terminated
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;   // 1 (ace) to 13 (king)
    std::int32_t Royal = 0;  // 1 on ace, ten, jack, queen and king
};

constexpr int DeckSize = 52;

// Where the card file's bytes come from, a block at a time: the source fills the buffer it is
// given and returns how many bytes it put there, 0 at the end.
using CardFileSource = std::function<std::size_t(std::span<char> buffer)>;

// Reads 52 records, each "%d %d %d %s" (suit, rank, royal flag, picture name), from the bytes of
// the source, into the records in deck order; nothing is asked of the source once the 52nd record
// is complete. fileName only names the file in error messages.
// Throws an Exception naming the record (counted from 1) when a record is incomplete, an integer
// does not fit 32 bits or a name is longer than 11 characters.
void ReadCardRecords(const CardFileSource& source, std::string_view fileName, std::span<TCard* const, DeckSize> deck);

// The same from text in memory.
void ParseCardFile(std::string_view contents, std::string_view fileName, std::span<TCard* const, DeckSize> deck);

// Opens the named file (relative to the current directory) and reads it as above. Throws
// EFOpenError "ファイル <name> は開けません" when it cannot be opened (anything that is no regular
// file included) or read.
void ReadCardFile(const std::string& fileName, std::span<TCard* const, DeckSize> deck);
