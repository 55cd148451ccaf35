// Decoding a card-sized 4-bit bitmap, a button-sized 8-bit one and a large 24-bit one, by our
// decoder and by Qt's reader on the same bytes. After the run, the ratio ours / Qt's of each
// picture is printed (at most 1.0 is the aim).
#include "BmpBuilder.h"
#include "BmpDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace bmpbuilder;

namespace {

struct Picture {
    const char* Name;
    int Bits, Width, Height;
};

const Picture Pictures[] = {
    {"card_110x171_4bit", 4, 110, 171},
    {"button_123x63_8bit", 8, 123, 63},
    {"large_2048x2048_24bit", 24, 2048, 2048},
};

std::vector<std::uint8_t> FileOf(const Picture& picture)
{
    BmpSpec spec;
    spec.Bits = picture.Bits;
    spec.Width = picture.Width;
    spec.Height = picture.Height;
    return WriteBmp(spec);
}

void Ours(benchmark::State& state, Picture picture)
{
    const std::vector<std::uint8_t> file = FileOf(picture);
    for (auto _ : state) {
        DecodedBitmap bitmap = DecodeBitmap(file);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void QtReader(benchmark::State& state, Picture picture)
{
    const std::vector<std::uint8_t> file = FileOf(picture);
    const QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        QImage image = reader.read();
        if (image.isNull())
            state.SkipWithError("Qt could not read the picture");
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// Keeps the time per iteration of every run so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const
    {
        std::printf("\nours / Qt's reader (real time; at most 1.0 is the aim):\n");
        for (const Picture& picture : Pictures) {
            const auto ours = times_.find(std::string("Ours/") + picture.Name);
            const auto qt = times_.find(std::string("Qt/") + picture.Name);
            if (ours != times_.end() && qt != times_.end() && qt->second > 0)
                std::printf("  %-24s %.2f\n", picture.Name, ours->second / qt->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Picture& picture : Pictures) {
        benchmark::RegisterBenchmark((std::string("Ours/") + picture.Name).c_str(), Ours, picture)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Qt/") + picture.Name).c_str(), QtReader, picture)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
