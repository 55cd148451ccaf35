#pragma once
// A picture reduced to a palette, ready for the bitmap writer.

#include "BmpWriter.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

struct IndexedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<BmpColor> Palette;
    std::vector<std::uint8_t> Indices;  // one per pixel, row by row from the top

    // Each pixel takes the nearest colour of the given palette (the first one on a tie).
    static IndexedPicture FromImage(const QImage& image, std::span<const BmpColor> palette);

    // The palette is the picture's own colours when there are at most maxColours of them; otherwise
    // the most frequent ones, and the rare rest (edge smoothing) takes the nearest of those.
    static IndexedPicture WithOwnPalette(const QImage& image, std::size_t maxColours);

    std::vector<std::uint8_t> Encode(int bitsPerPixel) const;
    QImage ToImage() const;
};
