#pragma once
// The error family of the desktop framework the game was designed on. A framework concept, but it
// is declared here, in the rules library and with no Qt, because the rules throw it themselves
// (the card file errors, a draw past the end of the deck) and the window layer must catch those
// as the same family it throws the picture errors in; the window layer shows any of them with
// its default error display.

#include <exception>
#include <string>
#include <utility>

// Base of the family. The message is UTF-8 text, shown to the player as it stands.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) { }
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A file that cannot be opened: "ファイル %s は開けません".
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// A stream that ends before what is read from it is complete: "ストリームからの読み込みエラー".
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Contents that are no valid picture of their kind ("ビットマップイメージが不正です" and its siblings).
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A picture name whose extension is none of the kinds the framework knows.
class EInvalidGraphicFormat : public Exception {
public:
    using Exception::Exception;
};
