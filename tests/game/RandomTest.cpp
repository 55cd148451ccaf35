// The random source must be bit-exact: a seed fixes every deal of a game.

#include "Random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, SeedZero)
{
    TRandom random;
    random.SeedRandom(0);
    EXPECT_EQ(random.Low, 1u);
    EXPECT_EQ(random.High, 0u);
    EXPECT_EQ(random.DrawRandom(), 346);
    // The opening deal's first two exchanges.
    TRandom deal;
    deal.SeedRandom(0);
    const std::array<int, 4> positions{deal.DrawRandom() % 52, deal.DrawRandom() % 52, deal.DrawRandom() % 52,
                                       deal.DrawRandom() % 52};
    EXPECT_EQ(positions, (std::array<int, 4>{34, 50, 40, 20}));
}

TEST(Random, DrawsFromSeveralSeeds)
{
    // Worked out with arbitrary-precision integers: the low half after seeding, four draws, and the
    // state after them (the top bit of the high half is kept in the state though never returned).
    struct Case {
        std::uint32_t seed;
        std::uint32_t seededLow;
        std::array<std::int32_t, 4> draws;
        std::uint32_t low, high;
    } cases[] = {
        {0u, 1u, {346, 13854878, 1621890440, 816282396}, 1673446125u, 2963766044u},
        {1u, 22695478u, {1410184549, 672584604, 1915668986, 576821944}, 3558641938u, 2724305592u},
        {0xFFFFFFFFu, 4272271820u, {737319811, 1903449241, 1408188579, 100768176}, 4083217608u, 2248251824u},
        {1765432100u, 3212957301u, {1434195107, 1880393317, 178455626, 108688919}, 1788405537u, 2256172567u},
    };
    for (const Case& c : cases) {
        TRandom random;
        random.SeedRandom(c.seed);
        EXPECT_EQ(random.Low, c.seededLow) << c.seed;
        EXPECT_EQ(random.High, 0u) << c.seed;
        std::array<std::int32_t, 4> draws{};
        for (auto& draw : draws)
            draw = random.DrawRandom();
        EXPECT_EQ(draws, c.draws) << c.seed;
        EXPECT_EQ(random.Low, c.low) << c.seed;
        EXPECT_EQ(random.High, c.high) << c.seed;
    }
}

}  // namespace
