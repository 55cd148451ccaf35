#pragma once
// A playing card as the card file describes it, and the reading of that file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct TCard {
    char ImageFile[12] = {};  // picture file name, at most 11 characters, NUL-terminated
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;    // 1 (ace) to 13 (king)
    std::int32_t Royal = 0;   // 1 on ace, ten, jack, queen and king
};

constexpr int DeckSize = 52;

// Reads 52 records, each "%d %d %d %s" (suit, rank, royal flag, picture name), from the text,
// into the records in deck order. fileName only names the file in error messages.
// Throws an Exception naming the record (counted from 1) when a record is incomplete, an integer
// does not fit 32 bits or a name is longer than 11 characters.
void ParseCardFile(std::string_view contents, std::string_view fileName, std::span<TCard* const, DeckSize> deck);

// Opens the named file (relative to the current directory) and parses it as above. Throws
// EFOpenError "ファイル <name> は開けません" when it cannot be opened.
void ReadCardFile(const std::string& fileName, std::span<TCard* const, DeckSize> deck);
