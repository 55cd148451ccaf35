/*
 * Looks up a code's pay row and banner text, both drawn from PayTable, and turns codes outside it
 * into exceptions before they can become array indexes.
 */
#include "PayTable.h"

#include <stdexcept>

namespace {

bool IsCode(HandCode code) noexcept
{
    return static_cast<int>(code) >= 0 && static_cast<int>(code) < HandCodeCount;
}

std::out_of_range NoSuchCode(HandCode code)
{
    return std::out_of_range("hand code " + std::to_string(static_cast<int>(code)) + " is not 0 to 9");
}

}  // namespace

const PayingHand& PayingHandOf(HandCode code)
{
    // NoHand would pass IsCode, but PayRow gives 9 - 0 = 9 for it, one past the last row, so it is
    // refused first.
    if (code == HandCode::NoHand)
        throw std::out_of_range("hand code 0 pays nothing");
    if (!IsCode(code))
        throw NoSuchCode(code);
    return PayTable[static_cast<std::size_t>(PayRow(code))];
}

const std::string& HandResultText(HandCode code)
{
    // The banner takes a std::string; these are made once, from the table.
    static const std::array<std::string, HandCodeCount> texts = [] {
        std::array<std::string, HandCodeCount> byCode{};
        byCode[static_cast<std::size_t>(HandCode::NoHand)] = NoHandText;
        // Rows run from code 9 down, so each text is filed by its own code: row 8 fills slot 1.
        for (const PayingHand& hand : PayTable)
            byCode[static_cast<std::size_t>(hand.Code)] = hand.ResultText;
        return byCode;
    }();
    if (!IsCode(code))
        throw NoSuchCode(code);
    return texts[static_cast<std::size_t>(code)];
}
