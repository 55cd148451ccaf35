#pragma once
// Shared helpers for the rules tests: a standard card file made by code, a scratch folder, a
// recording display that can fail chosen picture loads, and a snapshot of the whole table.

#include "Card.h"
#include "CardHelpers.h"
#include "StandardDeck.h"
#include "TableDisplay.h"
#include "Table.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// A folder of its own under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the bytes to a file in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Records every write in order and keeps what the window would show.
class FakeDisplay : public TableDisplay {
public:
    void SetScoreText(const std::string& text) override;
    void SetPayoutText(int row, const std::string& text) override;
    void SetResultText(const std::string& text) override;
    void SetResultVisible(bool visible) override;
    void LoadCardPicture(int position, const std::string& fileName) override;
    void SetMarkCaption(int position, const std::string& caption) override;
    std::string MarkCaption(int position) const override;
    void SetMarkFontColor(int position, TColor color) override;
    void SetMarkColor(int position, TColor color) override;
    void LoadMainButtonPicture(const std::string& fileName) override;

    // Loads of these fail, with the framework's open error, until cleared.
    int failCardPosition = 0;    // 1..5, 0 for none
    std::string failButtonFile;  // "" for none

    std::vector<std::string> log;  // "score スコア:99", "card 3 c05.bmp", "button NEW_BOT1.BMP"...
    std::string score;
    std::array<std::string, 9> payouts;
    std::string result;
    bool resultVisible = false;
    std::array<std::string, 6> pictures;  // 1..5
    std::array<std::string, 6> captions{"", "HOLD", "HOLD", "HOLD", "HOLD", "HOLD"};
    std::array<TColor, 6> fontColors{};
    std::array<TColor, 6> colors{};
    std::string button = "(stored with the form)";
};

// Everything the table holds, to show that a refused press changed nothing.
struct TableSnapshot {
    explicit TableSnapshot(const TTable& table);
    bool operator==(const TableSnapshot&) const;

    std::int32_t nextCard, score, roundOver;
    std::array<std::int32_t, 9> payouts;  // by payout row
    std::array<TCard*, 57> cards;
    std::array<TCard, 5> hand;
    std::uint32_t low, high;
};

// The hand slots' picture names, slot 52 to 56.
std::vector<std::string> HandNames(const TTable& table);

// A table started from the standard card file in a scratch folder.
struct StartedTable {
    explicit StartedTable(std::uint32_t seed = 0);
    ScratchFolder folder;
    FakeDisplay display;
    TTable table{display};
};
