#pragma once
// Exact figures as the reports print them: decimal digits, and fractions in lowest terms.

#include "Combinatorics.h"

#include <string>

namespace odds {

// An exact figure as decimal digits.
std::string DecimalString(Int128 value);

struct Fraction {
    Int128 numerator = 0;
    Int128 denominator = 1;
};
Fraction Reduced(Int128 numerator, Int128 denominator) noexcept;

}  // namespace odds
