// The cure for the ill-conditioned iteration: in T_k(t) and in P_k(t), the same iteration reaches
// the optimum (an excess of at most 1e-9 with eps = 1e-9) within 3(n + 1) iterations on every
// problem whose normal matrix in that basis has κ₂ below 1e6. The first rows are those where x^k
// stalls.
#include <gtest/gtest.h>

#include <tuple>

#include "problem/points_file.h"
#include "solver/basis_exact.h"
#include "solver/fit_support.h"
#include "solver/optimum.h"

namespace kurvo::testing {
namespace {

struct Row {
    const char* name;
    ProblemSetup setup;
};

// The measures of one fit in a basis against the optimum, which is the same polynomial whatever
// the basis: E of the result in its basis and the excess over E*, in 256 bits.
struct BasisFit {
    int32_t iterations = 0;
    long double E = 0, optimalE = 0, excess = 0, kappa = 0;
};

BasisFit FitInBasis(const ProblemState& problem, Basis basis)
{
    const FitPoints points = ProblemPoints(problem);
    const FitBasis fitBasis = ProblemOptions(problem, basis).basis;
    std::vector<long double> t;
    for (int64_t k = 0; k < points.Count(); ++k)
        t.push_back(fitBasis.Abscissa(points.X(k)));
    const std::vector<long double> f(points.KeptValues(), points.KeptValues() + points.Count());
    BasisFit fit;
    RecordingDisplay display;
    const vect P = ProgramFitInBasis(problem, basis, display, [&](const Iteration& it) { fit.iterations = it.Iter; });
    const BasisNormalEquations equations(basis, t, f, problem.n);
    fit.E = equations.ErrorAbove(Coefficients(P), 0);
    fit.optimalE = LeastSquaresOptimum(points, problem.n).OptimalError();
    fit.excess = equations.ErrorAbove(Coefficients(P), fit.optimalE) / fit.optimalE;
    fit.kappa = equations.ConditionNumber();
    return fit;
}

class OrthogonalBasisReachesTheOptimum : public ::testing::TestWithParam<std::tuple<Row, Basis>> {};

TEST_P(OrthogonalBasisReachesTheOptimum, WithinThreeIterationsPerCoefficient)
{
    const ProblemState problem = ProblemOf(std::get<0>(GetParam()).setup);
    const BasisFit fit = FitInBasis(problem, std::get<1>(GetParam()));
    ASSERT_LT(fit.kappa, 1e6L);
    EXPECT_LE(fit.iterations, 3 * (problem.n + 1));
    EXPECT_LE(fit.excess, 1e-9L) << "E " << fit.E << " E* " << fit.optimalE;
    EXPECT_GE(fit.excess, -1e-15L) << "E " << fit.E << " E* " << fit.optimalE;
}

const Row kRows[] = {
    //                          A1..A9                         C      D     N     n   eps
    {"sin_cos_0_10", {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-9L}},
    {"sin_square_wide", {{1, 1, 0, 0, 0, 0, 1, -1, 0}, -1000, 1000, 2000, 3, 1e-9L}},
    {"exp_0_1", {{0, 0, 0, 0, 1, 1, 0, 0, 0}, 0, 1, 50, 6, 1e-9L}},
    {"cos5_degree12", {{0, 0, 1, 5, 0, 0, 0, 0, 0}, -3, 3, 60, 12, 1e-9L}},
    {"decay_and_wave", {{2, 3, 0, 0, 1, -1, 0, 0, 0}, -2, 2, 40, 12, 1e-9L}},
    {"large_values", {{1000, 3, -500, 2, 0, 0, 3, -4, 100}, -50, 50, 500, 8, 1e-9L}},
    {"reversed_interval", {{1, 2, 0, 0, 0, 0, 0, 1, 0}, 3, -3, 17, 4, 1e-9L}},
    {"sine_and_line_n1", {{1, 1, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 10, 1, 1e-9L}},
    {"constant_n0", {{0, 0, 1, 1, 0, 0, 0, 0, 7}, -3, 4, 7, 0, 1e-9L}},
};

INSTANTIATE_TEST_SUITE_P(Problems, OrthogonalBasisReachesTheOptimum,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::Values(Basis::Chebyshev, Basis::Legendre)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + BasisOption(std::get<1>(info.param));
                         });

// The user's points: NIST's Pontius set (n = 2, x up to 3·10^6), where x^k stops after a step
// that changes nothing (κ₂ ≈ 2·10^26) and T_k(t) or P_k(t) over the data's range reaches the
// optimum.
TEST(OrthogonalBasisReachesTheOptimumOfPoints, Pontius)
{
    const std::string file = std::string(KURVO_TEST_DATA) + "/nist/pontius.txt";
    const ProblemState problem = ProblemOf({{}, 0, 1, 1, 2, 1e-9L});
    SetFittedPoints(std::make_shared<const PointsData>(ParsePoints(ReadFileBytes(file), file)));
    const BasisFit chebyshev = FitInBasis(problem, Basis::Chebyshev);
    const BasisFit legendre = FitInBasis(problem, Basis::Legendre);
    const BasisFit powers = FitInBasis(problem, Basis::Monomial);
    SetFittedPoints(nullptr);
    for (const BasisFit& orthogonal : {chebyshev, legendre}) {
        EXPECT_LT(orthogonal.kappa, 10);
        EXPECT_LE(orthogonal.iterations, 3 * (2 + 1));
        EXPECT_LE(orthogonal.excess, 1e-9L) << "E " << orthogonal.E << " E* " << orthogonal.optimalE;
    }
    EXPECT_GT(powers.kappa, 1e25L);
    EXPECT_GT(powers.excess, 1) << "E " << powers.E << " E* " << powers.optimalE;
}

}  // namespace
}  // namespace kurvo::testing
