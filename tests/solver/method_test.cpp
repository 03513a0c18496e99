// Steepest descent, the method whose β is 0: its fit agrees bit for bit with the reference whose
// β rule is 0, in every basis, faults and degenerate steps included; every direction is the
// negated gradient at the point before it, so E never rises from one iteration to the next.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "solver/fit_support.h"
#include "solver/method.h"
#include "solver/reference_fit.h"

namespace kurvo::testing {
namespace {

struct Case {
    const char* name;
    ProblemSetup setup;
    const char* error;
};

const Case kCases[] = {
    //                      A1..A9                       C   D    N   n   eps
    {"line", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L}, ""},
    {"sin_cos", {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-9L}, ""},
    {"mixed_eps0", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 40, 5, 0}, ""},
    {"reversed_interval", {{1, 2, 0, 0, 0, 0, 0, 1, 0}, 3, -3, 17, 4, 0}, ""},
    {"preset", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 1e-6L}, ""},  // a zero direction at once
    {"error_overflows", {{0, 0, 0, 0, 1, 5680, 0, 0, 0}, 0, 1, 1, 1, 0}, "Floating point overflow"},
};

long double NoConjugation(const vect&, const vect&)
{
    return 0;
}

// The reference in the basis by steepest descent while the test runs.
class SteepestDescentTest : public ::testing::TestWithParam<std::tuple<Case, BasisEntry>> {
protected:
    void SetUp() override
    {
        reference::Beta = NoConjugation;
        reference::FitBasis = basis;
    }
    void TearDown() override
    {
        reference::Beta = reference::ConjCoef;
        reference::FitBasis = Basis::Monomial;
    }

    const ProblemState problem = ProblemOf(std::get<Case>(GetParam()).setup);
    const Basis basis = std::get<BasisEntry>(GetParam()).basis;

    FitTrace Fast() const
    {
        return TraceFit(ProgramFitOf(problem, basis, KeptPoints(), Method::SteepestDescent));
    }
};

TEST_P(SteepestDescentTest, AgreesWithReference)
{
    const ReferenceProblem given(problem);
    const FitTrace fast = Fast();
    EXPECT_EQ(FirstDifference(fast, TraceFit(reference::FitPolynomial)), "");
    EXPECT_EQ(fast.error, std::get<Case>(GetParam()).error);
}

// With eps = 0 a fit runs on at the optimum, where E moves by its rounding alone, up as well as
// down; a fit that stops at eps > 0 never raises it.
TEST_P(SteepestDescentTest, GoesAlongTheNegatedGradientAndNeverRaisesE)
{
    const bool stopsAtEps = problem.eps > 0;
    const FitTrace fast = Fast();
    for (size_t k = 0; k < fast.iterations.size(); ++k) {
        const TracedIteration& it = fast.iterations[k];
        EXPECT_EQ(it.beta, 0) << it.Iter;
        if (stopsAtEps)
            EXPECT_LE(it.E, it.E0) << it.Iter;  // E(P) against E(X), X the previous P
        if (k > 0) {
            std::vector<long double> descent = fast.iterations[k - 1].gradient;
            for (long double& g : descent)
                g = -g;
            EXPECT_EQ(it.Dir, descent) << it.Iter;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SteepestDescentTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(Bases())),
                         [](const auto& info) {
                             return std::string(std::get<Case>(info.param).name) + "_" +
                                    std::get<BasisEntry>(info.param).option;
                         });

}  // namespace
}  // namespace kurvo::testing
