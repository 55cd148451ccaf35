#pragma once
// Writes bitmap files byte by byte, in every header layout the decoder reads, for the tests,
// the benchmarks and the fuzz seeds. No Qt.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bmpbuilder {

enum : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3 };

struct BmpSpec {
    int HeaderSize = 40;  // 12, 40, 52, 56, 64, 108 or 124
    int Bits = 24;
    std::uint32_t Compression = Rgb;
    int Width = 1;
    int Height = 1;                    // negative: top-down
    int PaletteColors = -1;            // entries written; -1: all 2^Bits up to 8 bits, none above
    std::uint32_t ColorsUsed = 0;      // the header's colour count (0: all)
    std::uint32_t Masks[4] = {};       // red, green, blue, alpha
    int Gap = 0;                       // bytes between palette and pixels, skipped by the offset
    std::vector<std::uint8_t> Pixels;  // as stored (padded rows, or the run-length stream);
                                       // empty: pseudo-random rows of the right size
    std::uint32_t Seed = 1;
};

inline std::size_t StrideOf(int width, int bits)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// Deterministic bytes, different for each seed.
inline std::vector<std::uint8_t> PatternBytes(std::size_t count, std::uint32_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void Poke16(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t v)
{
    file[at] = static_cast<std::uint8_t>(v);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void Poke32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::vector<std::uint8_t> WriteBmp(const BmpSpec& spec)
{
    const int paletteColors = spec.PaletteColors >= 0 ? spec.PaletteColors : (spec.Bits <= 8 ? 1 << spec.Bits : 0);
    const bool coreHeader = spec.HeaderSize == 12;
    const bool masksInHeader = spec.HeaderSize == 52 || spec.HeaderSize == 56 || spec.HeaderSize >= 108;
    const bool masksAfterHeader = !masksInHeader && spec.Compression == Bitfields;

    std::vector<std::uint8_t> pixels = spec.Pixels;
    if (pixels.empty()) {
        const int rows = spec.Height < 0 ? -spec.Height : spec.Height;
        pixels = PatternBytes(StrideOf(spec.Width, spec.Bits) * static_cast<std::size_t>(rows), spec.Seed);
    }

    std::vector<std::uint8_t> info;
    Put32(info, static_cast<std::uint32_t>(spec.HeaderSize));
    if (coreHeader) {
        Put16(info, static_cast<std::uint32_t>(spec.Width));
        Put16(info, static_cast<std::uint32_t>(spec.Height));
        Put16(info, 1);
        Put16(info, static_cast<std::uint32_t>(spec.Bits));
    } else {
        Put32(info, static_cast<std::uint32_t>(spec.Width));
        Put32(info, static_cast<std::uint32_t>(spec.Height));
        Put16(info, 1);
        Put16(info, static_cast<std::uint32_t>(spec.Bits));
        Put32(info, spec.Compression);
        Put32(info, static_cast<std::uint32_t>(pixels.size()));
        Put32(info, 2835);  // 72 dots per inch
        Put32(info, 2835);
        Put32(info, spec.ColorsUsed);
        Put32(info, 0);
        if (masksInHeader) {
            for (int i = 0; i < (spec.HeaderSize == 52 ? 3 : 4); ++i)
                Put32(info, spec.Masks[i]);
        }
        if (spec.HeaderSize >= 108) {
            Put32(info, 0x73524742);                // colour space "sRGB"
            info.resize(info.size() + 36 + 12, 0);  // end points and gamma, unused with sRGB
        }
        if (spec.HeaderSize == 124) {
            Put32(info, 4);  // rendering intent: pictures
            Put32(info, 0);
            Put32(info, 0);
            Put32(info, 0);
        }
        info.resize(static_cast<std::size_t>(spec.HeaderSize), 0);  // the rest of the OS/2 header
    }
    if (masksAfterHeader) {
        for (int i = 0; i < 3; ++i)
            Put32(info, spec.Masks[i]);
    }
    const std::vector<std::uint8_t> colors = PatternBytes(static_cast<std::size_t>(paletteColors) * 3, spec.Seed + 99);
    for (int i = 0; i < paletteColors; ++i) {
        info.push_back(colors[3 * i]);
        info.push_back(colors[3 * i + 1]);
        info.push_back(colors[3 * i + 2]);
        if (!coreHeader)
            info.push_back(0);
    }
    info.resize(info.size() + static_cast<std::size_t>(spec.Gap), 0xAA);

    std::vector<std::uint8_t> file = {'B', 'M'};
    const std::size_t offset = 14 + info.size();
    Put32(file, static_cast<std::uint32_t>(offset + pixels.size()));
    Put32(file, 0);
    Put32(file, static_cast<std::uint32_t>(offset));
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

}  // namespace bmpbuilder
