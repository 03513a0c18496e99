// The cure for the ill-conditioned iteration: in T_k(t) and in P_k(t), the same iteration reaches
// the optimum (an excess of at most 1e-9 with eps = 1e-9) within 3(n + 1) iterations on every
// problem whose normal matrix in that basis has κ₂ below 1e6. The first rows are those where x^k
// stalls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>

#include "problem/points_file.h"
#include "runtime/convert.h"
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

// The normal equations in the basis over the points as the fit holds them: its abscissae and f.
BasisNormalEquations EquationsOfFit(const ProblemState& problem, Basis basis)
{
    const FitPoints points = ProblemPoints(problem);
    const FitBasis fitBasis = ProblemOptions(problem, basis).basis;
    std::vector<long double> t;
    for (int64_t k = 0; k < points.Count(); ++k)
        t.push_back(fitBasis.Abscissa(points.X(k)));
    const std::vector<long double> f(points.KeptValues(), points.KeptValues() + points.Count());
    return BasisNormalEquations(basis, ExactNormalEquations(ExtendedPoints(t, f), problem.n));
}

BasisFit FitInBasis(const ProblemState& problem, Basis basis)
{
    const FitPoints points = ProblemPoints(problem);
    BasisFit fit;
    RecordingDisplay display;
    const vect P = ProgramFitInBasis(problem, basis, display, [&](const Iteration& it) { fit.iterations = it.Iter; });
    const BasisNormalEquations equations = EquationsOfFit(problem, basis);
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

// κ₂ in a basis as the report prints it, bit for bit, from the normal equations summed point by
// point in 256 bits (the values below) and from the exact sums in powers of t: grids of f and
// NIST's data, each in the bases of t.
struct KappaRow {
    const char* name;
    const char* file;  // NIST's points, or null for the grid of the setup
    ProblemSetup setup;
    Basis basis;
    const char* kappa;
};

class KappaOfTheExactSums : public ::testing::TestWithParam<KappaRow> {};

TEST_P(KappaOfTheExactSums, IsThatOfThePointByPointSums)
{
    const KappaRow& row = GetParam();
    if (row.file) {
        const std::string file = std::string(KURVO_TEST_DATA) + "/nist/" + row.file;
        SetFittedPoints(std::make_shared<const PointsData>(ParsePoints(ReadFileBytes(file), file)));
    }
    const long double kappa = EquationsOfFit(ProblemOf(row.setup), row.basis).ConditionNumber();
    SetFittedPoints(nullptr);
    EXPECT_EQ(kappa, std::strtold(row.kappa, nullptr)) << SignificantText(kappa);
}

constexpr ProblemSetup kBenchGrid = {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 30000, 9, 0};
constexpr ProblemSetup kDegree20 = {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 200, 20, 0};
constexpr ProblemSetup kSinCos = {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-9L};
constexpr ProblemSetup kPointsDegree2 = {{}, 0, 1, 1, 2, 0};
constexpr ProblemSetup kPointsDegree5 = {{}, 0, 1, 1, 5, 0};

const KappaRow kKappaRows[] = {
    {"bench_scaled", nullptr, kBenchGrid, Basis::Scaled, "1684510.46445710890373"},
    {"bench_chebyshev", nullptr, kBenchGrid, Basis::Chebyshev, "13.4844004589688076781"},
    {"bench_legendre", nullptr, kBenchGrid, Basis::Legendre, "18.9886401475498019578"},
    {"degree20_scaled", nullptr, kDegree20, Basis::Scaled, "291282215340021.955872"},
    {"degree20_chebyshev", nullptr, kDegree20, Basis::Chebyshev, "12.0919614609447387005"},
    {"degree20_legendre", nullptr, kDegree20, Basis::Legendre, "39.80886489473738565"},
    {"sin_cos_scaled", nullptr, kSinCos, Basis::Scaled, "1535778.10395905082055"},
    {"sin_cos_chebyshev", nullptr, kSinCos, Basis::Chebyshev, "8.42628814148859106754"},
    {"sin_cos_legendre", nullptr, kSinCos, Basis::Legendre, "17.6375889413455513403"},
    {"pontius2_scaled", "pontius.txt", kPointsDegree2, Basis::Scaled, "12.2665590628141359247"},
    {"pontius2_chebyshev", "pontius.txt", kPointsDegree2, Basis::Chebyshev, "3.02107843103463490314"},
    {"pontius2_legendre", "pontius.txt", kPointsDegree2, Basis::Legendre, "4.15415891953567779785"},
    {"pontius5_scaled", "pontius.txt", kPointsDegree5, Basis::Scaled, "1505.75352216916779513"},
    {"pontius5_chebyshev", "pontius.txt", kPointsDegree5, Basis::Chebyshev, "3.81131815239491639376"},
    {"pontius5_legendre", "pontius.txt", kPointsDegree5, Basis::Legendre, "9.40664541589249502112"},
    {"wampler1_5_scaled", "wampler1.txt", kPointsDegree5, Basis::Scaled, "1512.93970999148733014"},
    {"wampler1_5_chebyshev", "wampler1.txt", kPointsDegree5, Basis::Chebyshev, "3.90527195510899818387"},
    {"wampler1_5_legendre", "wampler1.txt", kPointsDegree5, Basis::Legendre, "9.39346435251605924293"},
};

INSTANTIATE_TEST_SUITE_P(Grids, KappaOfTheExactSums, ::testing::ValuesIn(kKappaRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kurvo::testing
