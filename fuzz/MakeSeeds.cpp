// Writes the seed corpora of the fuzz targets: pictures (bitmaps in every layout the decoder
// reads, an icon, and the generated card table's pictures when its folder is given), each after
// the byte that picks its extension in fuzz_picture; and card files, good and broken.
// Usage: fuzz_seeds <picture folder> <card-file folder> [<card table folder>]
#include "BmpBuilder.h"
#include "StandardDeck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace bmpbuilder;

namespace {

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Save(const std::filesystem::path& path, const std::string& text)
{
    Save(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

BmpSpec Spec(int headerSize, int bits, int width, int height, std::uint32_t compression = Rgb)
{
    BmpSpec spec;
    spec.HeaderSize = headerSize;
    spec.Bits = bits;
    spec.Width = width;
    spec.Height = height;
    spec.Compression = compression;
    spec.Seed = static_cast<std::uint32_t>(headerSize + bits * 7 + width * 3 + height);
    return spec;
}

std::vector<BmpSpec> BitmapSeeds()
{
    std::vector<BmpSpec> seeds;
    for (int header : {12, 40, 52, 56, 64, 108, 124}) {
        for (int bits : {1, 4, 8, 24})
            seeds.push_back(Spec(header, bits, 5, header == 40 ? -3 : 3));
        if (header == 12)
            continue;
        seeds.push_back(Spec(header, 16, 3, 2));
        seeds.push_back(Spec(header, 32, 3, 2));
        BmpSpec fields = Spec(header, header == 108 ? 16 : 32, 3, 2, Bitfields);
        fields.Masks[0] = 0x0000f800;
        fields.Masks[1] = 0x000007e0;
        fields.Masks[2] = 0x0000001f;
        fields.Masks[3] = header >= 56 ? 0xff000000 : 0;
        seeds.push_back(fields);
    }
    BmpSpec shortPalette = Spec(40, 8, 4, 4);
    shortPalette.PaletteColors = 3;
    shortPalette.ColorsUsed = 3;
    seeds.push_back(shortPalette);
    BmpSpec gap = Spec(40, 24, 2, 2);
    gap.Gap = 6;
    seeds.push_back(gap);
    BmpSpec rle8 = Spec(40, 8, 6, 4, Rle8);
    rle8.Pixels = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 1, 1, 2, 7, 0, 0, 6, 5, 0, 1};
    seeds.push_back(rle8);
    BmpSpec rle4 = Spec(40, 4, 7, 3, Rle4);
    rle4.Pixels = {7, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 2, 2, 0, 2, 0x89, 0, 1};
    seeds.push_back(rle4);
    return seeds;
}

// The first byte of a fuzz_picture input picks the file's extension: 0 ".bmp", 1 ".BMP", 2 ".ico".
std::vector<std::uint8_t> PictureInput(std::uint8_t extension, std::vector<std::uint8_t> bytes)
{
    bytes.insert(bytes.begin(), extension);
    return bytes;
}

// A one-pixel icon: the directory, one entry, and a 1-bit bitmap of double height (colour and
// transparency mask) without its file header.
std::vector<std::uint8_t> TinyIcon()
{
    std::vector<std::uint8_t> icon;
    Put16(icon, 0);
    Put16(icon, 1);
    Put16(icon, 1);
    icon.insert(icon.end(), {1, 1, 2, 0});
    Put16(icon, 1);
    Put16(icon, 1);
    Put32(icon, 40 + 8 + 4 + 4);
    Put32(icon, 6 + 16);
    for (std::uint32_t v : {40u, 1u, 2u})
        Put32(icon, v);
    Put16(icon, 1);
    Put16(icon, 1);
    for (int i = 0; i < 6; ++i)
        Put32(icon, 0);
    icon.insert(icon.end(), {0, 0, 0, 0, 0xff, 0xff, 0xff, 0});  // palette: black, white
    icon.insert(icon.end(), {0x80, 0, 0, 0});                    // the pixel: white
    icon.insert(icon.end(), {0, 0, 0, 0});                       // opaque
    return icon;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <picture folder> <card-file folder> [<card table folder>]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path pictures = argv[1];
    const std::filesystem::path cards = argv[2];
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(cards);

    int n = 0;
    for (const BmpSpec& spec : BitmapSeeds())
        Save(pictures / ("seed" + std::to_string(n++)), PictureInput(0, WriteBmp(spec)));
    Save(pictures / "icon", PictureInput(2, TinyIcon()));
    ++n;
    if (argc == 4) {
        // The real pictures and card file, as the game reads them.
        for (const auto& entry : std::filesystem::directory_iterator(argv[3])) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".BMP") {
                Save(pictures / ("table-" + name), PictureInput(1, bytes));
                ++n;
            } else if (name == "Card.dat") {
                Save(cards / "table.dat", bytes);
            }
        }
    }

    const std::string good = StandardCardText();
    Save(cards / "good.dat", good);
    Save(cards / "crlf.dat", StandardCardText("\r\n"));
    Save(cards / "one-line.dat", StandardCardText(" "));
    Save(cards / "short.dat", good.substr(0, good.size() / 2));
    Save(cards / "long-name.dat", "0 1 1 ABCDEFGHIJKLMNOP.BMP\n" + good);
    Save(cards / "big-number.dat", "99999999999 1 1 S01.BMP\n" + good);
    Save(cards / "signs.dat", "-0 +13 -1 X.BMP\n" + good);
    Save(cards / "empty.dat", std::string());
    std::printf("seeds: %d pictures, %d card files\n", n, argc == 4 ? 9 : 8);
    return 0;
}
