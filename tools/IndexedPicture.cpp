#include "IndexedPicture.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {

BmpColor PixelColour(QRgb pixel)
{
    return {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
            static_cast<std::uint8_t>(qBlue(pixel))};
}

std::uint32_t Key(const BmpColor& colour)
{
    return (std::uint32_t{colour.Red} << 16) | (std::uint32_t{colour.Green} << 8) | colour.Blue;
}

std::uint8_t Nearest(const BmpColor& colour, std::span<const BmpColor> palette)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = int{colour.Red} - int{palette[i].Red};
        const int dg = int{colour.Green} - int{palette[i].Green};
        const int db = int{colour.Blue} - int{palette[i].Blue};
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<std::uint8_t>(best);
}

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

IndexedPicture IndexedPicture::FromImage(const QImage& image, std::span<const BmpColor> palette)
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("a palette holds 1 to 256 colours");
    const QImage source = Opaque(image);
    IndexedPicture picture;
    picture.Width = source.width();
    picture.Height = source.height();
    picture.Palette.assign(palette.begin(), palette.end());
    picture.Indices.reserve(static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
    std::unordered_map<std::uint32_t, std::uint8_t> cache;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const BmpColor colour = PixelColour(line[x]);
            const auto [it, added] = cache.try_emplace(Key(colour), 0);
            if (added)
                it->second = Nearest(colour, palette);
            picture.Indices.push_back(it->second);
        }
    }
    return picture;
}

IndexedPicture IndexedPicture::WithOwnPalette(const QImage& image, std::size_t maxColours)
{
    const QImage source = Opaque(image);
    std::map<std::uint32_t, std::size_t> counts;  // ordered, so the palette is the same every run
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            ++counts[Key(PixelColour(line[x]))];
    }
    std::vector<std::pair<std::uint32_t, std::size_t>> byCount(counts.begin(), counts.end());
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (byCount.size() > maxColours)
        byCount.resize(maxColours);
    std::vector<BmpColor> palette;
    for (const auto& [key, count] : byCount)
        palette.push_back({static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>((key >> 8) & 0xFF),
                           static_cast<std::uint8_t>(key & 0xFF)});
    return FromImage(source, palette);
}

std::vector<std::uint8_t> IndexedPicture::Encode(int bitsPerPixel) const
{
    return EncodeIndexedBitmap(Width, Height, bitsPerPixel, Palette, Indices);
}

QImage IndexedPicture::ToImage() const
{
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const BmpColor& colour = Palette[Indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                                                     static_cast<std::size_t>(x)]];
            line[x] = qRgb(colour.Red, colour.Green, colour.Blue);
        }
    }
    return image;
}
