#include "BmpDecoder.h"

#include "Exception.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

const char* const InvalidBitmapMessage = "ビットマップイメージが不正です";
const char* const ReadErrorMessage = "ストリームからの読み込みエラー";

[[noreturn]] void ThrowInvalid()
{
    throw EInvalidGraphic(InvalidBitmapMessage);
}
[[noreturn]] void ThrowTruncated()
{
    throw EReadError(ReadErrorMessage);
}

constexpr std::size_t FileHeaderSize = 14;

enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, Bitfields = 3 };

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Sequential access to the file's bytes; every take is checked against the end, so a short file
// is a read error and never a read past the buffer.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }

    std::size_t Position() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = std::min(pos, bytes_.size()); }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    const std::uint8_t* Take(std::size_t count)
    {
        if (count > Remaining())
            ThrowTruncated();
        const std::uint8_t* start = bytes_.data() + pos_;
        pos_ += count;
        return start;
    }
    std::uint16_t U16() { return Le16(Take(2)); }
    std::uint32_t U32() { return Le32(Take(4)); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

struct InfoHeader {
    std::uint32_t Size = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t Planes = 0;
    std::uint16_t BitCount = 0;
    std::uint32_t Compression = Rgb;
    std::uint32_t ColorsUsed = 0;
    std::uint32_t RedMask = 0;
    std::uint32_t GreenMask = 0;
    std::uint32_t BlueMask = 0;
    std::uint32_t AlphaMask = 0;
};

bool HeaderHoldsColorMasks(std::uint32_t size)
{
    return size == 52 || size == 56 || size == 108 || size == 124;
}
bool HeaderHoldsAlphaMask(std::uint32_t size)
{
    return size == 56 || size == 108 || size == 124;
}

InfoHeader ReadInfoHeader(ByteReader& reader)
{
    InfoHeader header;
    header.Size = reader.U32();
    if (header.Size == 12) {
        // The core header: 16-bit sizes, no compression, 3-byte palette entries.
        header.Width = static_cast<std::int16_t>(reader.U16());
        header.Height = static_cast<std::int16_t>(reader.U16());
        header.Planes = reader.U16();
        header.BitCount = reader.U16();
        return header;
    }
    if (header.Size != 40 && !HeaderHoldsColorMasks(header.Size) && header.Size != 64)
        ThrowInvalid();
    const std::uint8_t* p = reader.Take(header.Size - 4);
    header.Width = static_cast<std::int32_t>(Le32(p));
    header.Height = static_cast<std::int32_t>(Le32(p + 4));
    header.Planes = Le16(p + 8);
    header.BitCount = Le16(p + 10);
    header.Compression = Le32(p + 12);
    header.ColorsUsed = Le32(p + 28);
    if (HeaderHoldsColorMasks(header.Size)) {
        header.RedMask = Le32(p + 36);
        header.GreenMask = Le32(p + 40);
        header.BlueMask = Le32(p + 44);
    }
    if (HeaderHoldsAlphaMask(header.Size))
        header.AlphaMask = Le32(p + 48);
    return header;
}

void CheckUsable(const InfoHeader& header)
{
    const int bits = header.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        ThrowInvalid();
    if (header.Planes != 1)
        ThrowInvalid();
    const bool compressionFits = header.Compression == Rgb || (header.Compression == Rle4 && bits == 4) ||
                                 (header.Compression == Rle8 && bits == 8) ||
                                 (header.Compression == Bitfields && (bits == 16 || bits == 32));
    if (!compressionFits)
        ThrowInvalid();
    // A negative height marks a top-down picture; the most negative value has no positive twin.
    if (header.Width <= 0 || header.Height == 0 || header.Height == INT32_MIN)
        ThrowInvalid();
    const std::uint64_t width = static_cast<std::uint64_t>(header.Width);
    const std::uint64_t height = header.Height < 0
                                     ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(header.Height))
                                     : static_cast<std::uint64_t>(header.Height);
    // Refused before anything is allocated, however little the file holds.
    if (width > BitmapLimits::MaxSide || height > BitmapLimits::MaxSide || width * height > BitmapLimits::MaxPixels)
        ThrowInvalid();
}

// One colour channel of a 16- or 32-bit pixel. A channel of up to eight bits is scaled up by
// multiplying, so 5 bits of 31 become 248, as Qt's reader and the system's do. A wider channel
// keeps its top eight bits.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0)
            return;
        while (((mask >> shift_) & 1) == 0)
            ++shift_;
        std::uint32_t span = mask >> shift_;
        if (span <= 0xff) {
            scale_ = 256 / (span + 1);
            return;
        }
        while (span > 0xff) {
            span >>= 1;
            ++shift_;
        }
        scale_ = 1;
    }

    std::uint32_t Extract(std::uint32_t value) const { return ((value & mask_) >> shift_) * scale_; }

