// Coefficient vectors: shared storage that only VectInit detaches, and the seven operations over
// the indices 0..n of the current degree.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/fit_support.h"
#include "problem/problem_state.h"
#include "runtime/error.h"
#include "solver/vect.h"

namespace kurvo::testing {
namespace {

class VectTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProblemState(); }
    void Degree(int32_t n) { Problem.n = n; }
};

TEST_F(VectTest, PolyValueByHornersRule)
{
    Degree(2);
    vect c = MakeVect({1, -3, 2});
    EXPECT_EQ(PolyValue(c, 2), 3);
    EXPECT_EQ(PolyValue(c, 1), 0);
    EXPECT_EQ(PolyValue(c, 0.5L), 0);
}

TEST_F(VectTest, DegreeBoundsEveryOperationNotTheLength)
{
    Degree(0);
    vect a = MakeVect({-0.0L, 100, 200});
    EXPECT_FALSE(std::signbit(PolyValue(a, 7)));  // −0 + the +0 accumulator
    EXPECT_EQ(PolyValue(MakeVect({2.5L, 9}), 1e10L), 2.5L);
    EXPECT_EQ(VectNorm(MakeVect({-3, 4})), 3);
    EXPECT_EQ(MaxChange(MakeVect({1, 0}), MakeVect({1, 50})), 0);
}

TEST_F(VectTest, VectNormOfZerosIsOne)
{
    Degree(1);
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
    Degree(1);
    Problem.eps = GetParam().eps;
    EXPECT_EQ(MaxChange(MakeVect({3, 4}), MakeVect({3.5L, 4})), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AroundEps, MaxChangeTest,
                         ::testing::Values(ChangeCase{-1, 0.5L / 5}, ChangeCase{0, 0.5L / 5},
                                           ChangeCase{5, 0.5L / 5},
                                           ChangeCase{std::nextafter(5.0L, 6.0L), 0.5L},
                                           ChangeCase{1e6L, 0.5L}));

TEST_F(VectTest, MaxChangeFromZerosIsAbsolute)
{
    Degree(2);
    for (long double eps : {-1.0L, 0.0L, 1e-6L, 1e6L}) {
        Problem.eps = eps;
        EXPECT_EQ(MaxChange(MakeVect({0, 0, 0}), MakeVect({1, -7, 2})), 7);
    }
}

TEST_F(VectTest, CopiesShareElements)
{
    Degree(1);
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
    Degree(1);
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
    Degree(1);
    vect a = MakeVect({1, -2});
    VectInit(a, 2);
    EXPECT_EQ(a[0], 0);
    EXPECT_FALSE(std::signbit(a[1]));
}

TEST_F(VectTest, SumAndDiffUseTheOperandsOnEntry)
{
    Degree(1);
    vect a = MakeVect({5, 7});
    vect old = a;
    vect b = MakeVect({1, 2});
    VectDiff(a, a, b);
    EXPECT_EQ(Elements(a), (std::vector<long double>{4, 5}));
    EXPECT_EQ(Elements(old), (std::vector<long double>{5, 7}));
    VectSum(b, a, b);
    EXPECT_EQ(Elements(b), (std::vector<long double>{5, 7}));
}

TEST_F(VectTest, VectNegInPlaceFlipsTheSignOfZero)
{
    Degree(2);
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

// At the largest degree n + 1 wraps around to a negative length.
TEST_F(VectTest, SumAndDiffAtTheLargestDegreeAreARangeError)
{
    Degree(INT32_MAX);
    vect out = MakeVect({1});
    EXPECT_EQ(ErrorOf([&] { VectSum(out, out, out); }), kRangeCheck);
    EXPECT_EQ(ErrorOf([&] { VectDiff(out, out, out); }), kRangeCheck);
    EXPECT_EQ(Elements(out), (std::vector<long double>{1}));
}

TEST_F(VectTest, OverflowInAnOperationIsAnError)
{
    Degree(0);
    vect big = MakeVect({0x1p16383L});
    vect out;
    EXPECT_EQ(ErrorOf([&] { VectSum(out, big, big); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { VectNorm(big); }), kFloatOverflow);
}

}  // namespace
}  // namespace kurvo::testing
