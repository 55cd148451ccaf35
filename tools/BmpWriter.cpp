/*
 * Builds complete uncompressed Windows bitmap files in memory, as byte vectors. Both encoders
 * check the size and pixel count first, then have the headers written and append the rows, with
 * the palette in between for indexed pictures. The headers already state the final file size and
 * where the pixels start, so what an encoder appends must match those figures exactly. Bad input
 * throws before any output is built.
 */
#include "BmpWriter.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::int32_t PixelsPerMetre = 3780;  // 96 dots per inch
// Keeps the 32-bit size fields from overflowing: at 24 bits, the largest square has rows of 98304
// bytes and 3221127168 bytes in all, still below 4294967296.
constexpr int MaxSide = 32767;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low byte first, whatever the byte order of the machine: 118 becomes 118, 0, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// Must run before the sides are cast to unsigned types, where a negative value would turn into a
// huge one.
void CheckSize(int width, int height)
{
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        throw std::invalid_argument("bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is out of range");
}

// Rows are padded to a multiple of four bytes.
std::uint32_t RowStride(int width, int bitsPerPixel)
{
    // Rounds the row's bits up to whole 32-bit words. A 24-bit row 110 pixels wide has 2640 bits,
    // giving 83 words or 332 bytes: 330 of colour and 2 of padding.
    return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) / 32) * 4;
}

// Writes just the first 54 bytes, but reserves room for the whole file. The caller adds
// paletteSize entries of four bytes, then the rows.
std::vector<std::uint8_t> Headers(int width, int height, int bitsPerPixel, std::uint32_t paletteSize)
{
    const std::uint32_t imageSize = RowStride(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
    // With 16 colours the pixels start at 14 + 40 + 64 = 118; without a palette, at 54.
    const std::uint32_t offset = FileHeaderSize + InfoHeaderSize + 4 * paletteSize;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, offset);
    Put32(out, InfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    Put32(out, 0);  // uncompressed
    Put32(out, imageSize);
    Put32(out, PixelsPerMetre);
    Put32(out, PixelsPerMetre);
    Put32(out, paletteSize);
    Put32(out, 0);
    return out;
}

}  // namespace

std::span<const BmpColor, 16> StandardPalette16()
{
    // Static storage keeps the returned span valid after the function ends.
    static constexpr std::array<BmpColor, 16> palette{{
        {0, 0, 0},
        {128, 0, 0},
        {0, 128, 0},
        {128, 128, 0},
        {0, 0, 128},
        {128, 0, 128},
        {0, 128, 128},
        {192, 192, 192},
        {128, 128, 128},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {0, 0, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    return palette;
}

std::vector<std::uint8_t> EncodeIndexedBitmap(int width, int height, int bitsPerPixel,
                                              std::span<const BmpColor> palette, std::span<const std::uint8_t> indices)
{
    CheckSize(width, height);
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("palette bitmaps have 1, 4 or 8 bits per pixel, not " +
                                    std::to_string(bitsPerPixel));
    // A shorter palette is allowed, since its real length goes into the header.
    if (palette.empty() || palette.size() > (std::size_t{1} << bitsPerPixel))
        throw std::invalid_argument("a palette of " + std::to_string(palette.size()) + " colours does not fit " +
                                    std::to_string(bitsPerPixel) + " bits per pixel");
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The row pointers below rely on this exact match to stay inside indices.
    if (indices.size() != pixelCount)
        throw std::invalid_argument("pixel count does not match the bitmap size");
    for (const std::uint8_t index : indices) {
        if (index >= palette.size())
            throw std::invalid_argument("palette index " + std::to_string(index) + " is outside the palette");
    }

    std::vector<std::uint8_t> out = Headers(width, height, bitsPerPixel, static_cast<std::uint32_t>(palette.size()));
    for (const BmpColor& colour : palette) {
        out.push_back(colour.Blue);
        out.push_back(colour.Green);
        out.push_back(colour.Red);
        out.push_back(0);
    }
    const std::uint32_t stride = RowStride(width, bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    for (int y = height - 1; y >= 0; --y) {
        // Zeroed because pixels are merged in with OR and the padding is left untouched.
        std::vector<std::uint8_t> row(stride, 0);
        const std::uint8_t* source = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel takes the most significant bits of its byte.
            const int shift = (perByte - 1 - x % perByte) * bitsPerPixel;
            // At 4 bits, indices 10 and 3 get shifts 4 and 0 and share the byte 0xA3. The palette
            // checks keep each index within its own bits.
            row[static_cast<std::size_t>(x / perByte)] |= static_cast<std::uint8_t>(source[x] << shift);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeRgbBitmap(int width, int height, std::span<const BmpColor> pixels)
{
    CheckSize(width, height);
    const std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels.size() != pixelCount)
        throw std::invalid_argument("pixel count does not match the bitmap size");

    std::vector<std::uint8_t> out = Headers(width, height, 24, 0);
    const std::uint32_t stride = RowStride(width, 24);
    // The last source row goes out first, matching the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        const BmpColor* source = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            // The file stores blue first, unlike BmpColor.
            row[static_cast<std::size_t>(3 * x)] = source[x].Blue;
            row[static_cast<std::size_t>(3 * x + 1)] = source[x].Green;
            row[static_cast<std::size_t>(3 * x + 2)] = source[x].Red;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}