private:
    std::uint32_t mask_ = 0;
    unsigned shift_ = 0;
    std::uint32_t scale_ = 0;
};

struct Layout {
    int Width = 0;
    int Height = 0;  // always positive
    bool TopDown = false;
    int Bits = 0;

    // The picture row of a file row, and the file row of a picture row: the mapping is its own
    // inverse.
    std::size_t RowOf(int row) const { return static_cast<std::size_t>(TopDown ? row : Height - 1 - row); }
};

using Palette = std::array<std::uint32_t, 256>;

// The uncompressed decoders append the picture top row first, each row decoded into a buffer that
// stays in cache: filling a zeroed picture and then writing it again would touch it twice.
void DecodeIndexedRows(const std::uint8_t* data, std::size_t stride, const Layout& layout, const Palette& palette,
                       std::vector<std::uint32_t>& pixels)
{
    const int w = layout.Width;
    // A 4-bit byte holds two pixels: both colours at once, left one first in memory.
    std::array<std::array<std::uint32_t, 2>, 256> pairs;
    if (layout.Bits == 4) {
        for (int b = 0; b < 256; ++b)
            pairs[b] = {palette[b >> 4], palette[b & 0x0f]};
    }
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    std::uint32_t* out = row.data();
    for (int y = 0; y < layout.Height; ++y) {
        const std::uint8_t* src = data + layout.RowOf(y) * stride;
        switch (layout.Bits) {
        case 1:
            for (int x = 0; x < w; ++x)
                out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            for (int x = 0; x + 1 < w; x += 2)
                std::memcpy(out + x, &pairs[src[x >> 1]], sizeof pairs[0]);
            if (w & 1)
                out[w - 1] = palette[src[w >> 1] >> 4];
            break;
        default:
            for (int x = 0; x < w; ++x)
                out[x] = palette[src[x]];
            break;
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
}

struct DirectFormat {
    Channel Red, Green, Blue, Alpha;
    bool HasAlpha = false;
    bool PlainRgb = false;  // 8 bits each of blue, green, red (and alpha) in byte order
};

void DecodeDirectRows(const std::uint8_t* data, std::size_t stride, const Layout& layout, const DirectFormat& format,
                      std::vector<std::uint32_t>& pixels)
{
    const int w = layout.Width;
    const int bytesPerPixel = layout.Bits / 8;
    std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
    std::uint32_t* out = row.data();
    for (int y = 0; y < layout.Height; ++y) {
        const std::uint8_t* src = data + layout.RowOf(y) * stride;
        if (format.PlainRgb && !format.HasAlpha) {
            for (int x = 0; x < w; ++x, src += bytesPerPixel)
                out[x] = 0xff000000u | static_cast<std::uint32_t>(src[2]) << 16 |
                         static_cast<std::uint32_t>(src[1]) << 8 | src[0];
        } else if (format.PlainRgb) {
            for (int x = 0; x < w; ++x, src += 4)
                out[x] = Le32(src);
        } else {
            for (int x = 0; x < w; ++x, src += bytesPerPixel) {
                const std::uint32_t value = bytesPerPixel == 2 ? Le16(src) : Le32(src);
                const std::uint32_t alpha = format.HasAlpha ? format.Alpha.Extract(value) : 0xffu;
                out[x] = alpha << 24 | format.Red.Extract(value) << 16 | format.Green.Extract(value) << 8 |
                         format.Blue.Extract(value);
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
}

// Run-length encoded pixels: runs of one index (or of two alternating nibbles), and escapes for
// end of line, end of picture, a jump ahead and literal runs. Pixels no run reaches keep
// palette colour 0; runs past the right edge are cut there.
// The pixels come filled with palette colour 0.
void DecodeRunLength(ByteReader& reader, const Layout& layout, const Palette& palette, std::uint32_t* pixels)
{
    const bool fourBit = layout.Bits == 4;
    const int w = layout.Width;
    int x = 0;
    int fileRow = 0;
    std::uint32_t* row = pixels + layout.RowOf(0) * static_cast<std::size_t>(w);
    auto nextRows = [&](int count) {
        fileRow += count;
        if (fileRow < layout.Height)
            row = pixels + layout.RowOf(fileRow) * static_cast<std::size_t>(w);
    };
    while (fileRow < layout.Height) {
        const std::uint8_t* pair = reader.Take(2);
        const int count = pair[0];
        const std::uint8_t value = pair[1];
        if (count > 0) {
            const int end = std::min(x + count, w);
            for (int i = 0; x + i < end; ++i)
                row[x + i] = palette[fourBit ? ((i & 1) ? value & 0x0f : value >> 4) : value];
            x = end;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            nextRows(1);
            break;
        case 1:  // end of picture
            return;
        case 2: {  // jump right and up
            const std::uint8_t* delta = reader.Take(2);
            x = std::min(x + delta[0], w);
            nextRows(delta[1]);
            break;
        }
        default: {  // literal run, padded to a 16-bit boundary
            const int literal = value;
            const std::size_t bytes = fourBit ? (static_cast<std::size_t>(literal) + 1) / 2 : literal;
            const std::uint8_t* src = reader.Take(bytes + (bytes & 1));
            const int end = std::min(x + literal, w);
            for (int i = 0; x + i < end; ++i)
                row[x + i] = palette[fourBit ? ((i & 1) ? src[i >> 1] & 0x0f : src[i >> 1] >> 4) : src[i]];
            x = end;
            break;
        }
        }
    }
}

}  // namespace

DecodedBitmap DecodeBitmap(std::span<const std::uint8_t> bytes)
{
    // The signature decides first: a file that does not start with "BM" is no bitmap, however
    // short it is.
    if (bytes.size() >= 2 && !(bytes[0] == 'B' && bytes[1] == 'M'))
        ThrowInvalid();
    ByteReader reader(bytes);
    const std::uint32_t pixelOffset = Le32(reader.Take(FileHeaderSize) + 10);

    const InfoHeader header = ReadInfoHeader(reader);
    CheckUsable(header);

    Layout layout;
    layout.Width = header.Width;
    layout.TopDown = header.Height < 0;
    layout.Height = layout.TopDown ? -header.Height : header.Height;
    layout.Bits = header.BitCount;

    Palette palette{};
    DirectFormat direct;
    if (layout.Bits <= 8) {
        const std::uint32_t colors = header.ColorsUsed != 0 ? header.ColorsUsed : 1u << layout.Bits;
        if (colors > 256)
            ThrowInvalid();
        // Indices past a short palette: a two-colour picture shows white, the others nothing.
        palette.fill(0);
        if (layout.Bits == 1)
            palette[1] = 0xffffffffu;
        const std::size_t entrySize = header.Size == 12 ? 3 : 4;
        const std::uint8_t* entries = reader.Take(colors * entrySize);
        for (std::uint32_t i = 0; i < colors; ++i) {
            const std::uint8_t* e = entries + i * entrySize;
            palette[i] =
                0xff000000u | static_cast<std::uint32_t>(e[2]) << 16 | static_cast<std::uint32_t>(e[1]) << 8 | e[0];
        }
    } else if (header.Compression == Bitfields) {
        std::uint32_t red = header.RedMask, green = header.GreenMask, blue = header.BlueMask;
        if (!HeaderHoldsColorMasks(header.Size)) {
            const std::uint8_t* masks = reader.Take(12);
            red = Le32(masks);
            green = Le32(masks + 4);
            blue = Le32(masks + 8);
        }
        direct.Red = Channel(red);
        direct.Green = Channel(green);
        direct.Blue = Channel(blue);
        direct.Alpha = Channel(header.AlphaMask);
        direct.HasAlpha = header.AlphaMask != 0;
    } else if (layout.Bits == 16) {
        direct.Red = Channel(0x7c00);
        direct.Green = Channel(0x03e0);
        direct.Blue = Channel(0x001f);
    } else {
        direct.PlainRgb = true;
        // A 32-bit picture carries alpha in its fourth byte only when its header says so.
        direct.HasAlpha = layout.Bits == 32 && header.AlphaMask == 0xff000000u;
    }

    // The pixel offset is honoured when it lies past the headers and palette; one that points
    // back into them cannot be right, and the pixels are then taken to follow the palette.
    // An offset past the end leaves nothing to read: a read error below.
    if (pixelOffset > reader.Position())
        reader.Seek(pixelOffset);

    const std::size_t stride = (static_cast<std::size_t>(layout.Width) * layout.Bits + 31) / 32 * 4;
    const std::uint8_t* data = nullptr;
    const bool runLength = header.Compression == Rle4 || header.Compression == Rle8;
    if (!runLength) {
        // The last row needs its pixels, not its padding.
        const std::size_t lastRow = (static_cast<std::size_t>(layout.Width) * layout.Bits + 7) / 8;
        data = reader.Take(stride * static_cast<std::size_t>(layout.Height - 1) + lastRow);
    }

    DecodedBitmap bitmap;
    bitmap.Width = layout.Width;
    bitmap.Height = layout.Height;
    const std::size_t pixelCount = static_cast<std::size_t>(layout.Width) * static_cast<std::size_t>(layout.Height);
    if (runLength) {
        // Pixels no run reaches keep palette colour 0.
        bitmap.Pixels.assign(pixelCount, palette[0]);
        DecodeRunLength(reader, layout, palette, bitmap.Pixels.data());
    } else {
        bitmap.Pixels.reserve(pixelCount);
        if (layout.Bits <= 8)
            DecodeIndexedRows(data, stride, layout, palette, bitmap.Pixels);
        else
            DecodeDirectRows(data, stride, layout, direct, bitmap.Pixels);
    }
    return bitmap;
}
