// The insight into a fit: why it stopped, and what it achieved on the grid and against the optimum.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "solver/basis_exact.h"
#include "solver/fit_insight.h"
#include "solver/fit_support.h"
#include "solver/rationals.h"
#include "solver/start_fit.h"

namespace kurvo::testing {
namespace {

constexpr ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};

struct StopCase {
    const char* name;
    ProblemSetup setup;
    StopReason stop;
    int32_t iterations;  // 0: fewer than 101
};

class StopReasonTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopReasonTest, NamesWhyTheIterationEnded)
{
    FitInsight insight;
    RunMeasuredFit(ProblemOf(GetParam().setup), insight);
    ASSERT_TRUE(insight.Statistics());
    EXPECT_EQ(insight.Statistics()->stop, GetParam().stop);
    if (GetParam().iterations)
        EXPECT_EQ(insight.Statistics()->iterations, GetParam().iterations);
    else
        EXPECT_LT(insight.Statistics()->iterations, 101);
}

const StopCase kStops[] = {
    {"converged", kLine, StopReason::Converged, 0},
    // sin x + cos x on [0; 10], n = 9: after some steps no step changes a coefficient. How many
    // depends on the last bits of the processor's sine and cosine (9 on one machine, 20 on
    // another), which f's evaluation leaves to the processor.
    {"no_change", {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-30L}, StopReason::NoChange, 0},
    // eps = 0: the line is reached within rounding and later steps no longer move it, but m = 0
    // does not end the fit; the limit does.
    {"no_change_is_no_stop", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 0}, StopReason::IterationLimit, 101},
    {"iteration_limit", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 400, 9, 1e-30L}, StopReason::IterationLimit, 101},
};

