// Coefficient vectors: shared storage that only VectInit detaches, and the seven operations over
// the indices 0..n of a vect of n + 1 elements.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/fit_support.h"
#include "runtime/error.h"
#include "poly/vect.h"

namespace kurvo::testing {
namespace {

class VectTest : public ::testing::Test {};

TEST_F(VectTest, PolyValueByHornersRule)
{
    vect c = MakeVect({1, -3, 2});
    EXPECT_EQ(PolyValue(c, 2), 3);
    EXPECT_EQ(PolyValue(c, 1), 0);
    EXPECT_EQ(PolyValue(c, 0.5L), 0);
}

// The degree is the length: a vect of a lower degree than another problem's is read no further
// than its own elements (under the sanitizers, a read past them fails the test).
TEST_F(VectTest, TheLengthBoundsEveryOperation)
{
    EXPECT_FALSE(std::signbit(PolyValue(MakeVect({-0.0L}), 7)));  // −0 + the +0 accumulator
    EXPECT_EQ(PolyValue(MakeVect({2.5L, 9}), 10), 92.5L);
    EXPECT_EQ(PolyValue(MakeVect({2.5L}), 1e10L), 2.5L);
    EXPECT_EQ(VectNorm(MakeVect({-3, 4})), 5);
    EXPECT_EQ(MaxChange(MakeVect({1}), MakeVect({1}), 0), 0);
    EXPECT_EQ(MaxChange(MakeVect({1, 0}), MakeVect({1, 50}), 0), 50);
    vect out;
    VectSum(out, MakeVect({1, 2, 3}), MakeVect({1, 1, 1}));
    EXPECT_EQ(Coefficients(out), (std::vector<long double>{2, 3, 4}));
    VectNeg(out, MakeVect({5}));  // only the first element of out is written
    EXPECT_EQ(Coefficients(out), (std::vector<long double>{-5, 3, 4}));
}

TEST_F(VectTest, VectNormOfZerosIsOne)
{
    EXPECT_EQ(VectNorm(MakeVect({0, 0})), 1);
    EXPECT_EQ(VectNorm(MakeVect({3, 4})), 5);
    EXPECT_EQ(VectNorm(MakeVect({0x1p-9000L, 0})), 1);  // the square underflows to zero
}

struct ChangeCase {
    long double eps;
    long double expected;
};

class MaxChangeTest : public VectTest, public ::testing::WithParamInterface<ChangeCase> {};

// a = (3, 4) has the norm 5: from eps = 5 on the change is relative, above it absolute.
TEST_P(MaxChangeTest, RelativeUnlessTheNormIsBelowEps)
{
    EXPECT_EQ(MaxChange(MakeVect({3, 4}), MakeVect({3.5L, 4}), GetParam().eps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AroundEps, MaxChangeTest,
                         ::testing::Values(ChangeCase{-1, 0.5L / 5}, ChangeCase{0, 0.5L / 5},
                                           ChangeCase{5, 0.5L / 5},
                                           ChangeCase{std::nextafter(5.0L, 6.0L), 0.5L},
                                           ChangeCase{1e6L, 0.5L}));

TEST_F(VectTest, MaxChangeFromZerosIsAbsolute)
{
    for (long double eps : {-1.0L, 0.0L, 1e-6L, 1e6L})
        EXPECT_EQ(MaxChange(MakeVect({0, 0, 0}), MakeVect({1, -7, 2}), eps), 7);
}

TEST_F(VectTest, CopiesShareElements)
{
    vect a = MakeVect({1, 2});
    vect b = a;
    b[0] = 10;
    EXPECT_EQ(a[0], 10);
    VectNeg(b, a);  // writes through b's storage, which is a's
    EXPECT_EQ(a[0], -10);
    EXPECT_EQ(a[1], -2);
}

TEST_F(VectTest, VectInitDetachesOnlyItsOwnVect)
{
    vect a = MakeVect({1, 2});
    vect b = a;
    VectInit(b, 2);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(b[0], 0);
    b[1] = 5;
    EXPECT_EQ(a[1], 2);

    VectInit(b, 0);
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.count, 0);
}

TEST_F(VectTest, VectInitOfOwnStorageClearsIt)
{
    vect a = MakeVect({1, -2});
    VectInit(a, 2);
    EXPECT_EQ(a[0], 0);
    EXPECT_FALSE(std::signbit(a[1]));
}

TEST_F(VectTest, SumAndDiffUseTheOperandsOnEntry)
{
    vect a = MakeVect({5, 7});
    vect old = a;
    vect b = MakeVect({1, 2});
    VectDiff(a, a, b);
    EXPECT_EQ(Coefficients(a), (std::vector<long double>{4, 5}));
    EXPECT_EQ(Coefficients(old), (std::vector<long double>{5, 7}));
    VectSum(b, a, b);
    EXPECT_EQ(Coefficients(b), (std::vector<long double>{5, 7}));
}

TEST_F(VectTest, VectNegInPlaceFlipsTheSignOfZero)
{
    vect a = MakeVect({0, -0.0L, 3});
    VectNeg(a, a);
    EXPECT_TRUE(std::signbit(a[0]));
    EXPECT_EQ(a[0], 0);
    EXPECT_FALSE(std::signbit(a[1]));
    EXPECT_EQ(a[2], -3);
}

TEST_F(VectTest, VectInitRefusesWhatItCannotGive)
{
    vect v = MakeVect({1});
    EXPECT_EQ(ErrorOf([&] { VectInit(v, -1); }), kRangeCheck);
    EXPECT_EQ(ErrorOf([&] { VectInit(v, 2000000001); }), kOutOfMemory);  // 32 GB
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(v[0], 1);
}

// The result takes the length of the first operand, whatever out held before.
TEST_F(VectTest, SumAndDiffGiveOutTheLengthOfTheirOperands)
{
    vect out = MakeVect({1});
    VectDiff(out, MakeVect({5, 7}), MakeVect({1, 2}));
    EXPECT_EQ(Coefficients(out), (std::vector<long double>{4, 5}));
    VectSum(out, out, out);
    EXPECT_EQ(Coefficients(out), (std::vector<long double>{8, 10}));
}

TEST_F(VectTest, OverflowInAnOperationIsAnError)
{
    vect big = MakeVect({0x1p16383L});
    vect out;
    EXPECT_EQ(ErrorOf([&] { VectSum(out, big, big); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { VectNorm(big); }), kFloatOverflow);
}

}  // namespace
}  // namespace kurvo::testing
