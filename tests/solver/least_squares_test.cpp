// The squared error and its gradient: the worked grids, the accumulation into g, empty grids and
// degrees, the power rule, agreement with the term-by-term sums, and where their faults surface.
#include <gtest/gtest.h>

#include <cmath>

#include "solver/fit_support.h"
#include "problem/problem_state.h"
#include "solver/reference_fit.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/poly_kernels.h"
#include "solver/least_squares.h"

namespace kurvo::testing {
namespace {

//                          A1..A9                        C   D   N  n
const ProblemSetup kOne = {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 2, 2, 1, 0};   // f ≡ 1 on 0, 1, 2
const ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, -1, 1, 2, 2, 0};  // f = x on −1, 0, 1

TEST(LeastSquaresTest, WorkedGrids)
{
    SetProblem(kOne);
    vect g = MakeVect({0, 0});
    EXPECT_EQ(SquaredError(MakeVect({0, 0})), 3);
    Gradient(g, MakeVect({0, 0}));
    EXPECT_EQ(Elements(g), (std::vector<long double>{-6, -6}));  // 0^0 = 1 counts x = 0
    Gradient(g, MakeVect({0, 0}));
    EXPECT_EQ(Elements(g), (std::vector<long double>{-12, -12}));

    EXPECT_EQ(SquaredError(MakeVect({1, 0})), 0);
    Gradient(g, MakeVect({1, 0}));
    EXPECT_EQ(Elements(g), (std::vector<long double>{-12, -12}));

    SetProblem(kLine);
    vect h = MakeVect({0, 0, 0});
    EXPECT_EQ(SquaredError(h), 2);
    Gradient(h, MakeVect({0, 0, 0}));
    EXPECT_EQ(Elements(h), (std::vector<long double>{0, -4, 0}));
}

TEST(LeastSquaresTest, SingleAndEmptyGrids)
{
    ProblemSetup single = kOne;
    single.C = 3;
    single.N = 0;  // the one point C
    SetProblem(single);
    vect g = MakeVect({0, 0});
    EXPECT_EQ(SquaredError(MakeVect({0, 1})), 4);  // (1 − 3)²
    Gradient(g, MakeVect({0, 1}));
    EXPECT_EQ(Elements(g), (std::vector<long double>{4, 12}));

    ProblemSetup empty = kOne;
    empty.N = -3;
    SetProblem(empty);
    EXPECT_EQ(SquaredError(MakeVect({5, 5})), 0);
    Gradient(g, MakeVect({5, 5}));
    EXPECT_EQ(Elements(g), (std::vector<long double>{4, 12}));
}

TEST(LeastSquaresTest, NegativeDegreeLeavesGradientAlone)
{
    ProblemSetup setup = {{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, -1, 0};  // f overflows
    SetProblem(setup);
    vect g;
    EXPECT_EQ(ErrorOf([&] { Gradient(g, g); }), "no error");
}

// With t = −1 a term −x^j·t is the power itself, so one point's terms added to zeros show the
// powers that the shared squares give: each must be the rule's own, bit for bit.
TEST(PowerRuleTest, SharedSquaresGiveEachPowerOfTheRule)
{
    constexpr int32_t n = 40;
    const long double minusOne = -1;
    for (long double x : {-2.0L, -1.0L, 0.0L, 1.0L, 0.1L, -1.0L / 3, 7.25L, 1e-300L, -3e200L, 1e5L}) {
        long double powers[n + 1] = {}, w[n + 1], factor[1];
        AddGradientTerms(&x, &minusOne, 1, n, w, 1, factor, powers);
        for (int32_t j = 0; j <= n; ++j)
            EXPECT_TRUE(SameBits(powers[j], reference::Power(x, j))) << x << "^" << j;
    }
    fault::Clear();  // −3e200 overflows from the 25th power on
    EXPECT_EQ(reference::Power(-2, 3), -8);
    EXPECT_EQ(reference::Power(-1, 2), 1);
    EXPECT_EQ(reference::Power(0, 0), 1);
}

struct PassCase {
    const char* name;
    ProblemSetup setup;
    std::vector<long double> c, g;
};

class PassTest : public ::testing::TestWithParam<PassCase> {};

// One pass with each residual formed once gives the sums of f and p evaluated term by term.
TEST_P(PassTest, AgreesWithTermByTermSums)
{
    SetProblem(GetParam().setup);
    vect c = MakeVect(GetParam().c);
    for (int64_t kept : {kKeptPoints, int64_t{0}}) {  // f kept, and evaluated in every pass
        LeastSquares objective(kept);
        EXPECT_TRUE(SameBits(objective.SquaredError(c), reference::SquaredError(c)));
        vect fast = MakeVect(GetParam().g), slow = MakeVect(GetParam().g);
        objective.Gradient(fast, c);
        reference::Gradient(slow, c);
        EXPECT_EQ(DifferentBits("g", Elements(fast), Elements(slow)), "");
    }
}

const PassCase kPassCases[] = {
    {"trig", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 600, 5, 0}, {0.5L, -1, 0.25L, 3, -0.1L, 0.01L},
     {0, 0, 0, 0, 0, 0}},
    {"onto_g", {{2, 1, -3, 2, 1, -1, 1, 0, -4}, -5, 5, 777, 7, 0}, {1, 2, 3, 4, 5, 6, 7, 8},
     {-0.0L, 1e-3L, -5, 1e10L, 0.3L, 0, 2, -2}},
    {"long_grid", {{0, 0, 0, 0, 1, 2, 1, 0, 0}, -1, 3, 1000, 3, 0}, {1, -1, 1, -1}, {0, 0, 0, 0}},
    {"n0", {{0, 0, 7, 1, 0, 0, 0, 0, 0}, 0, 7, 513, 0, 0}, {2.5L}, {0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PassTest, ::testing::ValuesIn(kPassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With f at 0 near e^5680, d² overflows while 2·d does not: the gradient is sound and E raises
// its overflow only when it is used.
TEST(EvaluationTest, FaultOfTheErrorWaitsForItsUse)
{
    SetProblem({{0, 0, 0, 0, 1, 5680, 0, 0, 0}, 0, 1, 1, 1, 0});
    vect c = MakeVect({0, 0});
    LeastSquares objective;
    Evaluation at;
    objective.Evaluate(c, at);
    vect expected = MakeVect({0, 0});
    reference::Gradient(expected, c);
    EXPECT_TRUE(SameBits(at.Gradient()[0], expected[0]));
    EXPECT_TRUE(SameBits(at.Gradient()[1], expected[1]));
    EXPECT_EQ(ErrorOf([&] { at.SquaredError(); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { reference::SquaredError(c); }), kFloatOverflow);
}

// Residuals 1 and grid points near 1000: x^2000 overflows in the gradient only.
TEST(EvaluationTest, FaultOfTheGradientWaitsForItsUse)
{
    SetProblem({{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});
    vect c;
    VectInit(c, 2001);
    LeastSquares objective;
    Evaluation at;
    objective.Evaluate(c, at);
    EXPECT_EQ(at.SquaredError(), 3);
    EXPECT_EQ(ErrorOf([&] { at.Gradient(); }), kFloatOverflow);
    vect g;
    VectInit(g, 2001);
    EXPECT_EQ(ErrorOf([&] { objective.Gradient(g, c); }), kFloatOverflow);
}

TEST(EvaluationTest, OverflowOfFIsRaisedByTheFirstUse)
{
    SetProblem({{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, 1, 0});
    vect c = MakeVect({0, 0});
    EXPECT_EQ(ErrorOf([&] { LeastSquares(); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { LeastSquares(0).SquaredError(c); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { SquaredError(c); }), kFloatOverflow);
}

}  // namespace
}  // namespace kurvo::testing
