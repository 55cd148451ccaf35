#pragma once
// A small writer of uncompressed Windows bitmaps (BITMAPINFOHEADER, bottom-up rows), so the card
// table and the pictures the program carries are made entirely by our own code.

#include <cstdint>
#include <span>
#include <vector>

struct BmpColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const BmpColor&, const BmpColor&) = default;
};

// The sixteen colours every Windows display knows, in the order of the system palette.
std::span<const BmpColor, 16> StandardPalette16();

// Encodes a palette picture of 1, 4 or 8 bits per pixel. indices holds one palette index per pixel,
// row by row from the top. Throws std::invalid_argument on a size of 0, a depth other than 1, 4 or 8,
// a palette empty or larger than the depth allows, an index outside the palette, or a pixel count
// that does not match.
std::vector<std::uint8_t> EncodeIndexedBitmap(int width, int height, int bitsPerPixel,
                                              std::span<const BmpColor> palette, std::span<const std::uint8_t> indices);

// Encodes a 24-bit picture; pixels holds one colour per pixel, row by row from the top.
std::vector<std::uint8_t> EncodeRgbBitmap(int width, int height, std::span<const BmpColor> pixels);
