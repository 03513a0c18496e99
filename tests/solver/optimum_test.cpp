// The least-squares optimum against exact rational arithmetic on small grids, its condition number
// against closed forms, and the fit's result never better than the optimum.
#include <gtest/gtest.h>

#include <boost/multiprecision/gmp.hpp>
#include <cfloat>
#include <cmath>

#include "solver/fit_support.h"
#include "solver/optimum.h"
#include "solver/start_fit.h"

namespace kurvo::testing {
namespace {

using Rational = boost::multiprecision::mpq_rational;
using Integer = boost::multiprecision::mpz_int;

Rational Exact(long double v)
{
    if (v == 0)
        return 0;
    int exponent;
    long double fraction = std::frexp(v, &exponent);  // |fraction| in [0.5, 1)
    Integer significand = static_cast<uint64_t>(std::ldexp(std::fabs(fraction), 64));  // all 64 bits
    Rational r = exponent >= 64 ? Rational(significand << (exponent - 64))
                                : Rational(significand) / (Integer(1) << (64 - exponent));
    return v < 0 ? Rational(-r) : r;
}

// The least-squares coefficients and E* of the samples by Gaussian elimination on the normal
// equations, without any rounding. The grid must hold at least n + 1 distinct points.
struct RationalOptimum {
    std::vector<Rational> c;
    Rational E;
};

RationalOptimum SolveExactly(const FitPoints& s, int32_t n)
{
    const int m = n + 1;
    std::vector<std::vector<Rational>> a(m, std::vector<Rational>(m + 1));
    std::vector<Rational> x, f;
    for (int64_t k = 0; k < s.Count(); ++k) {
        x.push_back(Exact(s.X(k)));
        f.push_back(Exact(s.KeptValues()[k]));
    }
    for (size_t k = 0; k < x.size(); ++k) {
        std::vector<Rational> power(2 * m, 1);
        for (int p = 1; p < 2 * m; ++p)
            power[p] = power[p - 1] * x[k];
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j)
                a[i][j] += power[i + j];
            a[i][m] += f[k] * power[i];
        }
    }
    for (int col = 0; col < m; ++col) {
        int pivot = col;
        while (a[pivot][col] == 0)
            ++pivot;
        std::swap(a[col], a[pivot]);
        for (int row = 0; row < m; ++row) {
            if (row == col || a[row][col] == 0)
                continue;
            Rational factor = a[row][col] / a[col][col];
            for (int j = col; j <= m; ++j)
                a[row][j] -= factor * a[col][j];
        }
    }
    RationalOptimum result;
    for (int i = 0; i < m; ++i)
        result.c.push_back(a[i][m] / a[i][i]);
    for (size_t k = 0; k < x.size(); ++k) {
        Rational p = 0;
        for (int j = n; j >= 0; --j)
            p = p * x[k] + result.c[j];
        result.E += (f[k] - p) * (f[k] - p);
    }
    return result;
}

// v is the exact value rounded to the nearest extended: it lies within half an ulp of v.
::testing::AssertionResult RoundedFrom(long double v, const Rational& exact)
{
    long double below = std::nextafter(v, -INFINITY), above = std::nextafter(v, INFINITY);
    Rational low = (Exact(v) + Exact(below)) / 2, high = (Exact(v) + Exact(above)) / 2;
    if (low <= exact && exact <= high)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(Rational(exact - Exact(v))) << " away from " << v;
}

struct GridCase {
    const char* name;
    ProblemSetup setup;
    long double minKappa;  // κ₂ of VᵀV is at least this
};

class OptimumExactTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(OptimumExactTest, EveryCoefficientAndEStarAreTheExactValuesRounded)
{
    const ProblemState problem = ProblemOf(GetParam().setup);
    const FitPoints samples = ProblemPoints(problem);
    LeastSquaresOptimum optimum(samples, problem.n);
    RationalOptimum exact = SolveExactly(samples, problem.n);
    ASSERT_EQ(optimum.Coefficients().size(), exact.c.size());
    for (size_t j = 0; j < exact.c.size(); ++j)
        EXPECT_TRUE(RoundedFrom(optimum.Coefficients()[j], exact.c[j])) << "c" << j;
    EXPECT_TRUE(RoundedFrom(optimum.OptimalError(), exact.E));
    EXPECT_GE(optimum.ConditionNumber(), GetParam().minKappa);
}

