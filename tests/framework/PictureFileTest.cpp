// Loading picture files by name: the kind by extension, the open, the read, each failure with
// its exact message; no cache; a failed load changes nothing.

#include "BmpBuilder.h"
#include "Exception.h"
#include "Picture.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace bmpbuilder;

namespace {

// A failed ASSERT here returns from this helper only: the test is marked as failed, but its body
// runs on.
void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    // Truncate matters when a test writes the same name twice: no tail of a longer earlier file
    // may remain.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes)
{
    WriteFile(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

// A file under a name given as bytes, which QFile would take as text.
void WriteBytesFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // The stream hands the name to the system byte for byte, so names that are not valid UTF-8 can
    // be created.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out);
}

// An 8-bit run-length bitmap of the given size whose data ends the picture at once: a few bytes
// for any size.
std::vector<std::uint8_t> EmptyRunLengthBitmap(int width, int height)
{
    BmpSpec spec;
    spec.Bits = 8;
    spec.Compression = Rle8;
    spec.Width = width;
    spec.Height = height;
    // One palette entry and a matching ColorsUsed keep the file small; a ColorsUsed of 0 would
    // stand for all 256 entries at 8 bits.
    spec.PaletteColors = 1;
    spec.ColorsUsed = 1;
    // In run-length data a 0 followed by a 1 is the end-of-bitmap mark, so no pixel runs are
    // needed whatever the size.
    spec.Pixels = {0, 1};
    return WriteBmp(spec);
}

// A bitmap of one colour, 24 bits.
std::vector<std::uint8_t> SolidBitmap(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    BmpSpec spec;
    spec.Width = width;
    spec.Height = height;
    // BMP rows are padded to a multiple of four bytes: a width of 3 has 9 colour bytes in a row of
    // 12. Pixel (2, 1) then starts at byte 1 * 12 + 3 * 2 = 18.
    const std::size_t stride = StrideOf(width, 24);
    spec.Pixels.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &spec.Pixels[static_cast<std::size_t>(y) * stride + 3 * static_cast<std::size_t>(x)];
            // 24-bit BMP pixels are stored blue first, the reverse of the parameter order.
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
    return WriteBmp(spec);
}

QByteArray IconBytes()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Each test runs in a fresh empty folder as the current directory.
class PictureFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // Saved before the change of directory, so that TearDown can go back.
        previous_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    void TearDown() override
    {
        // Leave the folder before deleting it, or the process would be left in a directory that no
        // longer exists.
        QDir::setCurrent(previous_);
        // By bytes: QTemporaryDir sees names that are no UTF-8 as text and cannot remove them.
        std::error_code ignored;
        // The overload with an error code reports failure through it instead of throwing out of
        // TearDown.
        std::filesystem::remove_all(folder_.path().toStdString(), ignored);
    }

    QTemporaryDir folder_;
    QString previous_;
};

// One success and four kinds of failure; the table test ties each failure to one exception class
// in its catch blocks.
enum class Outcome { Loads, Extension, Open, Contents, Read };

struct LoadCase {
    // Raw bytes as the caller would pass them, not necessarily UTF-8, whereas Message is UTF-8
    // text.
    const char* FileName;
    Outcome Expected;
    std::string Message;  // for failures
    // The default is an invalid size, so a row that loads has to give its size or the comparison
    // fails.
    QSize Size = {};      // for loads
};

class PictureFileTable : public PictureFiles { };

TEST_F(PictureFileTable, EachNameLoadsOrFailsWithItsMessage)
{
    const std::vector<std::uint8_t> button = SolidBitmap(123, 63, 255, 0, 0);
    // The table needs a case-sensitive file system: "ch_bot1.bmp" is expected not to open although
    // this file exists.
    WriteFile("CH_BOT1.BMP", button);
    WriteFile("card.Bmp", SolidBitmap(110, 171, 255, 255, 255));
    WriteFile("photo.jpg", button);  // a bitmap, but the name decides
    // The two folders show the order of the checks: "folder.jpg" fails by its extension before any
    // open, while "folder.bmp" gets as far as the open and fails there.
    ASSERT_TRUE(QDir().mkdir("folder.jpg"));
    ASSERT_TRUE(QDir().mkdir("folder.bmp"));
    // A dot in the directory part must not count as an extension: "sub.d/plain" is reported with
    // an empty one.
    ASSERT_TRUE(QDir().mkdir("sub.d"));
    WriteFile("sub.d/plain", button);
    WriteFile("notes.bmp", QByteArray("just some text, no picture\n"));
    std::vector<std::uint8_t> cutHeader = button;
    // The file header and the usual info header take 14 + 40 = 54 bytes, so 30 bytes end inside
    // them.
    cutHeader.resize(30);
    WriteFile("header.bmp", cutHeader);
    std::vector<std::uint8_t> cutPixels = button;
    // Pixel data is 63 rows of 372 bytes, 23436 in all; the headers stay whole and only the
    // picture's data runs short.
    cutPixels.resize(cutPixels.size() - 1000);
    WriteFile("pixels.bmp", cutPixels);
    WriteFile("empty.bmp", QByteArray());
    WriteFile("spade.ico", IconBytes());
    WriteFile("SPADE.ICO", IconBytes());
    WriteFile("notes.ico", QByteArray("no icon at all, just text"));
    // The length is given because the literal starts with zero bytes, which would otherwise end it
    // at once. Three bytes are less than an icon's 6-byte header, hence a read error and not a
    // contents error.
    WriteFile("short.ico", QByteArray("\0\0\1", 3));
    QByteArray cutIcon = IconBytes();
    cutIcon.chop(40);
    WriteFile("cut.ico", cutIcon);
    WriteFile("drawing.wmf", QByteArray("\xd7\xcd\xc6\x9a\0\0", 6));
    WriteFile("drawing.EMF", QByteArray("\x01\0\0\0", 4));
    // Nothing that is no regular file is waited on: a FIFO with no writer once froze the window.
    for (const char* fifo : {"fifo.bmp", "fifo.ico", "fifo.wmf"})
        ASSERT_EQ(mkfifo(fifo, 0600), 0);
    // The link leads to a device that opens and yields bytes without end, so the open itself has
    // to refuse it.
    ASSERT_EQ(symlink("/dev/zero", "zero.bmp"), 0);
    // Names are bytes, and a leading ":" is no resource path.
    WriteBytesFile(":A.BMP", button);
    WriteBytesFile("\x8E\x45.BMP", button);          // code page 932, as it stands
    // Stored under its UTF-8 name but asked for in the table by the bytes 8E 44, so the load must
    // find it through the converted name.
    WriteFile(QString::fromUtf8("札.BMP"), button);  // 札 is 8E 44 in code page 932
    // Sizes: the largest picture and one past it, and files past the cap.
    constexpr int LargestHeight = static_cast<int>(BitmapLimits::MaxPixels / BitmapLimits::MaxSide);
    // Integer division rounds the height down, so this width times this height does not exceed
    // MaxPixels.
    const std::vector<std::uint8_t> largest = EmptyRunLengthBitmap(BitmapLimits::MaxSide, LargestHeight);
    WriteFile("largest.bmp", largest);
    EXPECT_LT(largest.size(), 100u);
    // 16384 * 4096 is 67,108,864 pixels, declared by a file of a few bytes; the picture's size
    // must be judged apart from the file's.
    WriteFile("bomb.bmp", EmptyRunLengthBitmap(16384, 4096));
    for (const char* huge : {"huge.bmp", "huge.ico", "huge.wmf"}) {
        WriteFile(huge, largest);
        // Extends the file to one byte past the cap. The same leading bytes load as "largest.bmp",
        // so for "huge.bmp" the file's length alone makes the difference.
        ASSERT_EQ(truncate(huge, static_cast<off_t>(BitmapLimits::MaxFileBytes + 1)), 0);  // sparse
    }

    const std::string bitmapContents = "ビットマップイメージが不正です";
    const std::string iconContents = "アイコンイメージが不正です";
    const std::string metafileContents = "メタファイルが不正です";
    const std::string readError = "ストリームからの読み込みエラー";
    // In the open failures, a name valid in code page 932 appears decoded (83 4A as カ), and bytes
    // that are not appear as \xNN escapes.
    const std::vector<LoadCase> cases = {
        {"CH_BOT1.BMP", Outcome::Loads, "", {123, 63}},
        {"card.Bmp", Outcome::Loads, "", {110, 171}},
        {"./CH_BOT1.BMP", Outcome::Loads, "", {123, 63}},
        {"spade.ico", Outcome::Loads, "", {16, 16}},
        {"SPADE.ICO", Outcome::Loads, "", {16, 16}},
        {"photo.jpg", Outcome::Extension, "拡張子 .jpg の画像形式は処理できません"},
        {"PHOTO.JPG", Outcome::Extension, "拡張子 .JPG の画像形式は処理できません"},
        {"folder.jpg", Outcome::Extension, "拡張子 .jpg の画像形式は処理できません"},
        {"CH_BOT1", Outcome::Extension, "拡張子 . の画像形式は処理できません"},
        {"", Outcome::Extension, "拡張子 . の画像形式は処理できません"},
        {"CH_BOT1.", Outcome::Extension, "拡張子 . の画像形式は処理できません"},
        {"sub.d/plain", Outcome::Extension, "拡張子 . の画像形式は処理できません"},
        {"card.bmp.png", Outcome::Extension, "拡張子 .png の画像形式は処理できません"},
        {"card.bitmap", Outcome::Extension, "拡張子 .bitmap の画像形式は処理できません"},
        {"NEW_BOT1.BMP", Outcome::Open, "ファイル NEW_BOT1.BMP は開けません"},
        {"ch_bot1.bmp", Outcome::Open, "ファイル ch_bot1.bmp は開けません"},
        {"../nowhere/card.bmp", Outcome::Open, "ファイル ../nowhere/card.bmp は開けません"},
        {"folder.bmp", Outcome::Open, "ファイル folder.bmp は開けません"},
        {"missing.ico", Outcome::Open, "ファイル missing.ico は開けません"},
        {"missing.wmf", Outcome::Open, "ファイル missing.wmf は開けません"},
        {"notes.bmp", Outcome::Contents, bitmapContents},
        {"header.bmp", Outcome::Read, readError},
        {"pixels.bmp", Outcome::Read, readError},
        {"empty.bmp", Outcome::Read, readError},
        {"notes.ico", Outcome::Contents, iconContents},
        {"short.ico", Outcome::Read, readError},
        {"cut.ico", Outcome::Read, readError},
        {"drawing.wmf", Outcome::Contents, metafileContents},
        {"drawing.EMF", Outcome::Contents, metafileContents},
        {"fifo.bmp", Outcome::Open, "ファイル fifo.bmp は開けません"},
        {"fifo.ico", Outcome::Open, "ファイル fifo.ico は開けません"},
        {"fifo.wmf", Outcome::Open, "ファイル fifo.wmf は開けません"},
        {"zero.bmp", Outcome::Open, "ファイル zero.bmp は開けません"},
        {":A.BMP", Outcome::Loads, "", {123, 63}},
        {"\x8E\x45.BMP", Outcome::Loads, "", {123, 63}},
        {"\x8E\x44.BMP", Outcome::Loads, "", {123, 63}},
        {"\x83\x4A.bmp", Outcome::Open, "ファイル カ.bmp は開けません"},
        {"\xE9t\xE9.bmp", Outcome::Open, "ファイル \\xE9t\\xE9.bmp は開けません"},
        {"largest.bmp", Outcome::Loads, "", {BitmapLimits::MaxSide, LargestHeight}},
        {"bomb.bmp", Outcome::Contents, bitmapContents},
        {"huge.bmp", Outcome::Contents, bitmapContents},
        {"huge.ico", Outcome::Contents, iconContents},
        {"huge.wmf", Outcome::Contents, metafileContents},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.FileName);
        // Either the load returns or one catch block runs, and each path checks Expected, so a row
        // that ends the wrong way is reported too. An exception of another class leaves the loop
        // and fails the whole test.
        try {
            const QImage image = LoadPictureFile(c.FileName);
            EXPECT_EQ(c.Expected, Outcome::Loads);
            EXPECT_EQ(image.size(), c.Size);
        } catch (const EInvalidGraphicFormat& e) {
            EXPECT_EQ(c.Expected, Outcome::Extension);
            EXPECT_EQ(e.Message(), c.Message);
        } catch (const EFOpenError& e) {
            EXPECT_EQ(c.Expected, Outcome::Open);
            EXPECT_EQ(e.Message(), c.Message);
        } catch (const EInvalidGraphic& e) {
            EXPECT_EQ(c.Expected, Outcome::Contents);
            EXPECT_EQ(e.Message(), c.Message);
        } catch (const EReadError& e) {
            EXPECT_EQ(c.Expected, Outcome::Read);
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

TEST_F(PictureFiles, LoadedBitmapHasTheFilesPixels)
{
    WriteFile("CH_BOT1.BMP", SolidBitmap(3, 2, 255, 0, 0));
    const QImage image = LoadPictureFile("CH_BOT1.BMP");
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    // Pure red shows up swapped channels, since blue first and red first would give different
    // colours.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
}

// Every load reads the file again: a changed file shows its change, a removed one fails.
TEST_F(PictureFiles, EveryLoadReadsTheFileAfresh)
{
    WriteFile("NEW_BOT1.BMP", SolidBitmap(4, 4, 255, 0, 0));
    EXPECT_EQ(LoadPictureFile("NEW_BOT1.BMP").pixel(0, 0), qRgb(255, 0, 0));
    // Both size and colour differ from the first file, so a remembered picture would fail both
    // checks.
    WriteFile("NEW_BOT1.BMP", SolidBitmap(5, 2, 0, 0, 255));
    const QImage changed = LoadPictureFile("NEW_BOT1.BMP");
    EXPECT_EQ(changed.size(), QSize(5, 2));
    EXPECT_EQ(changed.pixel(0, 0), qRgb(0, 0, 255));
    ASSERT_TRUE(QFile::remove("NEW_BOT1.BMP"));
    EXPECT_THROW(LoadPictureFile("NEW_BOT1.BMP"), EFOpenError);
    // The name exists again after a failed open; a contents error shows that the earlier failure
    // was not remembered either.
    WriteFile("NEW_BOT1.BMP", QByteArray("now it is text"));
    EXPECT_THROW(LoadPictureFile("NEW_BOT1.BMP"), EInvalidGraphic);
}

// A failed load leaves the caller's picture as it was and writes nothing: the folder holds the
// same files with the same bytes afterwards.
TEST_F(PictureFiles, FailedLoadChangesNothing)
{
    const std::vector<std::uint8_t> good = SolidBitmap(7, 3, 0, 128, 0);
    std::vector<std::uint8_t> cut = good;
    // 60 bytes hold the 54 bytes of headers and only 6 of the 3 * 24 = 72 pixel bytes.
    cut.resize(60);
    WriteFile("good.bmp", good);
    WriteFile("cut.bmp", cut);
    WriteFile("text.bmp", QByteArray("text"));
    WriteFile("good.jpg", good);
    auto snapshot = [] {
        std::map<QString, QByteArray> files;
        // Hidden entries are included so that a leftover dot file would be noticed too. Subfolders
        // are listed but not entered.
        for (QDirIterator it(".", QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden); it.hasNext();) {
            const QString name = it.next();
            QFile file(name);
            files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<dir>");
        }
        return files;
    };
    // Taken after the files are written and before the first load, so the successful load is
    // covered as well.
    const auto before = snapshot();
    QImage picture = LoadPictureFile("good.bmp");
    // copy() makes a deep copy; a plain assignment would share pixel data with picture.
    const QImage kept = picture.copy();
    // In order: cut pixel data, contents that are no bitmap, a refused extension, a missing file
    // and a name without extension.
    for (const char* name : {"cut.bmp", "text.bmp", "good.jpg", "gone.bmp", "good"}) {
        SCOPED_TRACE(name);
        // The exception leaves before the assignment happens. Naming the base class accepts each
        // kind of failure.
        EXPECT_THROW(picture = LoadPictureFile(name), Exception);
        EXPECT_EQ(picture, kept);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PictureFiles, BitmapFromResourcePathDecodesOrFails)
{
    WriteFile("button.bmp", SolidBitmap(2, 2, 1, 2, 3));
    // An ordinary absolute path works here as well as a resource path.
    EXPECT_EQ(LoadBitmapResource(QDir::current().filePath("button.bmp")).pixel(1, 1), qRgb(1, 2, 3));
    // Caught by hand because EXPECT_THROW would not give access to the message. Here a leading ":"
    // does mean a resource, unlike in LoadPictureFile.
    try {
        LoadBitmapResource(":/no/such/picture.bmp");
        FAIL() << "loaded";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message(), "ファイル :/no/such/picture.bmp は開けません");
    }
}

}  // namespace
