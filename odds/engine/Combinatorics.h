#pragma once
// Binomial coefficients and the colex numbering of card subsets: a sorted subset x0 < x1 < ... gets
// the number C(x0, 1) + C(x1, 2) + ..., so the subsets of each size are numbered 0, 1, 2, ... without gaps.

#include <array>
#include <cstdint>
#include <numeric>

namespace odds {

__extension__ typedef __int128 Int128;

constexpr std::int64_t Binomial(int n, int k) noexcept
{
    if (k < 0 || k > n)
        return 0;
    std::int64_t result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// C(n, k) for the 52 cards and subsets of up to five.
inline constexpr auto BinomialTable = [] {
    std::array<std::array<std::uint32_t, 6>, 53> table{};
    for (int n = 0; n <= 52; ++n)
        for (int k = 0; k <= 5; ++k)
            table[n][k] = static_cast<std::uint32_t>(Binomial(n, k));
    return table;
}();

template <std::size_t K>
constexpr std::uint32_t ColexIndex(const std::array<int, K>& sorted) noexcept
{
    std::uint32_t index = 0;
    for (std::size_t i = 0; i < K; ++i)
        index += BinomialTable[sorted[i]][i + 1];
    return index;
}

// Cards kept by a hold mask over five positions: 0 to 5.
inline constexpr std::array<int, 32> KeptCount = [] {
    std::array<int, 32> count{};
    for (unsigned mask = 0; mask < 32; ++mask)
        for (unsigned bit = 0; bit < 5; ++bit)
            count[mask] += static_cast<int>(mask >> bit & 1u);
    return count;
}();

constexpr std::int64_t HandCount = Binomial(52, 5);  // 2,598,960

// The least common multiple of the draw counts C(47, 0..5): a hold's expected payout times
// EvScale is an integer for every hold, so holds compare exactly as integers.
inline constexpr std::int64_t EvScale = [] {
    std::int64_t scale = 1;
    for (int drawn = 0; drawn <= 5; ++drawn)
        scale = std::lcm(scale, Binomial(47, drawn));
    return scale;
}();
// EvScale / C(47, 5 - kept): what a hold keeping `kept` cards multiplies its payout total by.
inline constexpr std::array<std::int64_t, 6> EvScaleByKept = [] {
    std::array<std::int64_t, 6> factor{};
    for (int kept = 0; kept <= 5; ++kept)
        factor[kept] = EvScale / Binomial(47, 5 - kept);
    return factor;
}();
static_assert(EvScale == 7'669'695);

}  // namespace odds
