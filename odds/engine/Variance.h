#pragma once
// How far one hand's payout strays from its mean, exactly: the variance as a fraction in lowest terms.

#include "Combinatorics.h"
#include "Game.h"

#include <cmath>
#include <string>

namespace odds {

struct Variance {
    // In lowest terms, as decimal digits: for large payouts they outgrow 128 bits.
    std::string numerator = "0";
    std::string denominator = "1";
    double value = 0;

    double StandardDeviation() const noexcept { return std::sqrt(value); }
};

// The variance of a payout over outcomes of total weight `weight`, from the payout summed over them
// and the squared payout summed: (weight * squares - sum^2) / weight^2. All three are non-negative.
Variance VarianceOf(Int128 weight, Int128 sum, Int128 squares);

// The squared payouts summed over final hands counted by the line of the game they are.
template <class Counts>
Int128 SquaredPayouts(const Game& game, const Counts& lines) noexcept
{
    Int128 squares = 0;
    for (int line = 0; line < game.LineCount(); ++line) {
        const Int128 pay = game.Pay(line);
        squares += static_cast<Int128>(lines[static_cast<std::size_t>(line)]) * pay * pay;
    }
    return squares;
}

}  // namespace odds
