// The whole picture load the game makes, from the bytes of a file to the picture an image
// control shows: the kind by extension, the open, the size cap, our bitmap decoder or Qt's icon
// reader, and the conversion to a QImage, all with the program's own limits.
// The first byte of the input picks the extension of the file's name; the rest is the file.
// Every load either gives a picture within the limits or fails with one of the framework's
// errors, the one its extension calls for.
#include "BmpDecoder.h"
#include "Exception.h"
#include "Picture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Extension {
    const char* Text;
    bool Known;
    bool Drawn;  // a load can give a picture
};

const Extension Extensions[] = {
    {".bmp", true, true},  {".BMP", true, true},   {".ico", true, true}, {".wmf", true, false},
    {".EMF", true, false}, {".jpg", false, false}, {"", false, false},
};

std::filesystem::path Folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's icon reader is a plugin; a QGuiApplication on the offscreen platform finds it as the
    // game does.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_picture-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    Folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const Extension& extension = Extensions[data[0] % std::size(Extensions)];
    const std::string name = (Folder / (std::string("picture") + extension.Text)).string();
    {
        std::ofstream file(name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!file)
            std::abort();
    }
    try {
        const QImage image = LoadPictureFile(name);
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height());
        if (!extension.Drawn || image.isNull() || image.format() != QImage::Format_ARGB32 ||
            image.width() > BitmapLimits::MaxSide || image.height() > BitmapLimits::MaxSide ||
            pixels > BitmapLimits::MaxPixels)
            __builtin_trap();
    } catch (const EInvalidGraphicFormat&) {
        if (extension.Known)
            __builtin_trap();
    } catch (const EFOpenError&) {
        __builtin_trap();  // the file is there and regular
    } catch (const Exception&) {
        if (!extension.Known)
            __builtin_trap();
    }
    return 0;
}
