// The card table the build makes and the pictures the program carries: the card file meets what
// the judging needs, every picture loads with our decoder at the size the window is laid out for,
// the faces show their suit colours and pip layouts, and the generator gives the same files on
// every run.

#include "BmpDecoder.h"
#include "Card.h"
#include "Pictures.h"
#include "TarvelloBuild.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These tests read files from two folders fixed at compile time, one for the card table and one
// for the generated pictures. Card tests parse Card.dat through ReadDeck and follow each record's
// ImageFile to its bitmap. Picture tests look at raw header bytes first, then decode the same
// bytes and probe pixels through At, the two ink predicates, AnyInk and CountShapes. No test
// changes shared state, so they run in any order, but both folders must be filled beforehand. The
// last test runs the generator again into a temporary folder and compares the result byte by byte.
const std::string TableDir = TARVELLO_TEST_TABLE_DIR;
const std::string GeneratedDir = TARVELLO_TEST_GENERATED_DIR;

// A file that cannot be opened records a non-fatal failure and gives an empty vector, so the
// caller carries on. Callers that index or decode the bytes have to check the size themselves.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ADD_FAILURE() << "cannot open " << path;
    // The iterators do not convert to bytes, so the braces pick the range constructor and not a
    // two-element list.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Puts four bytes together, lowest first: 76 02 00 00 (hex) gives 0x276, or 630. The last byte is
// widened before its shift because a value of 128 or more moved up by 24 would not fit an int. The
// caller makes sure at + 3 is inside the vector.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

// The bit count is a 16-bit little-endian field at offset 28 of a BMP file, so at least 30 bytes
// are needed; callers assert a larger size first.
int BitsPerPixel(const std::vector<std::uint8_t>& bytes)
{
    return bytes[28] | (bytes[29] << 8);
}

// The parser fills cards through pointers, so each slot of deck points at a local card. The
// pointers end with the function and only the card values are returned.
std::array<TCard, DeckSize> ReadDeck()
{
    std::array<TCard, DeckSize> cards{};
    std::array<TCard*, DeckSize> deck{};
    for (int i = 0; i < DeckSize; ++i)
        deck[i] = &cards[i];
    ParseCardFile(ReadText(TableDir + "/Card.dat"), "Card.dat", deck);
    return cards;
}

struct Rgb {
    int R, G, B;
};

