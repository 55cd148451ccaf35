#pragma once
// The game's random source: a 64-bit linear congruential generator held as two 32-bit halves.
// Seeded once from the clock and drawn from only by the shuffle, so a seed fixes every deal.

#include <cstdint>

struct TRandom {
    std::uint32_t Low = 0;
    std::uint32_t High = 0;

    // The seed passes once through the 32-bit step; the high half starts at zero.
    void SeedRandom(std::uint32_t seed) noexcept
    {
        Low = seed * 22695477u + 1u;
        High = 0;
    }

    // Advances the 64-bit state and returns its high half without the top bit: 0 to 2147483647.
    std::int32_t DrawRandom() noexcept
    {
        constexpr std::uint64_t multiplier = (std::uint64_t{0x15A} << 32) | 0x4E35u;
        std::uint64_t state = (std::uint64_t{High} << 32) | Low;
        state = state * multiplier + 1u;
        Low = static_cast<std::uint32_t>(state);
        High = static_cast<std::uint32_t>(state >> 32);
        return static_cast<std::int32_t>(High & 0x7FFFFFFFu);
    }
};
