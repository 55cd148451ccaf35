#pragma once
// What the table writes to the window, and the one thing it reads back (the mark captions).
// The window implements it; tests implement a recording fake.

#include <cstdint>
#include <string>

// A colour as the framework stores it: red in the low byte, then green, then blue. The colour
// numbers are the framework's, declared here, without Qt, because the table writes the mark
// colours itself; the window layer adds the system colours (Colors.h).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;

class TableDisplay {
public:
    virtual ~TableDisplay() = default;

    // Label20.
    virtual void SetScoreText(const std::string& text) = 0;
    // Label10 + row, for payout row 0 (royal flush) to 8 (one pair) of PayTable.h.
    virtual void SetPayoutText(int row, const std::string& text) = 0;
    // Label19, the result banner.
    virtual void SetResultText(const std::string& text) = 0;
    virtual void SetResultVisible(bool visible) = 0;
    // Image1..Image5 for position 1..5. Loads the named picture file; throws a member of the
    // Exception family when it cannot, leaving the control as it was.
    virtual void LoadCardPicture(int position, const std::string& fileName) = 0;
    // HC1..HC5 for position 1..5.
    virtual void SetMarkCaption(int position, const std::string& caption) = 0;
    virtual std::string MarkCaption(int position) const = 0;
    virtual void SetMarkFontColor(int position, TColor color) = 0;
    virtual void SetMarkColor(int position, TColor color) = 0;
    // Image6, the main button. Throws like LoadCardPicture.
    virtual void LoadMainButtonPicture(const std::string& fileName) = 0;
};
