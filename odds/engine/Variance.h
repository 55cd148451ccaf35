#pragma once
// How far one hand's payout strays from its mean, exactly: the variance as a fraction in lowest terms.

#include "Combinatorics.h"
#include "PayRules.h"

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

// The squared payouts summed over final hands counted by code (codes[c] for c from 1 to 9, each
// code once; the pairs counted by paidPairs alone, as lower pairs pay nothing).
template <class Counts>
Int128 SquaredPayouts(const PayRules& table, const Counts& codes, Int128 paidPairs) noexcept
{
    Int128 squares = 0;
    for (int code = 1; code < CodeCount; ++code) {
        const Int128 pay = table.PayForCode(code);
        const Int128 count =
            code == OnePairCode ? paidPairs : static_cast<Int128>(codes[static_cast<std::size_t>(code)]);
        squares += count * pay * pay;
    }
    return squares;
}

}  // namespace odds
