#include "Variance.h"

#include <gmpxx.h>

#include <cstdint>

namespace odds {

namespace {

// With payouts up to MaxPayout, weight * squares reaches about 10^45, beyond any built-in integer:
// GMP does the arithmetic from there on. value: not negative.
mpz_class Big(Int128 value)
{
    const std::uint64_t words[2] = {static_cast<std::uint64_t>(value), static_cast<std::uint64_t>(value >> 64)};
    mpz_class big;
    mpz_import(big.get_mpz_t(), 2, -1, sizeof words[0], 0, 0, words);
    return big;
}

}  // namespace

Variance VarianceOf(Int128 weight, Int128 sum, Int128 squares)
{
    Variance variance;
    if (weight <= 0)
        return variance;
    const mpz_class total = Big(weight);
    mpq_class exact(Big(squares) * total - Big(sum) * Big(sum), total * total);
    exact.canonicalize();
    variance.numerator = exact.get_num().get_str();
    variance.denominator = exact.get_den().get_str();
    variance.value = exact.get_d();
    return variance;
}

}  // namespace odds
