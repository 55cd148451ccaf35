#pragma once
// Our own reader for Windows bitmap files. It has no Qt so that the fuzz build and the rules
// tests can use it alone, and it tells a file that is no bitmap (EInvalidGraphic) from one that
// ends too early (EReadError), which no off-the-shelf reader reports.

#include <cstdint>
#include <span>
#include <vector>

// A decoded picture: Width x Height pixels as 0xAARRGGBB (not premultiplied), row-major, the
// top row first.
struct DecodedBitmap {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
};

// The largest picture the decoder accepts: at most this many pixels a side...
constexpr int MaxBitmapSide = 16384;
// ...and at most 256 MiB of decoded pixels (4 bytes each).
constexpr std::uint64_t MaxBitmapPixels = (256ull << 20) / 4;

// Decodes a whole bitmap file (starting with its "BM" file header): core (12-byte), info
// (40, 52, 56 and the 64-byte OS/2 variant), v4 (108) and v5 (124) headers; 1, 4, 8, 16, 24 and
// 32 bits per pixel; uncompressed, RLE4, RLE8 and bitfields; bottom-up and top-down.
//
// Throws EInvalidGraphic("ビットマップイメージが不正です") when the bytes are no bitmap the decoder
// can use: no "BM" signature, an unknown header size, a depth, plane count or compression it
// does not know, a size of 0 or beyond the limits above, a palette of more than 256 colours.
// Throws EReadError("ストリームからの読み込みエラー") when the bytes end before the file header,
// the info header, the colour masks, the palette or the pixel data are complete.
DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes);

// The same with a lower pixel limit (the fuzz target's, so that its time goes into the parsing
// rather than into filling huge pictures); a limit above MaxBitmapPixels counts as that.
DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes, std::uint64_t maxPixels);
