/*
 * Measures the return of a strategy by playing hands on a real TTable behind a display that stays
 * quiet. Each round reads the dealt cards, asks StrategyHold what to keep, marks the rest, draws,
 * and takes the payout from the change in Score. The main button alternates between drawing and
 * dealing, so the order of calls in the loop matters. The payouts and their squares give the mean
 * return and its standard error.
 */
#include "TablePlay.h"

#include "Cards.h"
#include "GameOdds.h"
#include "QuietDisplay.h"
#include "StandardDeck.h"
#include "Table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace odds {

namespace {

// A private folder (mode 0700, made by mkdtemp) holding Card.dat while the table reads it; both go
// as soon as the table has started.
class TemporaryCardFile {
public:
    TemporaryCardFile()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tarvello-odds.XXXXXX";
        // mkdtemp writes the chosen name over the X characters in pattern, so the folder name is
        // taken from it afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder in " + pattern.substr(0, pattern.rfind('/')) +
                                     ": " + std::strerror(errno));
        folder_ = pattern;
        path_ = folder_ + "/Card.dat";
        const std::string text = StandardCardText();
        // Mode x makes the open fail if the file already exists, instead of overwriting it.
        std::FILE* file = std::fopen(path_.c_str(), "wx");
        const bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const bool closed = file != nullptr && std::fclose(file) == 0;
        if (!written || !closed) {
            // errno is saved first because Remove can change it. Remove is called by hand because
            // the destructor does not run when a constructor throws.
            const int error = errno;
            Remove();
            throw std::runtime_error("cannot write a temporary card file: " + std::string(std::strerror(error)));
        }
    }
    TemporaryCardFile(const TemporaryCardFile&) = delete;
    TemporaryCardFile& operator=(const TemporaryCardFile&) = delete;
    ~TemporaryCardFile() { Remove(); }

    const std::string& Path() const noexcept { return path_; }

private:
    void Remove() noexcept
    {
        // The file goes first: rmdir removes only an empty folder.
        std::remove(path_.c_str());
        rmdir(folder_.c_str());
    }

    std::string folder_;
    std::string path_;
};

} // namespace

PlayResult PlayTable(std::int64_t hands, std::uint32_t seed, const std::vector<std::uint8_t>& strategy,
                     const std::function<void(std::int64_t)>& progress)
{
    QuietDisplay display;
    TTable table(display);
    {
        const TemporaryCardFile cardFile;
        table.StartUp(seed, cardFile.Path());  // deals the first hand
    }

    PlayResult result;
    double sumSquares = 0;
    for (std::int64_t hand = 0; hand < hands; ++hand) {
        if (hand > 0)
            table.MainButton();  // the next deal
        Hand dealt{};
        for (int position = 1; position <= 5; ++position)
            dealt[position - 1] = FromTableCard(*table.Cards[HandSlot(position)]);
        const unsigned hold = StrategyHold(strategy, dealt);
        // Table positions count from 1 and hold bits from 0. The cards not held are the ones
        // marked.
        for (int position = 1; position <= 5; ++position)
            if (!(hold >> (position - 1) & 1u))
                table.ToggleMark(position);  // HOLD to CHANGE
        // The score has no bounds and wraps past 32 bits, so the payout is the difference modulo 2^32.
        const auto before = static_cast<std::uint32_t>(table.Score);
        table.MainButton();  // draw and judge
        // A score going from -2 to 3 gives 3 - 0xFFFFFFFE = 5 modulo 2^32. The signed cast keeps a
        // negative change negative.
        const auto payout =
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(table.Score) - before));
        result.paid += payout;
        sumSquares += static_cast<double>(payout) * static_cast<double>(payout);
        if (progress && (hand & 0xFFFFF) == 0)
            progress(hand);
    }
    result.hands = hands;
    result.staked = hands;
    if (hands > 0) {
        const double n = static_cast<double>(hands);
        const double mean = static_cast<double>(result.paid) / n;
        result.ret = mean;
        // The sample variance, where one hand gives 0 and max absorbs a slightly negative rounding
        // result. Payouts 0 and 2 have mean 1 and variance (4 - 2) / 1 = 2, so the standard error
        // is 1.
        const double variance = hands > 1 ? std::max(0.0, (sumSquares - n * mean * mean) / (n - 1)) : 0.0;
        result.standardError = std::sqrt(variance / n);
    }
    return result;
}

} // namespace odds
