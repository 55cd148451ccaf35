#pragma once
// A table display that shows nothing: it keeps only the mark captions, which the table reads back.
// Whatever plays the table without a window (the odds command, the rules tests, the benchmarks) uses it.

#include "TableDisplay.h"

#include <array>
#include <string>

class QuietDisplay : public TableDisplay {
public:
    void SetScoreText(const std::string&) override { }
    void SetPayoutText(int, const std::string&) override { }
    void SetResultText(const std::string&) override { }
    void SetResultVisible(bool) override { }
    void LoadCardPicture(int, const std::string&) override { }
    void SetMarkCaption(int position, const std::string& caption) override { marks_.at(position) = caption; }
    std::string MarkCaption(int position) const override { return marks_.at(position); }
    void SetMarkFontColor(int, TColor) override { }
    void SetMarkColor(int, TColor) override { }
    void LoadMainButtonPicture(const std::string&) override { }

private:
    std::array<std::string, 6> marks_{"", "HOLD", "HOLD", "HOLD", "HOLD", "HOLD"};
};
