// The bitmap decoder against Qt's own reader, pixel for pixel, in every layout; and its two
// failures, contents and read error, with their exact messages.

#include "BmpBuilder.h"
#include "BmpDecoder.h"
#include "Exception.h"
#include "Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace bmpbuilder;

namespace {

// Builds bitmap files in memory and feeds them to DecodeBitmap, and to Qt's reader where a
// reference picture is needed. Small helpers shape a BmpSpec, WriteBmp turns it into bytes, and
// two tables drive the parameterised tests: one of layouts whose pixels must equal Qt's, one
// mostly of damaged files with the error each must raise. Separate tests cover wide channels, size
// limits and run-length streams that jump or overrun, and check against fixed values instead of
// Qt. A new layout or damaged file needs only a new table row.
QImage DecodeWithQt(const std::vector<std::uint8_t>& file)
{
    // QBuffer works on this array through a pointer, so the array must outlive the reading below.
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    // A file Qt cannot read ends as a null image, which the caller has to test for. In ARGB32,
    // pixel() gives 0xAARRGGBB without premultiplied alpha, the form the decoder's pixels are
    // compared in.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

DecodedBitmap Decode(const std::vector<std::uint8_t>& file)
{
    return DecodeBitmap(file);
}

// A pixel region (image coordinates, end exclusive) that a run-length stream jumps over: Qt
// leaves it as whatever memory held, so it is not compared.
struct Skipped {
    int X0, Y0, X1, Y1;
    bool Contains(int x, int y) const { return x >= X0 && x < X1 && y >= Y0 && y < Y1; }
};

// One row of the layout table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct LayoutCase {
    const char* Name;
    BmpSpec Spec;
    int QtHeaderSize = 0;  // Qt cannot read this header: compare with the same picture in this one
    std::vector<Skipped> Unspecified = {};
};

// A negative height asks for rows stored top-down.
BmpSpec Spec(int headerSize, int bits, int width, int height)
{
    BmpSpec spec;
    spec.HeaderSize = headerSize;
    spec.Bits = bits;
    spec.Width = width;
    spec.Height = height;
    // The seed follows from the four arguments alone, so a case is the same on each run: Spec(40,
    // 8, 6, 4) gives 40000 + 296 + 42 + 4 = 40342. Changing a field afterwards leaves the seed as
    // it is.
    spec.Seed = static_cast<std::uint32_t>(headerSize * 1000 + bits * 37 + width * 7 + height);
    return spec;
}

// Works on its own copy, so a change can be written inside a table row without touching another
// case.
BmpSpec With(BmpSpec spec, const std::function<void(BmpSpec&)>& change)
{
    change(spec);
    return spec;
}

// With bitfields false the masks are set but the compression stays as it was. This makes headers
// whose colour masks should be ignored, or which carry just an alpha mask.
BmpSpec Masked(BmpSpec spec, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, bool bitfields = true)
{
    spec.Masks[0] = r;
    spec.Masks[1] = g;
    spec.Masks[2] = b;
    spec.Masks[3] = a;
    if (bitfields)
        spec.Compression = Bitfields;
    return spec;
}

// The stream goes into the file as the pixel data, so it can be malformed on purpose. Any depth
// other than 8 is marked as Rle4.
BmpSpec RunLength(int bits, int width, int height, std::vector<std::uint8_t> stream, int paletteColors = -1)
{
    BmpSpec spec = Spec(40, bits, width, height);
    spec.Compression = bits == 8 ? Rle8 : Rle4;
    spec.Pixels = std::move(stream);
    spec.PaletteColors = paletteColors;
    // The default of -1 leaves both colour counts at their unset state; zero or more is also
    // declared in the header.
    if (paletteColors >= 0)
        spec.ColorsUsed = static_cast<std::uint32_t>(paletteColors);
    return spec;
}

// Sets the number of palette entries and the count declared in the header together; if they
// differed, the palette would be read with the wrong length.
BmpSpec ShortPalette(BmpSpec spec, int colors)
{
    spec.PaletteColors = colors;
    spec.ColorsUsed = static_cast<std::uint32_t>(colors);
    return spec;
}

// Runs, ends of line, literal runs of odd and even length (with their padding) and the end mark.
const std::vector<std::uint8_t> Rle8Stream = {
    3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // 3 x 1, literal 2 3 4 + pad, end of line
    6, 5, 0, 0,                    // 6 x 5
    2, 7, 0, 4, 1, 2, 3, 4, 0, 0,  // 2 x 7, literal 1 2 3 4
    1, 9, 5, 8, 0, 1,              // 1 x 9, 5 x 8, end of picture
};
// Counts are in pixels, not bytes: the literal of 5 fills three bytes and needs a pad byte to
// reach an even length, while the literal of 3 fills two bytes and needs none. Each of the three
// lines adds up to the width of 7.
const std::vector<std::uint8_t> Rle4Stream = {
    7, 0x12, 0,    0,                                // 1 2 1 2 1 2 1
    0, 5,    0x34, 0x56, 0x70, 0,    2, 0x89, 0, 0,  // literal 3 4 5 6 7 + pad, then 8 9
    0, 3,    0xab, 0xc0, 4,    0xde, 0, 1,           // literal a b c, then d e d e, end of picture
};

// The two run-length cases with a short palette reuse the full streams, so some indices lie past
// the palette: 7, 8 and 9 with 6 colours, and a to e with 10. Their result is still compared with
// Qt's.
const std::vector<LayoutCase>& LayoutCases()
{
    // Built at the first call and kept, so the returned reference stays valid. In Rle8Delta the
    // run covers x 0 and 1 of the bottom row 3, the jump leads to x 4 of row 2, and the second run
    // fills x 4 and 5. The three regions listed there are the rest of the 6 x 4 picture; a changed
    // stream needs its regions worked out again.
    static const std::vector<LayoutCase> cases = {
        {"Core1", Spec(12, 1, 13, 7)},
        {"Core4", Spec(12, 4, 9, 5)},
        {"Core8", Spec(12, 8, 11, 4)},
        {"Core24", Spec(12, 24, 5, 3)},
        {"Core8TopDown", Spec(12, 8, 6, -3)},
        {"Info1", Spec(40, 1, 33, 5)},
        {"Info1OneColour", ShortPalette(Spec(40, 1, 19, 4), 1)},
        {"Info4OddWidth", Spec(40, 4, 17, 4)},
        {"Info4CardSize", Spec(40, 4, 110, 171)},
        {"Info4FiveColours", ShortPalette(Spec(40, 4, 12, 6), 5)},
        {"Info8ButtonSize", Spec(40, 8, 123, 63)},
        {"Info8TwentyColours", ShortPalette(Spec(40, 8, 15, 6), 20)},
        {"Info8TopDown", Spec(40, 8, 10, -7)},
        {"Info16", Spec(40, 16, 7, 5)},
        {"Info16Bitfields565", Masked(Spec(40, 16, 9, 4), 0xf800, 0x07e0, 0x001f, 0)},
        {"Info16Bitfields444", Masked(Spec(40, 16, 6, 3), 0x0f00, 0x00f0, 0x000f, 0)},
        {"Info24OddWidth", Spec(40, 24, 5, 4)},
        {"Info24TopDown", Spec(40, 24, 6, -5)},
        {"Info32AlphaByteIgnored", Spec(40, 32, 6, 4)},
        {"Info32Bitfields", Masked(Spec(40, 32, 5, 3), 0x00ff0000, 0x0000ff00, 0x000000ff, 0)},
        {"Info32BitfieldsOneBit", Masked(Spec(40, 32, 8, 2), 0x4, 0x2, 0x1, 0)},
        {"Info8PixelOffset", With(Spec(40, 8, 7, 3), [](BmpSpec& s) { s.Gap = 10; })},
        {"Info24PixelOffset", With(Spec(40, 24, 3, 3), [](BmpSpec& s) { s.Gap = 3; })},
        {"Info32BitfieldsPixelOffset",
         With(Masked(Spec(40, 32, 3, 2), 0xff0000, 0xff00, 0xff, 0), [](BmpSpec& s) { s.Gap = 8; })},
        {"Os2Info8", Spec(64, 8, 9, 4)},
        {"V2Bitfields16", Masked(Spec(52, 16, 7, 3), 0xf800, 0x07e0, 0x001f, 0), 108},
        {"V2Info8", Spec(52, 8, 9, 3), 108},
        {"V3Bitfields32Alpha", Masked(Spec(56, 32, 5, 4), 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000), 108},
        {"V3Rgb32Alpha", Masked(Spec(56, 32, 5, 4), 0, 0, 0, 0xff000000, false), 108},
        {"V4Info4", Spec(108, 4, 11, 3)},
        {"V4Info8", Spec(108, 8, 9, 4)},
        {"V4Rgb24", Spec(108, 24, 7, 3)},
        {"V4Rgb32AlphaMask", Masked(Spec(108, 32, 6, 5), 0, 0, 0, 0xff000000, false)},
        {"V4Rgb32NoAlphaMask", Spec(108, 32, 6, 5)},
        {"V4Rgb32OtherAlphaMask", Masked(Spec(108, 32, 4, 4), 0, 0, 0, 0x000000ff, false)},
        {"V4Bitfields32Alpha", Masked(Spec(108, 32, 6, 3), 0x0000ff00, 0x00ff0000, 0xff000000, 0x000000ff)},
        {"V4Bitfields16Alpha4444", Masked(Spec(108, 16, 5, 5), 0x0f00, 0x00f0, 0x000f, 0xf000)},
        {"V4Rgb16IgnoresHeaderMasks", Masked(Spec(108, 16, 5, 3), 0xf800, 0x07e0, 0x001f, 0xffff0000, false)},
        {"V4Bitfields16NoAlpha", Masked(Spec(108, 16, 5, 2), 0x7c00, 0x03e0, 0x001f, 0)},
        {"V5Info4TopDown", Spec(124, 4, 7, -6)},
        {"V5Rgb24", Spec(124, 24, 4, 4)},
        {"V5Rgb32AlphaMask", Masked(Spec(124, 32, 3, 7), 0, 0, 0, 0xff000000, false)},
        {"V5Bitfields565", Masked(Spec(124, 16, 6, 3), 0xf800, 0x07e0, 0x001f, 0)},
        {"Rle8", RunLength(8, 6, 4, Rle8Stream)},
        {"Rle8TopDown", RunLength(8, 6, -4, Rle8Stream)},
        {"Rle8ShortPalette", RunLength(8, 6, 4, Rle8Stream, 6)},
        {"Rle4", RunLength(4, 7, 3, Rle4Stream)},
        {"Rle4ShortPalette", RunLength(4, 7, 3, Rle4Stream, 10)},
        // 2 x 1, jump 2 right and 1 up, 2 x 3, end of picture: the rest is jumped over.
        {"Rle8Delta",
         RunLength(8, 6, 4, {2, 1, 0, 2, 2, 1, 2, 3, 0, 1}),
         0,
         {{2, 3, 6, 4}, {0, 2, 4, 3}, {0, 0, 6, 2}}},
        {"Rle4Delta",
         RunLength(4, 5, 3, {2, 0x11, 0, 2, 1, 1, 2, 0x22, 0, 1}),
         0,
         {{2, 2, 5, 3}, {0, 1, 3, 2}, {0, 0, 5, 1}}},
        // Ends of line finish the picture without an end mark.
        {"Rle8NoEndMark", RunLength(8, 2, 2, {2, 3, 0, 0, 2, 4, 0, 0})},
    };
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BitmapLayout : public testing::TestWithParam<LayoutCase> { };

// Writes the case's file, lets both readers decode it, and compares sizes before pixels so that
// the indexing below stays in range.
TEST_P(BitmapLayout, DecodesAsQtDoes)
{
    const LayoutCase& c = GetParam();
    const std::vector<std::uint8_t> file = WriteBmp(c.Spec);
    BmpSpec qtSpec = c.Spec;
    // Only the header size changes. The seed was fixed when the spec was made, so both files are
    // generated from the same one.
    if (c.QtHeaderSize != 0)
        qtSpec.HeaderSize = c.QtHeaderSize;
    const QImage expected = DecodeWithQt(WriteBmp(qtSpec));
    // Stops here if Qt gave no picture, as there would be nothing to compare with.
    ASSERT_FALSE(expected.isNull());

    const DecodedBitmap ours = Decode(file);
    ASSERT_EQ(ours.Width, expected.width());
    ASSERT_EQ(ours.Height, expected.height());
    ASSERT_EQ(ours.Pixels.size(), static_cast<std::size_t>(ours.Width) * ours.Height);
    // The decoder's result also passes through BitmapToImage, so the loop checks two things: that
    // the conversion keeps each pixel, and that the pixel equals Qt's.
    const QImage image = BitmapToImage(ours);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    int mismatches = 0;
    for (int y = 0; y < ours.Height; ++y) {
        for (int x = 0; x < ours.Width; ++x) {
            bool skipped = false;
            for (const Skipped& s : c.Unspecified)
                skipped = skipped || s.Contains(x, y);
            if (skipped)
                continue;
            // Pixels are stored row by row from the top, whatever the row order in the file: x 5,
            // y 3 at width 6 is index 23.
            const std::uint32_t pixel = ours.Pixels[static_cast<std::size_t>(y) * ours.Width + x];
            EXPECT_EQ(image.pixel(x, y), pixel);
            // The counter rises only on a difference, and the first five are reported. A wholly
            // wrong 110 x 171 card would otherwise print 18810 messages.
            if (pixel != expected.pixel(x, y) && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): ours " << std::hex << pixel << ", Qt's "
                              << expected.pixel(x, y);
        }
    }
}

// Names each test after its row, for example EveryLayout/BitmapLayout.DecodesAsQtDoes/Core1, so a
// single layout can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(EveryLayout, BitmapLayout, testing::ValuesIn(LayoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.Name); });

// Qt 6.4's reader turns channels of more than eight bits black; ours keeps their top eight bits,
// as later Qt versions do.
TEST(BitmapChannels, WiderThanEightBitsKeepTheirTopBits)
{
    // Red takes bits 20 to 29, green 10 to 19 and blue 0 to 9. There is no alpha mask, so the
    // expected pixels are opaque.
    BmpSpec spec = Masked(Spec(40, 32, 2, 1), 0x3ff00000, 0x000ffc00, 0x000003ff, 0);
    spec.Pixels = {0xff, 0x03, 0x00, 0x20, 0x00, 0xfc, 0x0f, 0x00};  // 10-bit (512, 0, 1023), (0, 1023, 0)
    const DecodedBitmap bitmap = Decode(WriteBmp(spec));
    // Dropping the low two of ten bits turns 512 into 128, or 0x80, and 1023 into 255.
    EXPECT_EQ(bitmap.Pixels[0], 0xff8000ffu);
    EXPECT_EQ(bitmap.Pixels[1], 0xff00ff00u);
}

// Sizes at and past the limits, each in a file of a few bytes of run-length data that ends the
// picture at once: the largest picture decodes, anything bigger is refused before its pixels are
// allocated (once, a 60-byte file declaring 16384 x 4096 pixels froze a deal for many seconds).
TEST(BitmapLimits, LargestPictureDecodesAndBiggerOnesAreRefused)
{
    constexpr int Side = BitmapLimits::MaxSide;
    // The division rounds down, so Side x Rows stays within MaxPixels and one more row goes over
    // it.
    constexpr int Rows = static_cast<int>(BitmapLimits::MaxPixels / Side);  // the most rows at full width
    // Side and area are tested apart: Side + 1 by 1 has a small area but is too wide, while 2049 x
    // 2048 is refused for its area of 4196352 pixels, just above the 4194304 of 2048 x 2048, which
    // must decode.
    const struct {
        int Width, Height;
        bool Decodes;
    } cases[] = {
        {Side, Rows, true},   {Rows, -Side, true},     {2048, 2048, true},      {Side + 1, 1, false},
        {1, Side + 1, false}, {1, -(Side + 1), false}, {Side, Rows + 1, false}, {2049, 2048, false},
        {16384, 4096, false}, {16384, 16384, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        // The stream is just the end mark and is valid at any size, so a refusal can only come
        // from the declared width and height.
        const std::vector<std::uint8_t> file = WriteBmp(RunLength(8, c.Width, c.Height, {0, 1}));
        if (c.Decodes) {
            const DecodedBitmap bitmap = Decode(file);
            // The full picture is allocated though the stream draws nothing, and a top-down height
            // counts without its sign.
            EXPECT_EQ(bitmap.Pixels.size(), static_cast<std::size_t>(c.Width) * std::abs(c.Height));
        } else {
            EXPECT_THROW(Decode(file), EInvalidGraphic);
        }
    }
}

// The run-length pictures above also show where the jumped-over pixels go: palette colour 0.
TEST(BitmapRunLength, JumpedOverPixelsTakePaletteColourZero)
{
    // The stream draws two pixels in the bottom row and two in the row above; the other 20 of the
    // 24 are jumped over.
    const BmpSpec spec = RunLength(8, 6, 4, {2, 1, 0, 2, 2, 1, 2, 3, 0, 1});
    const std::vector<std::uint8_t> file = WriteBmp(spec);
    const DecodedBitmap bitmap = Decode(file);
    // The palette follows the 14-byte file header and the 40-byte info header. An entry is stored
    // as blue, green, red and a spare byte, which is why red is read at offset 2.
    const std::size_t paletteAt = 14 + 40;
    const std::uint32_t colourZero =
        0xff000000u | file[paletteAt + 2] << 16 | file[paletteAt + 1] << 8 | file[paletteAt];
    EXPECT_EQ(bitmap.Pixels[0], colourZero);          // top left: never reached
    EXPECT_EQ(bitmap.Pixels[3 * 6 + 5], colourZero);  // bottom row, after the run
    // Holds only while the generated palette has different colours at 0 and 1.
    EXPECT_NE(bitmap.Pixels[3 * 6 + 0], colourZero);  // bottom row, the run itself
}

// Streams that break the rules stay inside the picture: runs past the right edge are cut, a jump
// past the top ends it. The sanitizer build checks that nothing is written outside.
TEST(BitmapRunLength, RunsPastTheEdgesStayInside)
{
    // In a picture of 3 x 2 these are runs of 255 pixels, a literal of 255, a jump of 250 each
    // way, and a jump to the right edge with a run starting there.
    const std::vector<std::vector<std::uint8_t>> streams = {
        {255, 1, 255, 2, 0, 0, 255, 3, 0, 1},
        {0, 255, 255, 255, 0, 200, 1, 2, 3},
        {0, 2, 250, 250, 5, 5, 0, 1},
        {0, 2, 3, 0, 9, 9, 0, 2, 0, 200, 4, 4, 0, 1},
    };
    for (const auto& stream : streams) {
        std::vector<std::uint8_t> padded = stream;
        // A literal of 255 takes 256 bytes with its pad at 8 bits and 128 at 4 bits, so 300 are
        // enough. A shorter stream would end in the read error instead of testing the edges.
        // Leftover zero pairs read as ends of line.
        padded.resize(padded.size() + 300, 0);  // room for the literal runs
        padded.push_back(0);
        padded.push_back(1);
        // The same bytes split differently at each depth, because a literal's length in bytes
        // depends on it.
        for (int bits : {4, 8}) {
            const DecodedBitmap bitmap = Decode(WriteBmp(RunLength(bits, 3, 2, padded)));
            EXPECT_EQ(bitmap.Pixels.size(), 6u);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Failures. No signature or a header the decoder cannot use: the contents error. Bytes ending
// before the file header, the info header, the masks, the palette or the pixels: the read error.

const std::string InvalidBitmap = "ビットマップイメージが不正です";
// Compared as a whole, so a change in the wording fails the Read cases.
const std::string ReadError = "ストリームからの読み込みエラー";

// Contents stands for EInvalidGraphic, Read for EReadError, and None for a file that must decode
// without an exception.
enum class Failure { Contents, Read, None };

struct FailureCase {
    const char* Name;
    // A function rather than the bytes, so a file is built only when its own test runs.
    std::function<std::vector<std::uint8_t>()> Make;
    Failure Expected;
};

// The base for most failure cases, which change one thing in it so that nothing else can cause the
// error. Its six-byte rows are padded to eight, and the cases that cut the end rely on this.
std::vector<std::uint8_t> Valid8()
{
    return WriteBmp(Spec(40, 8, 6, 4));
}  // 14 + 40 + 1024 + 24 bytes

// The offset counts from the start of the file, and the value is written over a copy.
std::vector<std::uint8_t> Poked(std::vector<std::uint8_t> file, std::size_t at, std::uint32_t value, int size = 4)
{
    // Planes at 26 and depth at 28 are neighbouring 16-bit fields; a four-byte write at 26 would
    // overwrite the depth as well.
    if (size == 2)
        Poke16(file, at, value);
    else
        Poke32(file, at, value);
    return file;
}

// Meant for lengths up to the file's own; a larger one would append zero bytes.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> file, std::size_t length)
{
    file.resize(length);
    return file;
}

const std::vector<FailureCase>& FailureCases()
{
    // The offsets are those of a file with a 40-byte info header: 10 pixel offset, 14 header size,
    // 18 width, 22 height, 30 compression, 46 colours used. The height 0x80000000 has a row of its
    // own because -2147483648 has no positive counterpart in 32 bits.
    static const std::vector<FailureCase> cases = {
        {"Empty", [] { return std::vector<std::uint8_t>{}; }, Failure::Read},
        {"OneByte", [] { return std::vector<std::uint8_t>{'B'}; }, Failure::Read},
        {"TextFile",
         [] {
             // Five bytes are fewer than the file header needs, yet the contents error is
             // expected: a wrong signature has to be noticed before the missing bytes. The single
             // B above could still begin a bitmap, so it counts as a read error.
             return std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'};
         },
         Failure::Contents},
        {"PngSignature", [] { return Poked(Valid8(), 0, 0x474e5089); }, Failure::Contents},
        {"FileHeaderCut", [] { return Cut(Valid8(), 10); }, Failure::Read},
        {"InfoHeaderSizeCut", [] { return Cut(Valid8(), 16); }, Failure::Read},
        {"InfoHeaderCut", [] { return Cut(Valid8(), 30); }, Failure::Read},
        {"V5HeaderCut", [] { return Cut(WriteBmp(Spec(124, 24, 2, 2)), 14 + 100); }, Failure::Read},
        {"CoreHeaderCut", [] { return Cut(WriteBmp(Spec(12, 24, 2, 2)), 20); }, Failure::Read},
        {"UnknownHeaderSize", [] { return Poked(Valid8(), 14, 20); }, Failure::Contents},
        {"Depth7", [] { return Poked(Valid8(), 28, 7, 2); }, Failure::Contents},
        {"Depth0", [] { return Poked(Valid8(), 28, 0, 2); }, Failure::Contents},
        {"TwoPlanes", [] { return Poked(Valid8(), 26, 2, 2); }, Failure::Contents},
        {"UnknownCompression", [] { return Poked(Valid8(), 30, 4); }, Failure::Contents},
        {"Rle4On8Bits", [] { return Poked(Valid8(), 30, Rle4); }, Failure::Contents},
        {"BitfieldsOn8Bits", [] { return Poked(Valid8(), 30, Bitfields); }, Failure::Contents},
        {"Rle8On24Bits", [] { return Poked(WriteBmp(Spec(40, 24, 2, 2)), 30, Rle8); }, Failure::Contents},
        {"WidthZero", [] { return Poked(Valid8(), 18, 0); }, Failure::Contents},
        {"WidthNegative", [] { return Poked(Valid8(), 18, static_cast<std::uint32_t>(-6)); }, Failure::Contents},
        {"HeightZero", [] { return Poked(Valid8(), 22, 0); }, Failure::Contents},
        {"HeightMostNegative", [] { return Poked(Valid8(), 22, 0x80000000u); }, Failure::Contents},
        {"WidthPastLimit", [] { return Poked(Valid8(), 18, BitmapLimits::MaxSide + 1); }, Failure::Contents},
        {"TopDownPastLimit",
         [] { return Poked(Valid8(), 22, static_cast<std::uint32_t>(-(BitmapLimits::MaxSide + 1))); },
         Failure::Contents},
        {"AreaPastLimit", [] { return Poked(Poked(Valid8(), 18, 16384), 22, 16384); }, Failure::Contents},
        {"PaletteOf257", [] { return Poked(Valid8(), 46, 257); }, Failure::Contents},
        {"PaletteCut", [] { return Cut(Valid8(), 14 + 40 + 500); }, Failure::Read},
        {"MasksCut", [] { return Cut(WriteBmp(Masked(Spec(40, 32, 2, 2), 0xff0000, 0xff00, 0xff, 0)), 14 + 40 + 8); },
         Failure::Read},
        {"PixelsCutByOneByte",
         [] {
             // The last two bytes are padding, so cutting three removes one pixel byte.
             auto f = Valid8();
             return Cut(f, f.size() - 3);
         },
         Failure::Read},
        {"PixelsMissing", [] { return Cut(Valid8(), 14 + 40 + 1024); }, Failure::Read},
        {"PixelOffsetPastEnd", [] { return Poked(Valid8(), 10, 5000); }, Failure::Read},
        {"Rle8WithoutEnd",
         [] {
             // Two of the four rows are drawn before the data stops. Rle8NoEndMark in the layout
             // table also lacks the mark but decodes, as its ends of line cover all its rows.
             return WriteBmp(RunLength(8, 4, 4, {4, 1, 0, 0, 4, 2}));
         },
         Failure::Read},
        {"Rle8LiteralCut",
         [] {
             // The literal announces four pixels and only two bytes follow.
             return WriteBmp(RunLength(8, 4, 4, {0, 4, 1, 2}));
         },
         Failure::Read},
        {"Rle4JumpCut",
         [] {
             // A jump needs two bytes, right and up, and only the first is there.
             return WriteBmp(RunLength(4, 4, 4, {0, 2, 1}));
         },
         Failure::Read},
        // The last row needs its pixels but not its padding.
        {"LastRowPaddingMissing",
         [] {
             auto f = Valid8();
             return Cut(f, f.size() - 2);
         },
         Failure::None},
        {"PixelOffsetIntoHeader", [] { return Poked(Valid8(), 10, 20); }, Failure::None},
    };
    return cases;
}

// Serves the same purpose as the PrintTo for LayoutCase; without it the std::function would be
// dumped as bytes too.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BitmapFailure : public testing::TestWithParam<FailureCase> { };

// Uses try and catch where the message matters, because EXPECT_THROW checks only the type.
TEST_P(BitmapFailure, GivesItsErrorAndMessage)
{
    const FailureCase& c = GetParam();
    // Made outside the try blocks, so an exception while building the file cannot pass for the
    // decoder's error.
    const std::vector<std::uint8_t> file = c.Make();
    switch (c.Expected) {
    case Failure::Contents:
        try {
            Decode(file);
            // Reached only if nothing was thrown. An exception of another type passes the handler
            // below and GoogleTest reports it as a failure.
            FAIL() << "decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(e.Message(), InvalidBitmap);
        }
        break;
    case Failure::Read:
        try {
            Decode(file);
            FAIL() << "decoded";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), ReadError);
        }
        break;
    case Failure::None:
        // Checks only that decoding succeeds; the pixels of these files are not compared.
        EXPECT_NO_THROW(Decode(file));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapFailure, testing::ValuesIn(FailureCases()),
                         [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

}  // namespace
