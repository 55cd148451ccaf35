// Decoding a card-sized 4-bit bitmap, a button-sized 8-bit one and a large 24-bit one, by our
// decoder and by Qt's reader on the same bytes. After the run, the ratio ours / Qt's of each
// picture is printed (at most 1.0 is the aim).
//
// Then the worst pictures inside BitmapLimits, each loaded from its file into an image control
// as the game loads a card: the time of one load, and the peak memory of a fresh process that
// makes one load (counters peak_MiB, the whole process, and load_MiB, what the load added).
#include "BmpBuilder.h"
#include "BmpDecoder.h"
#include "ProcStatus.h"
#include "TImage.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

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

struct WorstPicture {
    const char* Name;
    BmpSpec Spec;
};

std::vector<WorstPicture> WorstPictures()
{
    // A few bytes of run-length data that end the picture at once: the largest picture for the
    // smallest file.
    BmpSpec bomb;
    bomb.Bits = 8;
    bomb.Compression = Rle8;
    bomb.Width = BitmapLimits::MaxSide;
    bomb.Height = static_cast<int>(BitmapLimits::MaxPixels / BitmapLimits::MaxSide);
    bomb.PaletteColors = 1;
    bomb.ColorsUsed = 1;
    bomb.Pixels = {0, 1};
    // The largest file: the largest picture at 32 bits a pixel (16 MiB).
    BmpSpec largest = bomb;
    largest.Bits = 32;
    largest.Compression = Rgb;
    largest.PaletteColors = -1;
    largest.ColorsUsed = 0;
    largest.Pixels.clear();
    return {{"rle8_4096x1024_in_60_bytes", bomb}, {"rgb32_4096x1024_16MiB", largest}};
}

std::string WriteFile(const QTemporaryDir& folder, const char* name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = folder.filePath(QString::fromLatin1(name) + ".bmp").toStdString();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The child's side: one load into a control; prints the peak resident size before and after, KiB.
int LoadOnce(int argc, char** argv, const char* path)
{
    QApplication app(argc, argv);
    TImage image(nullptr);
    image.SetAutoSize(true);
    const long before = ProcStatusKiB("VmHWM");
    image.LoadFromFile(path);
    std::printf("%ld %ld\n", before, ProcStatusKiB("VmHWM"));
    return 0;
}

// Runs this program again with --load-once on the file and reads what it prints.
bool MeasureInChild(const std::string& path, long& before, long& after)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char self[] = "/proc/self/exe";
    char flag[] = "--load-once";
    std::string file = path;
    char* args[] = {self, flag, file.data(), nullptr};
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, self, &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char text[128] = {};
    std::size_t length = 0;
    for (ssize_t count;
         length < sizeof text - 1 && (count = read(pipeEnds[0], text + length, sizeof text - 1 - length)) > 0;)
        length += static_cast<std::size_t>(count);
    close(pipeEnds[0]);
    int status = 0;
    if (spawned)
        waitpid(child, &status, 0);
    return spawned && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text, "%ld %ld", &before, &after) == 2;
}

void WorstLoad(benchmark::State& state, WorstPicture picture)
{
    QTemporaryDir folder;
    const std::string path = WriteFile(folder, picture.Name, WriteBmp(picture.Spec));
    TImage image(nullptr);
    image.SetAutoSize(true);
    for (auto _ : state) {
        image.LoadFromFile(path);
        benchmark::DoNotOptimize(image.Picture().constBits());
    }
    long before = 0, after = 0;
    if (!MeasureInChild(path, before, after)) {
        state.SkipWithError("the measuring child failed");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(after) / 1024;
    state.counters["load_MiB"] = static_cast<double>(after - before) / 1024;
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], "--load-once") == 0)
        return LoadOnce(argc, argv, argv[2]);
    QApplication app(argc, argv);
    for (const Picture& picture : Pictures) {
        benchmark::RegisterBenchmark((std::string("Ours/") + picture.Name).c_str(), Ours, picture)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Qt/") + picture.Name).c_str(), QtReader, picture)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const WorstPicture& picture : WorstPictures())
        benchmark::RegisterBenchmark((std::string("WorstLoad/") + picture.Name).c_str(), WorstLoad, picture)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