// Rows are stored one after another, and red, green and blue sit in the low 24 bits: 0xFFEF4F4D
// gives 239, 79, 77, the top byte being dropped. There is no bounds check; an x equal to Width
// reads the first pixel of the next row.
Rgb At(const DecodedBitmap& picture, int x, int y)
{
    const std::uint32_t p = picture.Pixels[static_cast<std::size_t>(y) * picture.Width + x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// Ink: pixels mostly covered by the suit's colour (edge smoothing at half strength is not ink).
bool RedInk(Rgb c)
{
    // Pure red (255, 0, 0) passes; red at half strength over white, about (255, 128, 128), fails
    // on green and blue.
    return c.R > 150 && c.G < 100 && c.B < 100;
}
bool BlackInk(Rgb c)
{
    // Half-strength black over white is about 128 in each channel and fails. Red ink needs R above
    // 150 and black R below 100, so no pixel counts as both.
    return c.R < 100 && c.G < 100 && c.B < 100;
}

// The number of separate ink shapes in a box: the pips of a number card.
int CountShapes(const DecodedBitmap& picture, int left, int top, int right, int bottom, bool (*ink)(Rgb))
{
    // Sized for the whole picture so that it shares its index with Pixels, though only entries
    // inside the box are used.
    std::vector<bool> seen(picture.Pixels.size(), false);
    int shapes = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (seen[y * picture.Width + x] || !ink(At(picture, x, y)))
                continue;
            // An unseen ink pixel starts a new shape; the fill below marks everything joined to
            // it, so the scan never counts that shape again.
            ++shapes;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[y * picture.Width + x] = true;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                // Only side neighbours join. Ink at (0,0), (1,0) and (2,1) makes two shapes, since
                // the last touches only at a corner.
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    // The fill stays in the box, so ink outside it can neither add to a shape nor
                    // link two shapes inside.
                    if (nx < left || nx >= right || ny < top || ny >= bottom)
                        continue;
                    const std::size_t at = static_cast<std::size_t>(ny) * picture.Width + nx;
                    if (!seen[at] && ink(At(picture, nx, ny))) {
                        // Marked when pushed, not when popped, so a pixel with several ink
                        // neighbours enters the stack once.
                        seen[at] = true;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    }
    return shapes;
}

// Right and bottom are exclusive: the box 2, 2, 22, 36 covers columns 2 to 21 and rows 2 to 35. An
// empty box gives false.
bool AnyInk(const DecodedBitmap& picture, int left, int top, int right, int bottom, bool (*ink)(Rgb))
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (ink(At(picture, x, y)))
                return true;
    return false;
}

TEST(CardFile, HoldsAStandardDeckAsTheJudgingNeedsIt)
{
    const std::array<TCard, DeckSize> cards = ReadDeck();
    std::set<std::pair<int, int>> suitAndRank;
    std::map<int, int> perSuit, perRank;
    std::set<std::string> names;
    int royals = 0;
    for (const TCard& card : cards) {
        // Sets drop duplicates, so a repeated card or picture name shows up below as a size under
        // 52.
        suitAndRank.insert({card.Suit, card.Rank});
        ++perSuit[card.Suit];
        ++perRank[card.Rank];
        names.insert(card.ImageFile);
        // Ace, ten, jack, queen and king are royal: five ranks in four suits make the 20 expected
        // below.
        const bool royalRank = card.Rank == 1 || card.Rank >= 10;
        EXPECT_EQ(card.Royal, royalRank ? 1 : 0) << card.ImageFile;
        royals += card.Royal == 1;
        EXPECT_GE(card.Rank, 1) << card.ImageFile;
        EXPECT_LE(card.Rank, 13) << card.ImageFile;
    }
    EXPECT_EQ(suitAndRank.size(), 52u) << "every suit and rank exactly once";
    EXPECT_EQ(perSuit.size(), 4u);
    for (const auto& [suit, count] : perSuit)
        EXPECT_EQ(count, 13) << "suit " << suit;
    EXPECT_EQ(perRank.size(), 13u);
    for (const auto& [rank, count] : perRank)
        EXPECT_EQ(count, 4) << "rank " << rank;
    EXPECT_EQ(royals, 20);
    EXPECT_EQ(names.size(), 52u) << "every card has a picture of its own";
}

TEST(CardFile, OneRecordPerLineNamingABitmapOfAtMostElevenCharacters)
{
    std::istringstream text(ReadText(TableDir + "/Card.dat"));
    // The whole line has to match, so a trailing space or carriage return fails too; ReadText
    // opens the file in binary and keeps such characters.
    const std::regex record(R"((-?\d+) (-?\d+) ([01]) (\S{1,11}))");
    std::string line;
    int lines = 0;
    while (std::getline(text, line)) {
        ++lines;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, record)) << "line " << lines << ": " << line;
        const std::string name = match[4];
        ASSERT_GE(name.size(), 4u);
        EXPECT_TRUE(name.ends_with(".BMP") || name.ends_with(".bmp")) << name;
    }
    EXPECT_EQ(lines, 52);
}

TEST(CardTable, EveryPictureLoadsAtItsLayoutSize)
{
    std::vector<std::pair<std::string, std::pair<int, int>>> pictures;
    for (const TCard& card : ReadDeck())
        pictures.push_back({card.ImageFile, {110, 171}});
    pictures.push_back({"CH_BOT1.BMP", {123, 63}});
    pictures.push_back({"NEW_BOT1.BMP", {123, 63}});
    for (const auto& [name, size] : pictures) {
        const std::vector<std::uint8_t> bytes = ReadBytes(TableDir + "/" + name);
        // Stops before the decoder is given the empty vector of a file that could not be read.
        ASSERT_FALSE(bytes.empty()) << name;
        const DecodedBitmap picture = DecodeBitmap(bytes);
        EXPECT_EQ(picture.Width, size.first) << name;
        EXPECT_EQ(picture.Height, size.second) << name;
    }
}

