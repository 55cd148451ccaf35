#pragma once
// A pay table: the nine payouts and the lowest pair that pays, and how a five-card hand is judged
// against it.

#include "Cards.h"
#include "Hand.h"
#include "PayTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace odds {

// The table's hand codes, 0 (nothing) to 9 (royal flush), as the game's judge numbers them.
constexpr int CodeCount = HandCodeCount;
constexpr int Code(HandCode code) noexcept
{
    return static_cast<int>(code);
}
constexpr int OnePairCode = Code(HandCode::OnePair);

// The payouts by the table's payout rows: royal flush first, one pair last.
using Payouts = std::array<std::int64_t, PayRowCount>;
// What the game's table pays from its start-up on.
constexpr Payouts TablePayouts = [] {
    Payouts payouts{};
    for (int row = 0; row < PayRowCount; ++row)
        payouts[static_cast<std::size_t>(row)] = ::PayTable[static_cast<std::size_t>(row)].StartPayout;
    return payouts;
}();
// Payouts larger than this are refused, so every sum the engine forms fits its integers.
constexpr std::int64_t MaxPayout = 1'000'000'000;

struct PayRules {
    Payouts payouts = TablePayouts;
    // The lowest pair rank that pays (0, the two, means any pair, as on the table).
    int minPair = 0;

    std::int64_t PayForCode(int code) const noexcept
    {
        return code == 0 ? 0 : payouts[static_cast<std::size_t>(PayRow(static_cast<HandCode>(code)))];
    }
};

// "500,200,...": nine comma-separated non-negative integers up to MaxPayout, or an error text that
// the caller puts after the name of what it reads.
std::optional<Payouts> ParsePayouts(std::string_view text, std::string& error);

// A judged hand in a little more detail than its code: codes 0 and 2..9 stand for themselves, and
// one pair is split by the rank of the pair, PairCategory(rank), so that a minimum pair can be applied.
constexpr int FirstPairCategory = CodeCount;
constexpr int CategoryCount = FirstPairCategory + RankCount;
constexpr int PairCategory(int rank) noexcept
{
    return FirstPairCategory + rank;
}
constexpr bool IsPairCategory(int category) noexcept
{
    return category >= FirstPairCategory;
}

constexpr int CodeOfCategory(int category) noexcept
{
    return IsPairCategory(category) ? OnePairCode : category;
}

// Judges five ranks in ascending order (ace high), as the table does: A-2-3-4-5 and 10-J-Q-K-A are
// straights, nothing wraps round the king. flush: the five cards are of one suit.
constexpr int Categorize(const int* r, bool flush) noexcept
{
    const int equalNeighbours = (r[0] == r[1]) + (r[1] == r[2]) + (r[2] == r[3]) + (r[3] == r[4]);
    switch (equalNeighbours) {
    case 0: {
        const bool wheel = r[4] == Ace && r[3] == 3;  // A-2-3-4-5: the ace plays low
        if (r[0] + 4 == r[4] || wheel) {
            if (!flush)
                return Code(HandCode::Straight);
            return Code(r[0] == Ten ? HandCode::RoyalFlush : HandCode::StraightFlush);
        }
        return Code(flush ? HandCode::Flush : HandCode::NoHand);
    }
    case 1:
        for (int k = 0; k < 4; ++k)
            if (r[k] == r[k + 1])
                return PairCategory(r[k]);
        return Code(HandCode::NoHand);  // not reached
    case 2:
        return Code(r[0] == r[2] || r[1] == r[3] || r[2] == r[4] ? HandCode::ThreeCard : HandCode::TwoPair);
    default:
        return Code(r[0] == r[3] || r[1] == r[4] ? HandCode::FourCard : HandCode::FullHouse);
    }
}

// What each category pays and whether it is a pair at or above the minimum, for one pay table.
struct CategoryPays {
    explicit CategoryPays(const PayRules& table) noexcept
    {
        for (int category = 0; category < CategoryCount; ++category) {
            const int code = CodeOfCategory(category);
            const bool pair = IsPairCategory(category);
            const bool lowPair = pair && category - FirstPairCategory < table.minPair;
            paidPair[category] = pair && !lowPair;
            pay[category] = lowPair ? 0 : table.PayForCode(code);
        }
    }
    std::array<std::int64_t, CategoryCount> pay{};
    std::array<bool, CategoryCount> paidPair{};
};

}  // namespace odds
