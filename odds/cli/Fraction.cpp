#include "Fraction.h"

namespace odds {

std::string DecimalString(Int128 value)
{
    if (value == 0)
        return "0";
    const bool negative = value < 0;
    std::string digits;
    for (; value != 0; value /= 10) {
        const int digit = static_cast<int>(value % 10);
        digits += static_cast<char>('0' + (digit < 0 ? -digit : digit));
    }
    if (negative)
        digits += '-';
    return {digits.rbegin(), digits.rend()};
}

Fraction Reduced(Int128 numerator, Int128 denominator) noexcept
{
    Int128 a = numerator < 0 ? -numerator : numerator, b = denominator;
    while (b != 0) {
        const Int128 r = a % b;
        a = b;
        b = r;
    }
    if (a == 0)
        return {0, 1};
    return {numerator / a, denominator / a};
}

}  // namespace odds
