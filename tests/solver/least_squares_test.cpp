// The squared error and its gradient: the worked grids, the accumulation into g, empty grids and
// degrees, the power rule, agreement with the term-by-term sums, and where their faults surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "solver/fit_support.h"
#include "solver/reference_fit.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/workers.h"
#include "poly/poly_kernels.h"
#include "solver/least_squares.h"

namespace kurvo::testing {
namespace {

//                          A1..A9                        C   D   N  n
const ProblemSetup kOne = {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 0, 2, 2, 1, 0};   // f ≡ 1 on 0, 1, 2
const ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, -1, 1, 2, 2, 0};  // f = x on −1, 0, 1

TEST(LeastSquaresTest, WorkedGrids)
{
    const FitPoints one = ProblemPoints(ProblemOf(kOne));
    vect g = MakeVect({0, 0});
    EXPECT_EQ(SquaredError(one, MakeVect({0, 0})), 3);
    Gradient(one, g, MakeVect({0, 0}));
    EXPECT_EQ(Coefficients(g), (std::vector<long double>{-6, -6}));  // 0^0 = 1 counts x = 0
    Gradient(one, g, MakeVect({0, 0}));
    EXPECT_EQ(Coefficients(g), (std::vector<long double>{-12, -12}));

    EXPECT_EQ(SquaredError(one, MakeVect({1, 0})), 0);
    Gradient(one, g, MakeVect({1, 0}));
    EXPECT_EQ(Coefficients(g), (std::vector<long double>{-12, -12}));

    const FitPoints line = ProblemPoints(ProblemOf(kLine));
    vect h = MakeVect({0, 0, 0});
    EXPECT_EQ(SquaredError(line, h), 2);
    Gradient(line, h, MakeVect({0, 0, 0}));
    EXPECT_EQ(Coefficients(h), (std::vector<long double>{0, -4, 0}));
}

TEST(LeastSquaresTest, SingleAndEmptyGrids)
{
    ProblemSetup single = kOne;
    single.C = 3;
    single.N = 0;  // the one point C
    const FitPoints atC = ProblemPoints(ProblemOf(single));
    vect g = MakeVect({0, 0});
    EXPECT_EQ(SquaredError(atC, MakeVect({0, 1})), 4);  // (1 − 3)²
    Gradient(atC, g, MakeVect({0, 1}));
    EXPECT_EQ(Coefficients(g), (std::vector<long double>{4, 12}));

    ProblemSetup empty = kOne;
    empty.N = -3;
    const FitPoints none = ProblemPoints(ProblemOf(empty));
    EXPECT_EQ(SquaredError(none, MakeVect({5, 5})), 0);
    Gradient(none, g, MakeVect({5, 5}));
    EXPECT_EQ(Coefficients(g), (std::vector<long double>{4, 12}));
}

TEST(LeastSquaresTest, NegativeDegreeLeavesGradientAlone)
{
    ProblemSetup setup = {{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, -1, 0};  // f overflows
    const ProblemState problem = ProblemOf(setup);
    vect g;
    EXPECT_EQ(ErrorOf([&] { Gradient(ProblemPoints(problem), g, g); }), kNoError);
}

// With t = −1 a term −x^j·t is the power itself, so one point's terms added to zeros show the
// powers that the shared squares give: each must be the rule's own, bit for bit.
TEST(PowerRuleTest, SharedSquaresGiveEachPowerOfTheRule)
{
    constexpr int32_t n = 40;
    const long double minusOne = -1;
    for (long double x : {-2.0L, -1.0L, 0.0L, 1.0L, 0.1L, -1.0L / 3, 7.25L, 1e-300L, -3e200L, 1e5L}) {
        long double powers[n + 1] = {}, w[n + 1], factor[1];
        AddGradientTerms(&x, &minusOne, 1, PowerRows(0, n), w, 1, factor, powers);
        for (int32_t j = 0; j <= n; ++j)
            EXPECT_TRUE(SameBits(powers[j], reference::Power(x, j))) << x << "^" << j;
    }
    fault::Clear();  // −3e200 overflows from the 25th power on
    EXPECT_EQ(reference::Power(-2, 3), -8);
    EXPECT_EQ(reference::Power(-1, 2), 1);
    EXPECT_EQ(reference::Power(0, 0), 1);
}

// Split into ranges, the rows give each sum the bits of the whole: every range forms the lower
// rows it needs itself, and the ranges cover 0..n in order.
TEST(PowerRuleTest, SplitRowsGiveTheSumsOfAllRows)
{
    const long double x[5] = {-1.5L, 0, 0.3L, 2, -7.25L}, t[5] = {1, -2, 0.5L, 3, -0.125L};
    for (int32_t n : {0, 1, 2, 5, 9, 16, 33}) {
        std::vector<long double> w((n + 1) * 5), factor(5), whole(n + 1, 0.5L);
        AddGradientTerms(x, t, 5, PowerRows(0, n), w.data(), 5, factor.data(), whole.data());
        for (int parts : {1, 2, 3, 7, 64}) {
            const std::vector<PowerRows> ranges = SplitPowerRows(n, parts);
            EXPECT_LE(ranges.size(), static_cast<size_t>(parts));
            std::vector<long double> split(n + 1, 0.5L);
            int32_t next = 0;
            for (const PowerRows& rows : ranges) {
                EXPECT_EQ(rows.First(), next);
                next = rows.Last() + 1;
                AddGradientTerms(x, t, 5, rows, w.data(), 5, factor.data(), split.data());
            }
            EXPECT_EQ(next, n + 1);
            EXPECT_EQ(DifferentBits("g", split, whole), "") << n << " in " << parts;
        }
    }
}

struct PassCase {
    const char* name;
    ProblemSetup setup;
    std::vector<long double> c, g;
};

// How f is held during a pass: kept for the whole grid, or evaluated a chunk at a time.
struct Holding {
    const char* name;
    int64_t keptPoints, chunkPoints;
};

const Holding kHoldings[] = {
    {"kept", int64_t{1} << 40, kChunkPoints},
    {"one_chunk", 0, kChunkPoints},
    {"chunks_of_7", 0, 7},
    {"chunks_of_1", 0, 1},
};

class PassTest : public ::testing::TestWithParam<std::tuple<PassCase, Holding, int, Basis>> {
protected:
    void SetUp() override
    {
        SetWorkerSettings({std::get<2>(GetParam()), true});
        reference::FitBasis = std::get<3>(GetParam());
    }
    void TearDown() override
    {
        SetWorkerSettings({});
        reference::FitBasis = Basis::Monomial;
    }
};

// The bits of a value, or the message of the error that computing it raises.
std::string Outcome(const std::function<long double()>& value)
{
    std::string bits;
    const std::string error = ErrorOf([&] {
        const long double v = value();
        unsigned char bytes[10];
        std::memcpy(bytes, &v, sizeof bytes);  // sign, exponent and significand
        for (unsigned char b : bytes)
            bits += "0123456789abcdef"[b >> 4] + std::string(1, "0123456789abcdef"[b & 15]);
    });
    return error == kNoError ? bits : error;
}

// The gradient added to g, or the message of the error that computing it raises.
std::string Outcome(const std::function<void(const vect&)>& addGradient, const vect& onto)
{
    const vect g = MakeVect(Coefficients(onto));
    const std::string error = ErrorOf([&] { addGradient(g); });
    if (error != kNoError)
        return error;
    std::string shown;
    for (long double v : Coefficients(g))
        shown += Outcome([v] { return v; }) + "\n";
    return shown;
}

// One pass with each residual formed once gives the sums of f and p evaluated term by term, in
// every basis, whether f and the abscissae are kept or formed a chunk at a time, and however many
// threads share the pass; so does a pass that faults, with the same error.
TEST_P(PassTest, AgreesWithTermByTermSums)
{
    const auto& [pass, holding, threads, basis] = GetParam();
    const ProblemState problem = ProblemOf(pass.setup);
    const ReferenceProblem given(problem);
    const vect c = MakeVect(pass.c);
    const vect other = MakeVect(pass.g);  // a second point for the pair of squared errors
    const vect zeros = MakeVect(std::vector<long double>(pass.c.size()));
    LeastSquares objective(ProblemPoints(problem, holding.keptPoints), problem.n, holding.chunkPoints,
                           ProblemOptions(problem, basis).basis);
    const std::string error = Outcome([&] { return reference::SquaredError(c); });
    EXPECT_EQ(Outcome([&] { return objective.SquaredError(c); }), error);
    SquaredErrorValue atC, atOther;
    objective.SquaredErrors(c, other, atC, atOther);
    EXPECT_EQ(Outcome([&] { return atC.Value(); }), error);
    EXPECT_EQ(Outcome([&] { return atOther.Value(); }),
              Outcome([&] { return reference::SquaredError(other); }));

    const auto reference = [&](const vect& g) { reference::Gradient(g, c); };
    EXPECT_EQ(Outcome([&](const vect& g) { objective.Gradient(g, c); }, other),
              Outcome(reference, other));

    Evaluation at;
    objective.Evaluate(c, at);
    EXPECT_EQ(Outcome([&] { return at.SquaredError(); }), error);
    const auto copy = [&](const vect& g) {
        const vect& gradient = at.Gradient();
        for (int32_t k = 0; k < g.count; ++k)
            g[k] = gradient[k];
    };
    EXPECT_EQ(Outcome(copy, zeros),
              Outcome(reference, zeros));
}

const PassCase kPassCases[] = {
    {"trig", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 600, 5, 0}, {0.5L, -1, 0.25L, 3, -0.1L, 0.01L},
     {0, 0, 0, 0, 0, 0}},
    {"onto_g", {{2, 1, -3, 2, 1, -1, 1, 0, -4}, -5, 5, 777, 7, 0}, {1, 2, 3, 4, 5, 6, 7, 8},
     {-0.0L, 1e-3L, -5, 1e10L, 0.3L, 0, 2, -2}},
    {"long_grid", {{0, 0, 0, 0, 1, 2, 1, 0, 0}, -1, 3, 1000, 3, 0}, {1, -1, 1, -1}, {0, 0, 0, 0}},
    // Rows of x^k that share a factor, summed three, two and one to a sweep, and the long
    // recurrences of T_k and P_k.
    {"degree_20", {{1, 4, 0, 0, 0, 0, 0, 0, 0}, -1, 1, 301, 20, 0},
     {0.5L, -1, 0.25L, 3, -0.1L, 0.01L, 1, 2, -3, 0, 0.5L, -1, 0.25L, 3, -0.1L, 0.01L, 1, 2, -3, 0, 7},
     std::vector<long double>(21, 0.125L)},
    // Faults inside a pass: d² overflows in E only, x^j in the gradient only (rows split apart);
    // near e^11356, 2·d overflows as well as d².
    {"error_overflows", {{0, 0, 0, 0, 1, 5680, 0, 0, 0}, 0, 1, 300, 2, 0}, {0, 0, 0}, {0, 0, 0}},
    {"both_overflow", {{0, 0, 0, 0, 1, 11356, 0, 0, 0}, 0, 1, 300, 2, 0}, {0, 0, 0}, {0, 0, 0}},
    {"power_overflows", {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000000000, 1000000002, 10, 600, 0},
     std::vector<long double>(601), std::vector<long double>(601)},
    {"n0", {{0, 0, 7, 1, 0, 0, 0, 0, 0}, 0, 7, 513, 0, 0}, {2.5L}, {0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PassTest,
                         ::testing::Combine(::testing::ValuesIn(kPassCases), ::testing::ValuesIn(kHoldings),
                                            ::testing::Values(1, 2),
                                            ::testing::Values(Basis::Monomial, Basis::Scaled, Basis::Chebyshev,
                                                              Basis::Legendre)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name + "_threads" +
                                    std::to_string(std::get<2>(info.param)) + "_" +
                                    BasisOption(std::get<3>(info.param));
                         });

// With f at 0 near e^5680, d² overflows while 2·d does not: the gradient is sound and E raises
// its overflow only when it is used.
TEST(EvaluationTest, FaultOfTheErrorWaitsForItsUse)
{
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 1, 5680, 0, 0, 0}, 0, 1, 1, 1, 0});
    const ReferenceProblem given(problem);
    vect c = MakeVect({0, 0});
    LeastSquares objective(ProblemPoints(problem), problem.n);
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
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});
    vect c;
    VectInit(c, 2001);
    LeastSquares objective(ProblemPoints(problem), problem.n);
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
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, 1, 0});
    vect c = MakeVect({0, 0});
    EXPECT_EQ(ErrorOf([&] { LeastSquares(ProblemPoints(problem), 1); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { LeastSquares(ProblemPoints(problem, 0), 1).SquaredError(c); }), kFloatOverflow);
    EXPECT_EQ(ErrorOf([&] { SquaredError(ProblemPoints(problem), c); }), kFloatOverflow);
}

}  // namespace
}  // namespace kurvo::testing
