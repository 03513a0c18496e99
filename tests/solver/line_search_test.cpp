// The line search that every iteration reports: the step went from X along Dir (P = α·Dir + X to
// the bit), α is the vertex of the parabola through the three errors it reports, and the insight's
// exact α* is the minimiser of E(X + α·Dir) over the fit's own points to within the rounding of an
// extended value, against a sum over the points in rationals of this test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "solver/fit_insight.h"
#include "solver/fit_support.h"
#include "solver/rationals.h"

namespace kurvo::testing {
namespace {

// φ_0(t) .. φ_n(t) from the integers of the basis's recurrence d·φ_{k+1} = a·t·φ_k − c·φ_{k−1}.
std::vector<mpq_class> Terms(const BasisEntry& basis, const mpq_class& t, int32_t n)
{
    std::vector<mpq_class> phi(n + 1);
    phi[0] = 1;
    for (int32_t k = 0; k < n; ++k) {
        const BasisStep step = basis.step(k);
        phi[k + 1] = mpq_class(mpz_class(step.a)) * t * phi[k];
        if (k > 0)
            phi[k + 1] -= mpq_class(mpz_class(step.c)) * phi[k - 1];
        phi[k + 1] /= mpq_class(mpz_class(step.d));
    }
    return phi;
}

mpq_class Dot(const std::vector<mpq_class>& a, const std::vector<mpq_class>& b)
{
    mpq_class sum = 0;
    for (size_t j = 0; j < a.size(); ++j)
        sum += a[j] * b[j];
    return sum;
}

// α* = Σ r_k·d_k / Σ d_k², r = y − p_X and d = p_Dir at the fit's abscissae; 0 when d = 0.
mpq_class LineMinimum(const FitPoints& points, const FitBasis& basis, const std::vector<long double>& X,
                      const std::vector<long double>& Dir)
{
    const std::vector<mpq_class> x = Rationals(X), dir = Rationals(Dir);
    const int32_t n = static_cast<int32_t>(X.size()) - 1;
    mpq_class rd = 0, dd = 0;
    for (int64_t k = 0; k < points.Count(); ++k) {
        const std::vector<mpq_class> phi =
            Terms(BasisOf(basis.basis), Rational(basis.Abscissa(points.X(k))), n);
        const mpq_class r = Rational(points.KeptValues()[k]) - Dot(x, phi), d = Dot(dir, phi);
        rd += r * d;
        dd += d * d;
    }
    return dd == 0 ? mpq_class(0) : mpq_class(rd / dd);
}

// The step rule: the vertex of the parabola through E− at −1, E0 at 0 and E+ at 1, 0 when flat.
long double Vertex(long double Eminus, long double E0, long double Eplus)
{
    const long double den = 2 * ((Eminus - 2 * E0) + Eplus);
    return den == 0 ? 0 : (Eminus - Eplus) / den;
}

struct LineSearchCase {
    const char* name;
    const char* nistSet;  // the points of tests/data/nist/NAME.txt in place of f, or null
    ProblemSetup setup;   // f, its grid, n and eps (for a NIST set only n and eps)
};

class LineSearchTest : public ::testing::TestWithParam<std::tuple<LineSearchCase, BasisEntry>> {
protected:
    void TearDown() override { SetFittedPoints(nullptr); }
};

TEST_P(LineSearchTest, VertexOfTheReportedErrorsAndTheExactMinimiser)
{
    const LineSearchCase& c = std::get<0>(GetParam());
    const Basis basis = std::get<1>(GetParam()).basis;
    if (c.nistSet) {
        const std::string path = std::string(KURVO_TEST_DATA) + "/nist/" + c.nistSet + ".txt";
        SetFittedPoints(std::make_shared<PointsData>(ParsePoints(ReadFileBytes(path), path)));
    }
    const ProblemState problem = ProblemOf(c.setup);
    FitInsight insight;
    RunMeasuredFit(problem, insight, basis);
    const FitPoints points = ProblemPoints(problem);
    const FitBasis fitBasis = ProblemOptions(problem, basis).basis;
    ASSERT_TRUE(points.KeptValues());

    const std::vector<IterationRecord>& records = insight.Iterations();
    ASSERT_EQ(records.size(), size_t{kLastIteration});  // eps = 0
    for (const IterationRecord& r : records) {
        SCOPED_TRACE("iteration " + std::to_string(r.Iter));
        const std::vector<long double>& X = r.Iter == 1 ? insight.StartPoint() : records[r.Iter - 2].P;
        ASSERT_EQ(X.size(), r.P.size());
        ASSERT_EQ(r.Dir.size(), r.P.size());
        for (size_t k = 0; k < r.P.size(); ++k) {
            ASSERT_TRUE(SameBits(r.P[k], r.alpha * r.Dir[k] + X[k])) << "P[" << k << "]";
        }
        if (r.Iter > 1) {
            EXPECT_TRUE(SameBits(r.E0, records[r.Iter - 2].E)) << "E0 is E of the previous iterate";
        }
        EXPECT_TRUE(SameBits(r.alpha, Vertex(r.Eminus, r.E0, r.Eplus)));
        const std::optional<long double> alphaExact = insight.ExactStep(r.Iter);
        ASSERT_TRUE(alphaExact);
        EXPECT_TRUE(WithinRounding(*alphaExact, LineMinimum(points, fitBasis, X, r.Dir)));
    }
}

const LineSearchCase kCases[] = {
    //                             A1..A9                      C   D    N   n  eps
    {"pontius", "pontius", {{0}, 0, 1, 1, 2, 0}},
    {"wampler1", "wampler1", {{0}, 0, 1, 1, 5, 0}},
    {"wampler2", "wampler2", {{0}, 0, 1, 1, 5, 0}},
    // f on its grid: in x^k the exact sums are the optimum's own.
    {"sin_cos_0_10", nullptr, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 0}},
    {"off_centre", nullptr, {{5, -3, 4, -6, 5, -3, 1, -1, 0}, 17, 22, 18, 13, 0}},
};

INSTANTIATE_TEST_SUITE_P(Fits, LineSearchTest, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(Bases())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    BasisOption(std::get<1>(info.param).basis);
                         });

}  // namespace
}  // namespace kurvo::testing