TEST(CardTable, FacesShowTheirSuitColourIndicesAndPips)
{
    const std::array<TCard, DeckSize> deck = ReadDeck();
    // Two suits print red, two black: a suit is red when its ace's pip is.
    std::map<int, bool> redSuit;
    for (const TCard& card : deck)
        if (card.Rank == 1)
            redSuit[card.Suit] =
                AnyInk(DecodeBitmap(ReadBytes(TableDir + "/" + card.ImageFile)), 20, 20, 90, 150, RedInk);
    int redSuits = 0;
    for (const auto& [suit, red] : redSuit)
        redSuits += red;
    EXPECT_EQ(redSuits, 2);

    std::set<std::vector<std::uint32_t>> distinct;
    for (const TCard& card : deck) {
        const DecodedBitmap face = DecodeBitmap(ReadBytes(TableDir + "/" + card.ImageFile));
        // The boxes below are fixed for a face 110 pixels wide; at another width they would cover
        // the wrong places.
        ASSERT_EQ(face.Width, 110);
        distinct.insert(face.Pixels);
        const bool red = redSuit[card.Suit];
        const auto ink = red ? RedInk : BlackInk;
        const auto otherInk = red ? BlackInk : RedInk;

        // The corner index at top left and, turned, at bottom right.
        EXPECT_TRUE(AnyInk(face, 2, 2, 22, 36, ink)) << card.ImageFile;
        EXPECT_FALSE(AnyInk(face, 2, 2, 22, 36, otherInk)) << card.ImageFile;
        // This is the top left box after a half turn of the 110 by 171 face: columns 2 to 21
        // become 109 - 21 = 88 to 107, and rows 2 to 35 become 170 - 35 = 135 to 168.
        EXPECT_TRUE(AnyInk(face, 88, 135, 108, 169, ink)) << card.ImageFile;
        EXPECT_FALSE(AnyInk(face, 88, 135, 108, 169, otherInk)) << card.ImageFile;

        // Number cards carry one pip per point between the indices; aces one large pip (the ace
        // of spades is ornamented, so its pip falls into several shapes).
        if (card.Rank >= 2 && card.Rank <= 10) {
            // Columns 20 to 89 keep to the middle of the face, so a seven has to give exactly
            // seven separate shapes there. Jacks, queens and kings are not counted.
            EXPECT_EQ(CountShapes(face, 20, 2, 90, 169, ink), card.Rank) << card.ImageFile;
        }
        // This leaves out both black aces, clubs as well as spades.
        if (card.Rank == 1 && red) {
            EXPECT_EQ(CountShapes(face, 20, 2, 90, 169, ink), 1) << card.ImageFile;
        }
    }
    EXPECT_EQ(distinct.size(), 52u) << "no two faces alike";
}