INSTANTIATE_TEST_SUITE_P(Stops, StopReasonTest, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// The loop stops on m < eps before it looks at the limit, so a 101st iteration that brings m below
// eps has converged. The 101st m lies within 10⁻⁶ of eps, and the last bits of the processor's
// sine and cosine differ from one machine to another: the points are f's values of one machine,
// written out exactly.
TEST(FitInsightTest, ConvergedOnTheLastIterationIsConverged)
{
    const std::string file = std::string(KURVO_TEST_DATA) + "/converged-at-the-limit.txt";
    const ProblemState problem = ProblemOf({{}, 0, 1, 1, 12, 4.090953766559306e-13L});
    SetFittedPoints(std::make_shared<const PointsData>(ParsePoints(ReadFileBytes(file), file)));
    FitInsight insight;
    RunMeasuredFit(problem, insight, Basis::Scaled);
    SetFittedPoints(nullptr);
    ASSERT_TRUE(insight.Statistics());
    EXPECT_EQ(insight.Statistics()->iterations, kLastIteration);
    EXPECT_LT(insight.Iterations().back().m, problem.eps);
    EXPECT_EQ(insight.Statistics()->stop, StopReason::Converged);
}

// A result in a basis of t is measured as the polynomial it is, exactly: not at the rounded
// abscissae t. On the grid 0, 1, 2, 3, t = (2x − 3)/3 is ∓1/3 at x = 1 and 2, which no binary value
// holds; f = x², whose line of least squares is 3x − 1 with E* = 4.
struct ExcessCase {
    const char* name;
    Basis basis;
    std::vector<long double> a;  // the fit's result in the basis
    long double excess, above;   // (E − E*)/E* and E − E*
};

class ExcessInBasisTest : public ::testing::TestWithParam<ExcessCase> {};

TEST_P(ExcessInBasisTest, IsThatOfThePolynomialExactly)
{
    const ExcessCase& c = GetParam();
    const FitBasis basis{c.basis, ScaledAxis::Of(0, 3)};
    FitInsight insight;
    insight.Begin(FitPoints(Target::Formula({.A7 = 1}, "x²"), Grid{0, 3, 1}), static_cast<int32_t>(c.a.size()) - 1,
                  FitOptions{0, kLastIteration, basis});
    Iteration it;
    it.Iter = 1;
    it.P = c.a;
    const IterationRecord& record = insight.Observe(it);
    const vect a = MakeVect(c.a);
    insight.End(a, InPowersOfX(basis, a));
    ASSERT_TRUE(insight.Optimum()) << insight.OptimumMissing();
    EXPECT_EQ(insight.Optimum()->excess, c.excess);
    EXPECT_EQ(insight.ErrorAboveOptimum(record), c.above);
}

const ExcessCase kExcesses[] = {
    // x² itself, (9t² + 18t + 9)/4, interpolates: E = E* = 0
    {"square_scaled", Basis::Scaled, {2.25L, 4.5L, 2.25L}, 0, 0},
    {"square_chebyshev", Basis::Chebyshev, {3.375L, 4.5L, 1.125L}, 0, 0},
    {"square_legendre", Basis::Legendre, {3, 4.5L, 1.5L}, 0, 0},
    // 3x − 1 = 4.5t + 3.5, the optimum
    {"optimal_line_chebyshev", Basis::Chebyshev, {3.5L, 4.5L}, 0, 0},
    // 3x = 4.5t + 4.5: E = 8
    {"line_scaled", Basis::Scaled, {4.5L, 4.5L}, 1, 4},
    {"line_legendre", Basis::Legendre, {4.5L, 4.5L}, 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Results, ExcessInBasisTest, ::testing::ValuesIn(kExcesses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitInsightTest, TheLineIsReachedAndMeasured)
{
    FitInsight insight;
    RunMeasuredFit(ProblemOf(kLine), insight);
    const FitStatistics& s = *insight.Statistics();
    const IterationRecord& last = insight.Iterations().back();
    EXPECT_EQ(insight.Iterations().size(), static_cast<size_t>(s.iterations));
    EXPECT_EQ(s.E, last.E);
    EXPECT_LT(s.E, 1e-30L);
    EXPECT_EQ(s.rms, std::sqrt(s.E / 3));
    EXPECT_EQ(insight.ResidualRms(last), s.rms);
    EXPECT_LT(s.maxDeviation, 1e-15L);
    EXPECT_EQ(s.roundedE, 0);  // 1x + 0 is the line itself
    ASSERT_TRUE(insight.Optimum()) << insight.OptimumMissing();
    const OptimumSummary& o = *insight.Optimum();
    EXPECT_EQ(o.c, (std::vector<long double>{0, 1}));
    EXPECT_EQ(o.E, 0);
    // Grid 0, 0.5, 1: VᵀV = [3 1.5; 1.5 1.25], eigenvalues (4.25 ± √12.0625) / 2.
    const long double root = std::sqrt(12.0625L);
    EXPECT_NEAR(o.kappa, (4.25L + root) / (4.25L - root), 1e-16L);
}

TEST(FitInsightTest, GradientNormIsEuclideanAndZeroForZero)
{
    EXPECT_EQ(GradientNorm({3, 0, -4}), 5);
    EXPECT_EQ(GradientNorm({0, 0, 0}), 0);
    EXPECT_EQ(GradientNorm({1e3000L, 1e3000L, 0}), INFINITY);
}

// f = 5 sin(−3x) + 4 cos(−6x) + 5 e^(−3x) + x² − x on [17; 22], N = 18, n = 13: the T_k(t) fit
// comes within rounding of the optimum, but its coefficients of x^k, each rounded to 80 bits,
// give a polynomial far worse.
constexpr ProblemSetup kOffCentre = {{5, -3, 4, -6, 5, -3, 1, -1, 0}, 17, 22, 18, 13, 0};

TEST(FitInsightTest, PrintedPolynomialOffCentreUndoesTheFit)
{
    FitInsight insight;
    RunMeasuredFit(ProblemOf(kOffCentre), insight, Basis::Chebyshev);
    const FitStatistics& s = *insight.Statistics();
    ASSERT_TRUE(insight.Optimum()) << insight.OptimumMissing();
    EXPECT_LT(insight.Optimum()->excess, 1e-18L);
    EXPECT_NEAR(insight.Optimum()->E, 15.7789L, 1e-4L);
    EXPECT_NEAR(s.E, 15.7789L, 1e-4L);
    ASSERT_TRUE(s.printedE);
    EXPECT_NEAR(*s.printedE, 25.6267L, 1e-4L);
}

struct PrintedCase {
    const char* name;
    ProblemSetup setup;
    Basis basis;
};

class PrintedErrorTest : public ::testing::TestWithParam<PrintedCase> {};

// E of the printed polynomial is Σ (f(x_k) − P(x_k))² of its coefficients as they are, to within
// its one rounding, against the sum in rationals over the grid.
TEST_P(PrintedErrorTest, IsTheExactErrorOfTheCoefficientsAsPrinted)
{
    const ProblemState problem = ProblemOf(GetParam().setup);
    FitInsight insight;
    RunMeasuredFit(problem, insight, GetParam().basis);
    const FitStatistics& s = *insight.Statistics();
    ASSERT_TRUE(s.printedE);
    const FitPoints points = ProblemPoints(problem);
    const std::vector<mpq_class> P = Rationals(s.P);
    mpq_class E = 0;
    for (int64_t k = 0; k < points.Count(); ++k) {
        const mpq_class x = Rational(points.X(k));
        mpq_class p = 0;
        for (size_t j = P.size(); j-- > 0;)
            p = p * x + P[j];
        const mpq_class d = Rational(points.KeptValues()[k]) - p;
        E += d * d;
    }
    EXPECT_TRUE(WithinRounding(*s.printedE, E));
}

const PrintedCase kPrinted[] = {
    {"off_centre_chebyshev", kOffCentre, Basis::Chebyshev},
    {"off_centre_legendre", kOffCentre, Basis::Legendre},
    {"off_centre_monomial", kOffCentre, Basis::Monomial},
    {"sin_cos_0_10_chebyshev", {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-9L}, Basis::Chebyshev},
    {"line", kLine, Basis::Monomial},
};

INSTANTIATE_TEST_SUITE_P(Fits, PrintedErrorTest, ::testing::ValuesIn(kPrinted),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitInsightTest, NoOptimumBeyondTheDegreeLimit)
{
    FitInsight insight;
    RunMeasuredFit(ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, kOptimumMaxDegree + 1, 1e-6L}), insight);
    EXPECT_FALSE(insight.Optimum());
    EXPECT_EQ(insight.OptimumMissing(), kOptimumTooLarge);
    ASSERT_TRUE(insight.Statistics());
    EXPECT_FALSE(insight.Statistics()->printedE);
    EXPECT_FALSE(insight.ExactStep(1));
}

}  // namespace
}  // namespace kurvo::testing

