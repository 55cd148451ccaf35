#include "PayRules.h"

#include <charconv>

namespace odds {

std::optional<Payouts> ParsePayouts(std::string_view text, std::string& error)
{
    Payouts payouts{};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        if (count == payouts.size()) {
            error = "needs exactly nine payouts, royal flush first";
            return std::nullopt;
        }
        std::int64_t value = 0;
        const auto [end, status] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || status != std::errc{} || end != item.data() + item.size() || value < 0 ||
            value > MaxPayout) {
            error = "'" + std::string(item) + "' is no payout from 0 to " + std::to_string(MaxPayout);
            return std::nullopt;
        }
        payouts[count++] = value;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (count != payouts.size()) {
        error = "needs exactly nine payouts, royal flush first";
        return std::nullopt;
    }
    return payouts;
}

}  // namespace odds
