// Writes the seed corpora of the fuzz targets: bitmaps in every layout the decoder reads, and
// card files, good and broken. Usage: fuzz_seeds <bitmap folder> <card-file folder>
#include "BmpBuilder.h"
#include "StandardDeck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <bitmap folder> <card-file folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path bitmaps = argv[1];
    const std::filesystem::path cards = argv[2];
    std::filesystem::create_directories(bitmaps);
    std::filesystem::create_directories(cards);

    int n = 0;
    for (const BmpSpec& spec : BitmapSeeds())
        Save(bitmaps / ("seed" + std::to_string(n++) + ".bmp"), WriteBmp(spec));

    const std::string good = StandardCardText();
    Save(cards / "good.dat", good);
    Save(cards / "crlf.dat", StandardCardText("\r\n"));
    Save(cards / "one-line.dat", StandardCardText(" "));
    Save(cards / "short.dat", good.substr(0, good.size() / 2));
    Save(cards / "long-name.dat", "0 1 1 ABCDEFGHIJKLMNOP.BMP\n" + good);
    Save(cards / "big-number.dat", "99999999999 1 1 S01.BMP\n" + good);
    Save(cards / "signs.dat", "-0 +13 -1 X.BMP\n" + good);
    Save(cards / "empty.dat", std::string());
    std::printf("seeds: %d bitmaps, 8 card files\n", n);
    return 0;
}
