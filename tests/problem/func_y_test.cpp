// func_y evaluates the fixed formula term by term in extended precision, with the exponential
// as a power of two that overflows even under a zero factor, and sine and cosine vanishing for
// arguments the processor does not reduce.
#include <gtest/gtest.h>

#include <cmath>

#include "problem/func_y.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

class FuncYTest : public ::testing::Test {
protected:
    void SetUp() override { fault::Clear(); }

    void SetCoefficients(std::array<int32_t, 9> a) { f = {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]}; }
    long double func_y(long double x) const { return kurvo::func_y(f, x); }

    TargetFunction f;
};

TEST_F(FuncYTest, ClosedFormValues)
{
    const struct {
        std::array<int32_t, 9> a;
        long double x;
        long double f;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 1.75L, 0.0L},
        {{5, 7, 3, 2, 4, 9, 0, 0, 6}, 0.0L, 13.0L},  // f(0) = A3 + A5 + A9
        {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 3.0L, 9.0L},
        {{0, 0, 0, 0, 0, 0, 0, -2, 0}, 3.0L, -6.0L},
        {{0, 0, 0, 0, 0, 0, 0, 0, 4}, -123.5L, 4.0L},
        {{0, 0, 0, 0, 2, 3, 0, 0, 0}, 0.0L, 2.0L},
        {{0, 0, 0, 0, 0, 0, 3, -2, 1}, -2.0L, 17.0L},
    };
    for (const auto& c : cases) {
        SetCoefficients(c.a);
        EXPECT_EQ(func_y(c.x), c.f) << static_cast<double>(c.x);
    }
}

TEST_F(FuncYTest, SineAndCosineAreAccurateToAFewUnitsInTheLastPlace)
{
    SetCoefficients({1, 2, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_NEAR(static_cast<double>(func_y(0.25L) - std::sin(0.5L)), 0.0, 2e-19);
    SetCoefficients({0, 0, -3, 2, 0, 0, 0, 0, 0});
    EXPECT_NEAR(static_cast<double>(func_y(0.5L) + 3 * std::cos(1.0L)), 0.0, 6e-19);
    for (long double x : {-1500.0L, -2.5L, 0.1L, 3.14159L, 700.25L}) {
        EXPECT_NEAR(static_cast<double>(SinExtended(x) - std::sin(x)), 0.0, 1e-17) << static_cast<double>(x);
        EXPECT_NEAR(static_cast<double>(CosExtended(x) - std::cos(x)), 0.0, 1e-17) << static_cast<double>(x);
    }
}

TEST_F(FuncYTest, TheExponentialIsAccurateToExtendedPrecision)
{
    // Rounding u·log2(e) to 64 bits costs a relative error of about |u|·2^-64 in the result.
    for (long double u : {1.0L, -1.0L, 0.5L, 10.0L, -37.25L, 11356.0L}) {
        long double e = ExpAsPowerOfTwo(u);
        EXPECT_NEAR(static_cast<double>(e / std::exp(u) - 1), 0.0, (std::fabs(u) + 4) * 1e-19) << static_cast<double>(u);
    }
    EXPECT_EQ(ExpAsPowerOfTwo(0), 1.0L);
}

TEST_F(FuncYTest, SineAndCosineVanishFromTwoToTheSixtyThreeOn)
{
    const long double limit = 0x1p63L;
    const long double below = std::nextafter(limit, 0.0L);
    EXPECT_EQ(SinExtended(limit), 0.0L);
    EXPECT_EQ(SinExtended(-limit), 0.0L);
    EXPECT_EQ(CosExtended(limit), 0.0L);
    EXPECT_EQ(CosExtended(-1e30L), 0.0L);
    EXPECT_NE(SinExtended(below), 0.0L);
    EXPECT_NE(CosExtended(below), 0.0L);

    SetCoefficients({1, 2147483647, 1, -2147483647, 0, 0, 0, 0, 0});
    EXPECT_EQ(func_y(0x1p33L), 0.0L);  // both arguments are about 2^64
}

TEST_F(FuncYTest, AnExponentialBeyondTheRangeOverflowsEvenWithAZeroFactor)
{
    const struct {
        int32_t A5, A6;
        long double x;
        bool overflows;
    } cases[] = {
        {0, 20000, 1.0L, true},     {1, 11357, 1.0L, true}, {1, 11356, 1.0L, false},
        {3, 11356, 1.0L, true},  // the product with A5 leaves the range
        {1, -20000, 1.0L, false},   {0, 2, 10000.0L, true},
    };
    for (const auto& c : cases) {
        SetCoefficients({0, 0, 0, 0, c.A5, c.A6, 0, 0, 0});
        if (c.overflows) {
            EXPECT_EQ(testing::ErrorOf([&] { func_y(c.x); }), kFloatOverflow) << "A5=" << c.A5 << " A6=" << c.A6;
        } else {
            EXPECT_TRUE(std::isfinite(func_y(c.x)));
        }
    }
    SetCoefficients({0, 0, 0, 0, 1, -20000, 0, 0, 0});
    EXPECT_EQ(func_y(1.0L), 0.0L);
}

}  // namespace
}  // namespace kurvo
