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

// The largest picture the program reads. No card or button picture comes near it (a card has
// 110 x 171 pixels), and the worst picture inside it, whether a few bytes of run-length data
// declaring the largest size or the largest file, costs one load some hundred milliseconds and
// under a hundred MiB (bench_bitmap measures it). Every fresh buffer of decoded pixels costs
// page faults as well as filling, so the pixel count is what sets the price.
struct BitmapLimits {
    // Pixels a side...
    static constexpr int MaxSide = 4096;
    // ...and in all (4 Mi, 16 MiB of decoded pixels at 4 bytes each; 2048 x 2048 or 4096 x 1024).
    static constexpr std::uint64_t MaxPixels = std::uint64_t{4} << 20;
    // The largest picture file: the largest picture at 32 bits a pixel plus room for the headers,
    // colour masks and palette, rounded up to whole MiB. A bigger file is refused unread.
    static constexpr std::uint64_t MaxFileBytes = MaxPixels * 4 + (std::uint64_t{1} << 20);
};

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
