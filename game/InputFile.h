#pragma once
// Reading the files the player supplies (the card file and the pictures) by name. A name is a
// sequence of bytes and is opened exactly as given; opening never waits, and anything that is no
// regular file (a folder, a FIFO, a socket, a device) is refused as a file that cannot be opened.

#include "Exception.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class InputFile {
public:
    // Opens the named file for reading (a relative name is relative to the current directory).
    // When the bytes name no file and they are code page 932 text that is no UTF-8 (a card file
    // written on Japanese Windows naming pictures that were copied here under UTF-8 names), the
    // name's UTF-8 form is tried too.
    // Throws EFOpenError "ファイル <name> は開けません", the name as DisplayName shows it.
    explicit InputFile(const std::string& fileName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The size of the file when it was opened.
    std::uint64_t Size() const { return size_; }

    // Reads up to buffer.size() bytes into the buffer: how many it read, 0 at the end of the file,
    // nothing on a read error.
    std::optional<std::size_t> Read(std::span<char> buffer);

private:
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

// Why a small file could not be read whole: the callers word it for their kind of file.
enum class SmallFileFailure { Folder, NotOpened, TooLarge, Unreadable };

struct SmallFile {
    std::string text;
    std::optional<SmallFileFailure> failure;  // nothing when text is the whole file
};

// The whole of a file the player names that is meant to be short (a chart, a game definition),
// refused unread past maxSize bytes. A folder is told apart (a player gives one by mistake more
// often than a FIFO); anything else that is no regular file is NotOpened, and nothing waits.
SmallFile ReadSmallFile(const std::string& name, std::uint64_t maxSize);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The UTF-8 form of code page 932 (Windows Shift-JIS) text; nothing when the bytes are not
// valid code page 932.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);

// Text for messages: UTF-8 characters as they stand, control characters and bytes that are no
// part of a UTF-8 character as \xNN; with `control` given, control characters as that character.
// At most maxCharacters characters of the bytes (a byte escaped counts one), then "…".
std::string EscapedText(std::string_view bytes, char control = '\0',
                        std::size_t maxCharacters = std::string_view::npos);

// A file name as UTF-8 text for messages: as it stands when it is UTF-8, decoded when it is code
// page 932, and otherwise with every byte that is no part of a UTF-8 character written as \xNN.
// Control characters are written as \xNN in every case.
std::string DisplayName(std::string_view name);

// The open error for the named file: EFOpenError "ファイル <name> は開けません", the name as
// DisplayName shows it.
EFOpenError OpenError(std::string_view fileName);
