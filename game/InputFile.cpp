#include "InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The POSIX part. Opening does not wait on what the name leads to (a FIFO with no writer would
// block a plain open), and what was opened is kept only when it is a regular file: checking the
// name first and opening it afterwards would leave a gap for it to be swapped.
struct Opened {
    int Descriptor = -1;
    int Error = 0;
    std::uint64_t Size = 0;
};

Opened OpenRegularFile(const std::string& name)
{
    Opened result;
    int descriptor;
    do {
        descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        result.Error = errno;
        return result;
    }
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        result.Error = EINVAL;
        return result;
    }
    // Reads from a regular file never wait; without the flag they behave as usual in every case.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    result.Descriptor = descriptor;
    result.Size = static_cast<std::uint64_t>(status.st_size);
    return result;
}

// The length of the well-formed UTF-8 character at the start of the bytes, 0 when there is none.
std::size_t Utf8CharacterLength(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0;  // no overlong forms
        if (lead == 0xed)
            high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        if (lead == 0xf4)
            high = 0x8f;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    }
    return length;
}

}  // namespace

std::string EscapedText(std::string_view bytes, char control, std::size_t maxCharacters)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t characters = 0; !bytes.empty(); ++characters) {
        if (characters == maxCharacters) {
            text += "…";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(bytes.front());
        const std::size_t length = Utf8CharacterLength(bytes);
        if ((c < 0x20 || c == 0x7f) && control != '\0') {
            text += control;
            bytes.remove_prefix(1);
        } else if (length == 0 || c < 0x20 || c == 0x7f) {
            text += "\\x";
            text += Hex[c >> 4];
            text += Hex[c & 0x0f];
            bytes.remove_prefix(1);
        } else {
            text += bytes.substr(0, length);
            bytes.remove_prefix(length);
        }
    }
    return text;
}

InputFile::InputFile(const std::string& fileName)
{
    Opened opened = OpenRegularFile(fileName);
    if (opened.Descriptor < 0 && opened.Error == ENOENT && !IsUtf8(fileName)) {
        if (const std::optional<std::string> utf8 = Cp932ToUtf8(fileName))
            opened = OpenRegularFile(*utf8);
    }
    if (opened.Descriptor < 0)
        throw OpenError(fileName);
    descriptor_ = opened.Descriptor;
    size_ = opened.Size;
}

InputFile::~InputFile()
{
    ::close(descriptor_);
}

std::optional<std::size_t> InputFile::Read(std::span<char> buffer)
{
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            return std::nullopt;
    }
}

SmallFile ReadSmallFile(const std::string& name, std::uint64_t maxSize)
{
    SmallFile file;
    std::error_code error;
    if (std::filesystem::is_directory(name, error)) {
        file.failure = SmallFileFailure::Folder;
        return file;
    }
    std::optional<InputFile> input;
    try {
        input.emplace(name);
    } catch (const EFOpenError&) {
        file.failure = SmallFileFailure::NotOpened;
        return file;
    }
    if (input->Size() > maxSize) {
        file.failure = SmallFileFailure::TooLarge;
        return file;
    }
    // One byte more than allowed: a file that grew since it was opened is still caught.
    file.text.assign(static_cast<std::size_t>(maxSize) + 1, '\0');
    std::size_t filled = 0;
    while (filled < file.text.size()) {
        const auto count = input->Read(std::span<char>(file.text.data() + filled, file.text.size() - filled));
        if (!count) {
            file.text.clear();
            file.failure = SmallFileFailure::Unreadable;
            return file;
        }
        if (*count == 0)
            break;
        filled += *count;
    }
    if (filled > maxSize) {
        file.text.clear();
        file.failure = SmallFileFailure::TooLarge;
        return file;
    }
    file.text.resize(filled);
    return file;
}

bool IsUtf8(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t length = Utf8CharacterLength(bytes);
        if (length == 0)
            return false;
        bytes.remove_prefix(length);
    }
    return true;
}

std::optional<std::string> Cp932ToUtf8(std::string_view bytes)
{
    iconv_t converter = ::iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(bytes);
    // A code page 932 character of one or two bytes takes at most three in UTF-8.
    std::string out(3 * in.size(), '\0');
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    // Without //IGNORE or //TRANSLIT, an invalid or cut-off sequence stops the conversion.
    const std::size_t done = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    ::iconv_close(converter);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string DisplayName(std::string_view name)
{
    if (!IsUtf8(name)) {
        if (const std::optional<std::string> decoded = Cp932ToUtf8(name))
            return EscapedText(*decoded);
    }
    return EscapedText(name);
}

EFOpenError OpenError(std::string_view fileName)
{
    return EFOpenError("ファイル " + DisplayName(fileName) + " は開けません");
}
