// Writes the card table the game is played from (Card.dat, the 52 faces, the two main-button
// pictures), the pictures the program carries (built-in button, version dialog's ace, icons) and a
// contact sheet of the deck.
//
//   tarvello_cardgen table <folder>
//   tarvello_cardgen pictures <folder>     writes <folder>/pictures/*.bmp and <folder>/icons/*.png
//   tarvello_cardgen sheet <file.png>

#include "BmpWriter.h"
#include "CardArt.h"
#include "IndexedPicture.h"
#include "Pictures.h"
#include "StandardDeck.h"
#include "TarvelloBuild.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void WriteBytes(const QString& path, const void* data, std::size_t size)
{
    std::ofstream out(path.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.toStdString());
}

void WriteBitmap(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    WriteBytes(path, bytes.data(), bytes.size());
}

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create the folder " + path.toStdString());
}

void SavePng(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Card faces carry a few dozen colours besides their edge smoothing: 256 colours keep them exact.
IndexedPicture FacePicture(const TCard& card)
{
    return IndexedPicture::WithOwnPalette(DrawCardFace(SuitOf(card), card.Rank), 256);
}

void WriteTable(const QString& folder)
{
    MakeFolder(folder);
    for (const TCard& card : StandardDeck())
        WriteBitmap(folder + '/' + QString::fromLatin1(card.ImageFile), FacePicture(card).Encode(8));
    const std::string cardFile = StandardCardText();
    WriteBytes(folder + "/Card.dat", cardFile.data(), cardFile.size());
    WriteBitmap(folder + "/CH_BOT1.BMP", IndexedPicture::WithOwnPalette(DrawButton(ChangeButtonLook()), 256).Encode(8));
    WriteBitmap(folder + "/NEW_BOT1.BMP",
                IndexedPicture::WithOwnPalette(DrawButton(NewDealButtonLook()), 256).Encode(8));
}

void WritePictures(const QString& folder)
{
    MakeFolder(folder + "/pictures");
    MakeFolder(folder + "/icons");
    WriteBitmap(folder + "/pictures/button.bmp",
                IndexedPicture::WithOwnPalette(DrawButton(ChangeButtonLook()), 256).Encode(8));
    WriteBitmap(folder + "/pictures/ace.bmp",
                IndexedPicture::FromImage(DrawAceOfSpadesPicture(), StandardPalette16()).Encode(4));
    for (const int size : Build::IconSizes)
        SavePng(DrawIcon(size).convertToFormat(QImage::Format_ARGB32),
                folder + QStringLiteral("/icons/tarvello-%1.png").arg(size));
}

// The whole deck as the game shows it (after the palette reduction), suit by suit, with the two
// main-button pictures below, on the table's green.
void WriteSheet(const QString& path)
{
    constexpr int gap = 8;
    constexpr int columns = RanksPerSuit;
    constexpr int rows = DeckSize / RanksPerSuit;
    const int width = gap + columns * (CardWidth + gap);
    const int height = gap + rows * (CardHeight + gap) + ButtonHeight + gap;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(0, 128, 0));
    QPainter painter(&sheet);
    const std::array<TCard, DeckSize> deck = StandardDeck();
    for (std::size_t i = 0; i < deck.size(); ++i) {
        const int column = static_cast<int>(i % columns);
        const int row = static_cast<int>(i / columns);
        painter.drawImage(gap + column * (CardWidth + gap), gap + row * (CardHeight + gap),
                          FacePicture(deck[i]).ToImage());
    }
    const int buttonTop = gap + rows * (CardHeight + gap);
    painter.drawImage(gap, buttonTop, IndexedPicture::WithOwnPalette(DrawButton(ChangeButtonLook()), 256).ToImage());
    painter.drawImage(2 * gap + ButtonWidth, buttonTop,
                      IndexedPicture::WithOwnPalette(DrawButton(NewDealButtonLook()), 256).ToImage());
    painter.end();
    SavePng(sheet, path);
}

int Usage()
{
    std::fputs("usage: tarvello_cardgen table <folder> | pictures <folder> | sheet <file.png>\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);  // fonts need the application object
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        return Usage();
    const QString mode = arguments[1];
    const QString target = arguments[2];
    try {
        if (mode == "table")
            WriteTable(target);
        else if (mode == "pictures")
            WritePictures(target);
        else if (mode == "sheet")
            WriteSheet(target);
        else
            return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tarvello_cardgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
