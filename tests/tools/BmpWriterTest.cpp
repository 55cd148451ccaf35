// Our bitmap writer: what it writes must read back exactly through our decoder, and the file's own
// bookkeeping (sizes, offsets, zero padding) must be right, since other readers trust it.

#include "BmpDecoder.h"
#include "BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

// Reads four bytes, lowest first. The top byte is widened to unsigned before its shift, since a
// value of 128 or more moved up 24 bits doesn't fit a signed int.
std::uint32_t Le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}

std::uint16_t Le16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The depth also picks the encoder: 24 goes through EncodeRgbBitmap, the rest through
// EncodeIndexedBitmap with a full palette.
struct Shape {
    int Width;
    int Height;
    int BitsPerPixel;  // 24 for the colour form
};

// Odd widths put padding at the end of every row and, below 8 bits, half-used bytes.
const Shape Shapes[] = {
    {1, 1, 1}, {9, 3, 1}, {33, 2, 1},  {1, 2, 4},  {3, 4, 4},  {110, 5, 4},
    {1, 1, 8}, {5, 3, 8}, {123, 4, 8}, {1, 1, 24}, {3, 2, 24}, {7, 3, 24},
};

// Green falls by one with each entry, so no two of the up to 256 colours are equal and a wrong
// index always shows as a wrong colour. Red and blue may wrap at 256.
std::vector<BmpColor> TestPalette(int bitsPerPixel)
{
    std::vector<BmpColor> palette;
    const int count = 1 << bitsPerPixel;
    for (int i = 0; i < count; ++i)
        palette.push_back({static_cast<std::uint8_t>(i * 37 + 1), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 11 + 7)});
    return palette;
}

// Expected comes from the encoder's input, never from the file, so it can be held against what the
// decoder returns. PaletteSize stays 0 for 24 bits, which drops the palette from the offset sums.
struct Written {
    std::vector<std::uint8_t> Bytes;
    std::vector<BmpColor> Expected;  // the colour of every pixel, top row first
    std::size_t PaletteSize = 0;
};

// A picture whose every pixel differs from its neighbours, so a shifted row or nibble shows.
Written WriteTestPicture(const Shape& shape)
{
    Written written;
    const std::size_t count = static_cast<std::size_t>(shape.Width) * static_cast<std::size_t>(shape.Height);
    if (shape.BitsPerPixel == 24) {
        // Red steps by 13 modulo 256, which repeats only after 256 pixels, so all pixels of these
        // small pictures differ.
        for (std::size_t i = 0; i < count; ++i)
            written.Expected.push_back({static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i * 7 + 100),
                                        static_cast<std::uint8_t>(255 - i)});
        written.Bytes = EncodeRgbBitmap(shape.Width, shape.Height, written.Expected);
        return written;
    }
    const std::vector<BmpColor> palette = TestPalette(shape.BitsPerPixel);
    std::vector<std::uint8_t> indices;
    for (std::size_t i = 0; i < count; ++i) {
        // The remainder keeps the index inside the palette: with 16 colours, pixel 4 gives 20 + 1
        // = 21 and so index 5.
        indices.push_back(static_cast<std::uint8_t>((i * 5 + i / 3) % palette.size()));
        written.Expected.push_back(palette[indices.back()]);
    }
    written.PaletteSize = palette.size();
    written.Bytes = EncodeIndexedBitmap(shape.Width, shape.Height, shape.BitsPerPixel, palette, indices);
    return written;
}

class BmpWriterShapes : public testing::TestWithParam<Shape> { };

TEST_P(BmpWriterShapes, ReadsBackPixelForPixel)
{
    const Shape shape = GetParam();
    const Written written = WriteTestPicture(shape);
    const DecodedBitmap decoded = DecodeBitmap(written.Bytes);
    ASSERT_EQ(decoded.Width, shape.Width);
    ASSERT_EQ(decoded.Height, shape.Height);
    // Stops here on a wrong count, as the loop below reads one decoded pixel for each expected
    // one.
    ASSERT_EQ(decoded.Pixels.size(), written.Expected.size());
    for (std::size_t i = 0; i < written.Expected.size(); ++i) {
        const BmpColor& colour = written.Expected[i];
        // The decoder returns opaque pixels with alpha on top, then red, green and blue. Pixel 1
        // of a wide enough 24-bit picture is red 13, green 107, blue 254, hence 0xFF0D6BFE.
        const std::uint32_t expected =
            0xFF000000u | (std::uint32_t{colour.Red} << 16) | (std::uint32_t{colour.Green} << 8) | colour.Blue;
        ASSERT_EQ(decoded.Pixels[i], expected) << "pixel " << i;
    }
}