// f(x) = A1·sin(A2·x) + A3·cos(A4·x) + A5·exp(A6·x) + A7·x² + A8·x + A9 on [C; D].
const GridCase kGrids[] = {
    //          A1..A9                        C  D   N   n  eps
    {"line_interpolated", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 0}, 1},
    {"sin_cos_cubic", {{1, 1, 1, 1, 0, 0, 0, 0, 0}, -3, 4, 9, 3, 0}, 1e3},
    {"exp_on_0_10_degree_7", {{1, 1, 0, 0, 1, -1, 0, 0, 0}, 0, 10, 12, 7, 0}, 1e15},
    // κ₂ beyond 2^200: no eigenvalue threshold may take VᵀV as singular.
    {"far_from_0_degree_12", {{0, 3, 2, -1, 1, 0, -3, 0, 2}, -20, -16, 227, 12, 1e-3L}, 0x1p200L},
    {"sin_on_19_20_degree_12", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, 19, 20, 100, 12, 0}, 0x1p200L},
};

INSTANTIATE_TEST_SUITE_P(Grids, OptimumExactTest, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptimumTest, ConditionNumberOfTheNormalMatrix)
{
    // Grid 0, 1, 2 with n = 1: VᵀV = [3 3; 3 5], eigenvalues 4 ± √10.
    LeastSquaresOptimum line(ProblemPoints(ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 2, 2, 1, 0})), 1);
    EXPECT_NEAR(line.ConditionNumber(), (4 + std::sqrt(10.0L)) / (4 - std::sqrt(10.0L)), 1e-17L);
    // n = 0: VᵀV is the number of points, κ = 1.
    const FitPoints eightPoints = ProblemPoints(ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 2, 7, 0, 0}));
    EXPECT_EQ(LeastSquaresOptimum(eightPoints, 0).ConditionNumber(), 1);
}

TEST(OptimumTest, FewerPointsThanCoefficientsGiveTheShortestInterpolant)
{
    // The single point x = 2 with f = x² = 4 and n = 1: every c with c0 + 2·c1 = 4 interpolates;
    // the shortest is (0.8, 1.6). VᵀV = [1 2; 2 4] is singular.
    LeastSquaresOptimum optimum(ProblemPoints(ProblemOf({{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 2, 0, 1, 0})), 1);
    EXPECT_NEAR(optimum.Coefficients()[0], 0.8L, 1e-18L);
    EXPECT_NEAR(optimum.Coefficients()[1], 1.6L, 1e-18L);
    EXPECT_EQ(optimum.OptimalError(), 0);
    EXPECT_EQ(optimum.ConditionNumber(), INFINITY);
    EXPECT_EQ(optimum.Excess({4, 0}), 0);  // interpolates too
    EXPECT_EQ(optimum.Excess({0, 0}), INFINITY);
}

TEST(OptimumTest, RepeatedAbscissaeGiveTheShortestFitOfTheMeans)
{
    // Means 2 at x = 1 and 5 at x = 2; of the quadratics through both, the shortest coefficient
    // vector is (4/7, 9/14, 11/14).
    const std::vector<long double> x{1, 1, 2}, y{1, 3, 5};
    LeastSquaresOptimum optimum(ExtendedPoints(x, y), 2);
    EXPECT_EQ(optimum.Coefficients(), (std::vector<long double>{4.0L / 7, 9.0L / 14, 11.0L / 14}));
    EXPECT_EQ(optimum.OptimalError(), 2);
    EXPECT_EQ(optimum.ConditionNumber(), INFINITY);
    EXPECT_EQ(optimum.Excess({-1, 3, 0}), 0);  // the line through the means is optimal too
}

TEST(OptimumTest, CancelledWhileSumming)
{
    const FitPoints points = ProblemPoints(ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 100, 1, 0}));
    std::atomic<bool> cancel = true;
    EXPECT_THROW(LeastSquaresOptimum(points, 1, &cancel), OptimumCancelled);
}

// The fit's result is never better than the optimum, whatever the fit did.
class OptimumBelowFitTest : public ::testing::TestWithParam<ProblemSetup> {};

TEST_P(OptimumBelowFitTest, EStarIsAtMostTheFitsE)
{
    const ProblemState problem = ProblemOf(GetParam());
    LeastSquaresOptimum optimum(ProblemPoints(problem), problem.n);
    long double fitE = 0;
    FitTrace trace = TraceFit([&](FitDisplay& display, const IterationObserver&) {
        return ProgramFit(problem, display, [&](const Iteration& it) { fitE = it.E; });
    });
    ASSERT_EQ(trace.error, "");
    const long double exactE = optimum.SquaredError(trace.result);
    EXPECT_LE(optimum.OptimalError(), exactE);
    EXPECT_GE(optimum.Excess(trace.result), 0);
    EXPECT_GE(optimum.ErrorAboveOptimum(trace.result), 0);
    // The fit's own 80-bit E agrees with the exact E of its result, so it is no smaller than E*
    // beyond its rounding.
    EXPECT_NEAR(fitE, exactE, 1e-15L * exactE + 1e-30L);
    EXPECT_LE(optimum.OptimalError(), fitE * (1 + 1e-15L));
}