TEST(CarriedPictures, ButtonIsTheRedChangeButton)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(GeneratedDir + "/pictures/button.bmp");
    // The file header of 14 bytes and the info header of 40 make 54, which covers the fields read
    // next.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(BitsPerPixel(bytes), 8);
    // Offset 30 holds the compression field; 0 means uncompressed.
    EXPECT_EQ(Le32(bytes, 30), 0u);
    const DecodedBitmap button = DecodeBitmap(bytes);
    ASSERT_EQ(button.Width, 123);
    ASSERT_EQ(button.Height, 63);

    struct Probe {
        int X, Y;
        Rgb Colour;
    };
    const Rgb light{239, 79, 77}, dark{150, 0, 0}, face{255, 0, 0};
    // The bevel is two pixels wide: light on rows and columns 0 and 1, dark on rows 61 and 62 and
    // columns 121 and 122. The plain face starts at 2 and ends at column 120 and row 60.
    const Probe probes[] = {
        {60, 0, light}, {60, 1, light}, {0, 30, light},  {1, 30, light},  {0, 0, light},
        {60, 62, dark}, {60, 61, dark}, {122, 30, dark}, {121, 30, dark}, {122, 62, dark},
        {60, 2, face},  {2, 30, face},  {120, 30, face}, {60, 60, face},  {8, 8, face},
    };
    for (const Probe& probe : probes) {
        const Rgb c = At(button, probe.X, probe.Y);
        EXPECT_TRUE(c.R == probe.Colour.R && c.G == probe.Colour.G && c.B == probe.Colour.B)
            << "(" << probe.X << ", " << probe.Y << ") is " << c.R << "," << c.G << "," << c.B;
    }

    // The word in white, about 14 pixels high, centred.
    int left = 123, right = -1, top = 63, bottom = -1;
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 123; ++x) {
            const Rgb c = At(button, x, y);
            // White blended into the red face keeps R at 255, so the green and blue limits admit
            // only nearly full white. The light bevel has R at 239 and is left out.
            if (c.R == 255 && c.G > 200 && c.B > 200) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    // The bounds start inside out, so right is still -1 when no pixel matched.
    ASSERT_GE(right, 0) << "no white letters";
    EXPECT_NEAR(bottom - top + 1, 14, 2);
    // Columns run from 0 to 122, so the centre is 61, and rows 0 to 62 give 31. Dividing by 2.0
    // keeps half pixels: rows 24 to 37 are 14 high with their centre at 30.5.
    EXPECT_NEAR((left + right) / 2.0, 61, 2);
    EXPECT_NEAR((top + bottom) / 2.0, 31, 2);

    // The draw button of the table has the same look.
    EXPECT_EQ(DecodeBitmap(ReadBytes(TableDir + "/CH_BOT1.BMP")).Pixels, button.Pixels);
    EXPECT_NE(DecodeBitmap(ReadBytes(TableDir + "/NEW_BOT1.BMP")).Pixels, button.Pixels);
}

TEST(CarriedPictures, AceIsASixteenColourCardWithoutBorder)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(GeneratedDir + "/pictures/ace.bmp");
    ASSERT_GT(bytes.size(), 118u);
    // Headers and palette take 54 + 16 * 4 = 118 bytes. A row of 110 four-bit pixels is 55 bytes,
    // padded to 56, and 171 * 56 + 118 = 9694.
    EXPECT_EQ(bytes.size(), 9694u);
    EXPECT_EQ(BitsPerPixel(bytes), 4);
    EXPECT_EQ(Le32(bytes, 30), 0u);
    // The standard sixteen Windows colours, blue-green-red as stored.
    const std::uint8_t standard[16][3] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    // Each palette entry takes four bytes, of which the first three are compared; entry 15 starts
    // at 54 + 60 = 114.
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(bytes[54 + 4 * i + k], standard[i][k]) << "palette entry " << i;

    const DecodedBitmap ace = DecodeBitmap(bytes);
    ASSERT_EQ(ace.Width, 110);
    ASSERT_EQ(ace.Height, 171);
    for (int x = 0; x < 110; ++x)
        for (const int y : {0, 170}) {
            const Rgb c = At(ace, x, y);
            EXPECT_TRUE(c.R == 255 && c.G == 255 && c.B == 255) << "border at " << x << "," << y;
        }
    for (int y = 0; y < 171; ++y)
        for (const int x : {0, 109}) {
            const Rgb c = At(ace, x, y);
            EXPECT_TRUE(c.R == 255 && c.G == 255 && c.B == 255) << "border at " << x << "," << y;
        }
    EXPECT_TRUE(AnyInk(ace, 2, 2, 22, 36, BlackInk)) << "index at top left";
    EXPECT_TRUE(AnyInk(ace, 88, 135, 108, 169, BlackInk)) << "index at bottom right";
    EXPECT_TRUE(BlackInk(At(ace, 40, 95))) << "large spade in the middle";
}

