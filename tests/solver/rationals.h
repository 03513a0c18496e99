// Extended values as the exact rationals they are, for tests that check a result against a sum of
// their own without rounding.
#pragma once

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kurvo::testing {

// Every extended value is m·2^(e − 64) with an integer m of 64 bits.
inline mpq_class Rational(long double v)
{
    int e = 0;
    const long double m = std::ldexp(std::frexp(std::fabs(v), &e), 64);
    mpq_class q(mpz_class(static_cast<unsigned long>(m)));
    if (e >= 64)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), e - 64);
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), 64 - e);
    return v < 0 ? mpq_class(-q) : q;
}

inline std::vector<mpq_class> Rationals(const std::vector<long double>& values)
{
    std::vector<mpq_class> exact;
    for (long double v : values)
        exact.push_back(Rational(v));
    return exact;
}

// |v − exact| is at most half a unit in the last place of an extended value of exact's size.
inline ::testing::AssertionResult WithinRounding(long double v, const mpq_class& exact)
{
    mpq_class error = abs(Rational(v) - exact);
    mpq_mul_2exp(error.get_mpq_t(), error.get_mpq_t(), 64);
    if (error <= abs(exact))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "reported " << static_cast<double>(v) << ", exact " << exact.get_d();
}

}  // namespace kurvo::testing
