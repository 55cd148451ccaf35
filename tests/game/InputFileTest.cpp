// Opening the player's files by name: names are bytes, opened as they stand, with the code page
// 932 fallback; messages show any name readably.

#include "Exception.h"
#include "InputFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

std::string ReadAll(InputFile& file)
{
    std::string contents;
    char piece[3];  // several reads even for short files
    while (const std::optional<std::size_t> count = file.Read(piece)) {
        if (*count == 0)
            break;
        contents.append(piece, *count);
    }
    return contents;
}

TEST(InputFile, NamesAreBytes)
{
    ScratchFolder folder;
    const std::string dir = folder.Path().string() + "/";
    folder.Write("札.BMP", "utf-8 name");  // 札 is 8E 44 in code page 932
    folder.Write("\x8E\x45.BMP", "shift-jis name");
    folder.Write("\x8E\x46.BMP", "exact bytes");
    folder.Write("\xE8\x96\xA9.BMP", "its utf-8 twin");  // 8E 46 in UTF-8
    folder.Write("\xE9t\xE9.BMP", "latin-1 name");
    folder.Write(":A.BMP", "colon");
    struct Case {
        const char* Name;
        std::string Contents;  // empty: the open fails
        std::string Shown;     // the name as the open error shows it
    } cases[] = {
        {"\x8E\x44.BMP", "utf-8 name", ""},
        {"\x8E\x45.BMP", "shift-jis name", ""},
        {"\x8E\x46.BMP", "exact bytes", ""},
        {"\xE9t\xE9.BMP", "latin-1 name", ""},
        {":A.BMP", "colon", ""},
        {"\x83\x4A.BMP", "", "カ.BMP"},
        {"caf\xC3\xA9.BMP", "", "café.BMP"},
        {"\xE9t\xE9.bmp", "", "\\xE9t\\xE9.bmp"},
        {"\xFF\x8E\x44.BMP", "", "\\xFF\\x8ED.BMP"},
        {"\x80\xAF.BMP", "", "\\x80\\xAF.BMP"},           // 80 starts a character in neither
        {"\xED\xA0\x80.BMP", "", "\\xED\\xA0\\x80.BMP"},  // nor is a surrogate
        {"tab\there", "", "tab\\x09here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown.empty() ? c.Contents : c.Shown);
        try {
            InputFile file(dir + c.Name);
            EXPECT_EQ(ReadAll(file), c.Contents);
            EXPECT_EQ(file.Size(), c.Contents.size());
        } catch (const EFOpenError& e) {
            EXPECT_TRUE(c.Contents.empty());
            EXPECT_EQ(e.Message(), "ファイル " + dir + c.Shown + " は開けません");
        }
    }
}

TEST(InputFile, CodePage932IsDecodedStrictly)
{
    EXPECT_EQ(Cp932ToUtf8("\x8E\x44\xB1"
                          "A"),
              "札ｱA");
    for (const char* invalid : {"\x80", "\xA0", "\xFD", "\x81", "\x81\x20", "\x85\x40"})
        EXPECT_EQ(Cp932ToUtf8(invalid), std::nullopt) << invalid;
    EXPECT_TRUE(IsUtf8("札.BMP"));
    EXPECT_FALSE(IsUtf8("\x8E\x44.BMP"));
    EXPECT_FALSE(IsUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
}

}  // namespace
