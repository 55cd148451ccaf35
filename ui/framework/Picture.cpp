#include "Picture.h"

#include "Exception.h"
#include "InputFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace {

const char* const InvalidBitmapMessage = "ビットマップイメージが不正です";
const char* const InvalidIconMessage = "アイコンイメージが不正です";
const char* const InvalidMetafileMessage = "メタファイルが不正です";
const char* const ReadErrorMessage = "ストリームからの読み込みエラー";

// No picture this program can show needs more; a bigger file is refused instead of being read
// into memory.
constexpr std::uint64_t MaxPictureFileBytes = BitmapLimits::MaxFileBytes;

enum class PictureKind { Bitmap, Icon, Metafile };

// The text after the last "." of the name, unless a "/" follows that "." (a dot in a folder name).
std::string ExtensionOf(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    const std::size_t slash = fileName.find_last_of('/');
    if (slash != std::string::npos && slash > dot)
        return {};
    return fileName.substr(dot + 1);
}

PictureKind KindOf(const std::string& fileName)
{
    const std::string extension = ExtensionOf(fileName);
    std::string lower = extension;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (lower == "bmp")
        return PictureKind::Bitmap;
    if (lower == "ico")
        return PictureKind::Icon;
    if (lower == "wmf" || lower == "emf")
        return PictureKind::Metafile;
    throw EInvalidGraphicFormat("拡張子 ." + extension + " の画像形式は処理できません");
}

QByteArray ReadWholeFile(InputFile& file, const char* tooBigMessage)
{
    if (file.Size() > MaxPictureFileBytes)
        throw EInvalidGraphic(tooBigMessage);
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(file.Size()));
    // In pieces, so that a file that grows while it is read cannot take the buffer past the limit.
    char piece[64 * 1024];
    for (;;) {
        const std::optional<std::size_t> count = file.Read(piece);
        if (!count)
            throw EReadError(ReadErrorMessage);
        if (*count == 0)
            break;
        bytes.append(piece, static_cast<qsizetype>(*count));
        if (static_cast<std::uint64_t>(bytes.size()) > MaxPictureFileBytes)
            throw EInvalidGraphic(tooBigMessage);
    }
    return bytes;
}

std::span<const std::uint8_t> AsBytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

std::uint32_t Le32(const char* p)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(p[i]);
    return value;
}

std::uint16_t Le16(const char* p)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(p[0]) | static_cast<std::uint8_t>(p[1]) << 8);
}

// Icons are decoded by Qt's reader. Before it, the directory is checked so that a file cut short
// is a read error and one that is no icon a contents error, as for bitmaps.
QImage DecodeIcon(const QByteArray& bytes)
{
    constexpr qsizetype DirectorySize = 6;
    constexpr qsizetype EntrySize = 16;
    if (bytes.size() < DirectorySize)
        throw EReadError(ReadErrorMessage);
    const char* data = bytes.constData();
    const int count = Le16(data + 4);
    if (Le16(data) != 0 || Le16(data + 2) != 1 || count == 0)
        throw EInvalidGraphic(InvalidIconMessage);
    if (bytes.size() < DirectorySize + EntrySize * count)
        throw EReadError(ReadErrorMessage);
    for (int i = 0; i < count; ++i) {
        const char* entry = data + DirectorySize + EntrySize * i;
        const std::uint64_t end = std::uint64_t{Le32(entry + 8)} + Le32(entry + 12);
        if (end > static_cast<std::uint64_t>(bytes.size()))
            throw EReadError(ReadErrorMessage);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    reader.setDecideFormatFromContent(false);
    // Qt's reader gets the bitmap decoder's limits: an icon may hold a picture of its own kind
    // with any size in its header.
    reader.setAllocationLimit(static_cast<int>(BitmapLimits::MaxPixels * 4 >> 20));
    const QImage image = reader.read();
    if (image.isNull() || image.width() > BitmapLimits::MaxSide || image.height() > BitmapLimits::MaxSide)
        throw EInvalidGraphic(InvalidIconMessage);
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage BitmapToImage(const DecodedBitmap& bitmap)
{
    QImage image(bitmap.Width, bitmap.Height, QImage::Format_ARGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width) * sizeof(std::uint32_t);
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(image.scanLine(y), bitmap.Pixels.data() + static_cast<std::size_t>(y) * bitmap.Width, rowBytes);
    return image;
}

QImage LoadPictureFile(const std::string& fileName)
{
    const PictureKind kind = KindOf(fileName);

    // The name's bytes go to the system as they stand: through QFile a name such as ":A.BMP"
    // would be taken for one of the program's own resources, and one that is no UTF-8 would be
    // changed before it was opened.
    InputFile file(fileName);

    switch (kind) {
    case PictureKind::Bitmap:
        return BitmapToImage(DecodeBitmap(AsBytes(ReadWholeFile(file, InvalidBitmapMessage))));
    case PictureKind::Icon:
        return DecodeIcon(ReadWholeFile(file, InvalidIconMessage));
    case PictureKind::Metafile:
        // This build draws no metafiles: an existing one is read like any picture (so an
        // unreadable one is still a read error) and then refused as contents it cannot use.
        ReadWholeFile(file, InvalidMetafileMessage);
        throw EInvalidGraphic(InvalidMetafileMessage);
    }
    return {};
}

QImage LoadBitmapResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OpenError(path.toStdString());
    if (static_cast<std::uint64_t>(file.size()) > MaxPictureFileBytes)
        throw EInvalidGraphic(InvalidBitmapMessage);
    return BitmapToImage(DecodeBitmap(AsBytes(file.readAll())));
}