TEST(CarriedPictures, IconsAtEverySizeWithClearSides)
{
    for (const int size : Build::IconSizes) {
        const std::string name = "tarvello-" + std::to_string(size) + ".png";
        const QImage icon(QString::fromStdString(GeneratedDir + "/icons/" + name));
        ASSERT_FALSE(icon.isNull()) << name;
        ASSERT_EQ(icon.size(), QSize(size, size)) << name;
        // A white upright field, clear at both sides, with the black spade in its middle.
        for (int y = 0; y < size; ++y) {
            EXPECT_EQ(qAlpha(icon.pixel(0, y)), 0) << name;
            EXPECT_EQ(qAlpha(icon.pixel(size - 1, y)), 0) << name;
            EXPECT_EQ(qAlpha(icon.pixel(size / 2, y)), 255) << name;
        }
        // The mask drops the alpha byte, so 0 means black; the middle column's opacity was checked
        // in the loop.
        EXPECT_EQ(icon.pixel(size / 2, size / 2) & 0xFFFFFF, 0u) << name;
        EXPECT_EQ(icon.pixel(size / 2, 0), qRgb(255, 255, 255)) << name;
    }
    // At this size each column is pinned: 0 to 2 and 29 to 31 are clear, and the 26 from 3 to 28
    // are opaque.
    const QImage icon(QString::fromStdString(GeneratedDir + "/icons/tarvello-32.png"));
    ASSERT_FALSE(icon.isNull());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(qAlpha(icon.pixel(x, y)), x < 3 || x > 28 ? 0 : 255) << x << "," << y;
}

TEST(CarriedPictures, ResourcesHoldTheGeneratedFiles)
{
    std::vector<std::pair<std::string, std::string>> files{
        {Pictures::ButtonPath, "/pictures/button.bmp"},
        {Pictures::AcePath, "/pictures/ace.bmp"},
    };
    for (const int size : Build::IconSizes) {
        const std::string name = "/icons/tarvello-" + std::to_string(size) + ".png";
        files.push_back({":" + name, name});
    }
    for (const auto& [resource, generated] : files) {
        QFile file(QString::fromStdString(resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << resource;
        const QByteArray data = file.readAll();
        const std::vector<std::uint8_t> expected = ReadBytes(GeneratedDir + generated);
        // QByteArray holds char, which may be signed; converting to unsigned bytes lets a value
        // such as 0x89, the first byte of a PNG, compare equal.
        EXPECT_EQ(std::vector<std::uint8_t>(data.begin(), data.end()), expected) << resource;
    }
}

// A fresh run of the generator gives the very files the build made.
TEST(CardGenerator, WritesTheSameFilesEveryRun)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string out = folder.path().toStdString();
    for (const std::string mode : {"table", "pictures"}) {
        // The offscreen platform lets Qt run without a display, and the quotes keep paths with
        // spaces in one argument. Each mode writes to a subfolder of its own name.
        const std::string command = "QT_QPA_PLATFORM=offscreen '" + std::string(TARVELLO_TEST_CARDGEN) + "' " + mode +
                                    " '" + out + "/" + mode + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The first "pictures" in a path is the folder made for the mode, the second the one the
    // generator creates inside it.
    std::vector<std::pair<std::string, std::string>> files{
        {"/table/Card.dat", TableDir + "/Card.dat"},
        {"/table/CH_BOT1.BMP", TableDir + "/CH_BOT1.BMP"},
        {"/table/NEW_BOT1.BMP", TableDir + "/NEW_BOT1.BMP"},
        {"/pictures/pictures/button.bmp", GeneratedDir + "/pictures/button.bmp"},
        {"/pictures/pictures/ace.bmp", GeneratedDir + "/pictures/ace.bmp"}};
    for (const TCard& card : ReadDeck())
        files.push_back({"/table/" + std::string(card.ImageFile), TableDir + "/" + card.ImageFile});
    for (const int size : Build::IconSizes) {
        const std::string name = "/icons/tarvello-" + std::to_string(size) + ".png";
        files.push_back({"/pictures" + name, GeneratedDir + name});
    }
    // Comparing inside EXPECT_TRUE reports just the file name on a mismatch, not the bytes. Two
    // unreadable files would compare equal as empty vectors, but ReadBytes has then already
    // recorded the failure.
    for (const auto& [fresh, built] : files)
        EXPECT_TRUE(ReadBytes(out + fresh) == ReadBytes(built)) << fresh;
}

}  // namespace