TEST_P(BmpWriterShapes, HeadersAccountForEveryByteAndPaddingIsZero)
{
    const Shape shape = GetParam();
    const Written written = WriteTestPicture(shape);
    const std::vector<std::uint8_t>& bytes = written.Bytes;
    // Rows are rounded up to whole groups of 32 bits: 33 pixels of 1 bit take 8 bytes, 3 pixels of
    // 24 bits take 12.
    const std::size_t stride = (static_cast<std::size_t>(shape.Width) * shape.BitsPerPixel + 31) / 32 * 4;
    // The file header takes 14 bytes, the info header 40 and each palette entry 4, so a 24-bit
    // picture starts at byte 54.
    const std::size_t offset = 14 + 40 + 4 * written.PaletteSize;

    // Positions count from the start of the file, so a field of the info header lies 14 bytes
    // further on than its place in that header: planes, at 12 there, is read at 26.
    EXPECT_EQ(Le32(bytes, 2), bytes.size());  // file size
    EXPECT_EQ(Le32(bytes, 6), 0u);            // reserved
    EXPECT_EQ(Le32(bytes, 10), offset);       // pixel data offset
    EXPECT_EQ(Le16(bytes, 26), 1);            // planes
    EXPECT_EQ(Le16(bytes, 28), shape.BitsPerPixel);
    EXPECT_EQ(Le32(bytes, 30), 0u);                                               // uncompressed
    EXPECT_EQ(Le32(bytes, 34), stride * static_cast<std::size_t>(shape.Height));  // image size
    EXPECT_EQ(Le32(bytes, 46), written.PaletteSize);                              // colours used
    // This one must stop the test, because the loops below index the bytes by the computed sizes.
    ASSERT_EQ(bytes.size(), offset + stride * static_cast<std::size_t>(shape.Height));

    for (std::size_t i = 0; i < written.PaletteSize; ++i)
        EXPECT_EQ(bytes[14 + 40 + 4 * i + 3], 0) << "palette entry " << i;
    // Bits past the last pixel of each row, up to the four-byte boundary, are zero, so the same
    // picture always makes the same file.
    const std::size_t usedBits = static_cast<std::size_t>(shape.Width) * shape.BitsPerPixel;
    for (int row = 0; row < shape.Height; ++row) {
        const std::size_t start = offset + static_cast<std::size_t>(row) * stride;
        // Bit 0 is the highest bit of a row's first byte. A row of nine 1-bit pixels uses bits 0
        // to 8, so the check starts at the second bit of the second byte and runs to bit 31.
        for (std::size_t bit = usedBits; bit < stride * 8; ++bit) {
            const std::uint8_t byte = bytes[start + bit / 8];
            ASSERT_EQ((byte >> (7 - bit % 8)) & 1, 0) << "row " << row << " bit " << bit;
        }
    }
}

// Runs both tests above once for each of the twelve shapes.
INSTANTIATE_TEST_SUITE_P(Shapes, BmpWriterShapes, testing::ValuesIn(Shapes));

TEST(BmpWriter, RefusesWhatNoBitmapCanHold)
{
    const std::vector<BmpColor> two{{0, 0, 0}, {255, 255, 255}};
    const std::vector<BmpColor> seventeen(17);
    const std::vector<std::uint8_t> four(4, 0);
    struct Case {
        const char* What;
        int Width, Height, Bits;
        const std::vector<BmpColor>* Palette;
        std::vector<std::uint8_t> Indices;
    };
    // The case without a width passes no indices, matching 0 * 4 pixels, so the count can't be
    // what is refused. Seventeen colours are one more than 4 bits can address, and index 2 is the
    // first beyond a palette of two.
    const Case cases[] = {
        {"no width", 0, 4, 8, &two, {}},
        {"negative height", 2, -2, 8, &two, four},
        {"unknown depth", 2, 2, 2, &two, four},
        {"palette depth 16", 2, 2, 16, &two, four},
        {"empty palette", 2, 2, 8, nullptr, four},
        {"palette too large for 4 bits", 2, 2, 4, &seventeen, four},
        {"index outside the palette", 2, 2, 8, &two, {0, 1, 2, 0}},
        {"too few pixels", 2, 2, 8, &two, {0, 1, 0}},
        {"too many pixels", 2, 2, 8, &two, {0, 1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A null Palette in the table stands for a palette without entries.
        const std::vector<BmpColor> empty;
        EXPECT_THROW(EncodeIndexedBitmap(c.Width, c.Height, c.Bits, c.Palette ? *c.Palette : empty, c.Indices),
                     std::invalid_argument)
            << c.What;
    }
    // Two colours can't fill 2 * 2 pixels. The next call has a matching count of none, so there
    // the zero width itself must be refused.
    EXPECT_THROW(EncodeRgbBitmap(2, 2, two), std::invalid_argument);
    EXPECT_THROW(EncodeRgbBitmap(0, 1, {}), std::invalid_argument);
}

}  // namespace