const ProblemSetup kFits[] = {
    //A1..A9                             C     D     N    n  eps
    {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L},                   // reaches the optimum
    {{0, 0, 0, 0, 0, 0, 1, -1, 0}, -1000, 1000, 20, 3, 1e-6L},          // x² − x, stops early
    {{0, 0, 0, 0, 0, 0, 1, -1, 0}, -1000, 1000, 2000, 3, 1e-6L},        // one tiny step
    {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-6L},                // κ ≈ 1e21
    {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 400, 5, 0},                     // 101 iterations
    {{0, 0, 0, 0, 0, 0, 0, 0, 7}, -3, 4, 7, 0, 1e-9L},                  // a constant, n = 0
};

INSTANTIATE_TEST_SUITE_P(Fits, OptimumBelowFitTest, ::testing::ValuesIn(kFits));

// Extended values are summed from their significands, exponent by exponent; decimal texts are
// scaled to integers first. The same points either way give the same rationals.
DecimalNumber AsDecimal(long double v)
{
    int exponent;
    const long double fraction = std::frexp(std::fabs(v), &exponent);
    Integer significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
    exponent -= 64;
    if (exponent >= 0) {
        significand <<= exponent;
        exponent = 0;
    } else {
        significand *= boost::multiprecision::pow(Integer(5), -exponent);  // m·2^e = m·5^−e·10^e
    }
    return {(v < 0 ? "-" : "") + significand.str(), exponent};
}

struct PointsCase {
    const char* name;
    std::vector<long double> x, y;
    int32_t n;
};

class BinaryPointsTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(BinaryPointsTest, GiveTheOptimumOfTheSameValuesAsDecimals)
{
    const PointsCase& c = GetParam();
    std::vector<DecimalNumber> x, y;
    for (size_t k = 0; k < c.x.size(); ++k) {
        x.push_back(AsDecimal(c.x[k]));
        y.push_back(AsDecimal(c.y[k]));
    }
    const ExactOptimum binary(ExtendedPoints(c.x, c.y), c.n), decimal(DecimalPoints(x, y), c.n);
    EXPECT_EQ(binary.Rank(), decimal.Rank());
    EXPECT_EQ(binary.Coefficients(), decimal.Coefficients());
    EXPECT_EQ(binary.OptimalError(), decimal.OptimalError());
    EXPECT_EQ(binary.ConditionNumber(), decimal.ConditionNumber());
    const std::vector<mpq_class> p(c.n + 1, mpq_class(-3, 4));
    EXPECT_EQ(binary.SquaredError(p), decimal.SquaredError(p));
}

// Points spread over many exponents and both signs: more buckets than are summed at a time.
PointsCase Spread()
{
    PointsCase c{"exponents_and_signs", {}, {}, 5};
    for (int k = 0; k < 300; ++k) {
        c.x.push_back(std::ldexp((k % 2 ? -1 : 1) * (1 + k / 7.0L), k % 83 - 41));
        c.y.push_back(std::ldexp((k % 3 ? 1 : -1) * (3 + std::sin(static_cast<long double>(k))), k % 61 - 30));
    }
    return c;
}

const PointsCase kPointSets[] = {
    {"grid_of_sevenths", {-1 / 7.0L, 0, 1 / 7.0L, 2 / 7.0L, 3 / 7.0L, 4 / 7.0L}, {0.1L, -0.3L, 2, 7, 1e-3L, 5}, 3},
    {"zeros_and_negative_zero", {-0.0L, 0, 1, -1, 2}, {0, 1, 0, -0.0L, 3}, 2},
    {"subnormal_and_huge", {LDBL_TRUE_MIN, 3 * LDBL_TRUE_MIN, 1, -0x1p2000L}, {1, LDBL_TRUE_MIN, -0x1p-3000L, 2}, 2},
    {"repeated_abscissae", {1, 1, 2, 2, 2}, {1, 3, 5, 6, 4}, 3},
    {"one_abscissa", {0.3L, 0.3L, 0.3L}, {-1, 1, 7}, 2},
    {"degree_0", {5, -5, 1e-5L}, {1, 2, 4}, 0},
    Spread(),
};

INSTANTIATE_TEST_SUITE_P(PointSets, BinaryPointsTest, ::testing::ValuesIn(kPointSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kurvo::testing
