// The solver's fit and the operation-by-operation reference agree bit for bit: every iterate,
// α, β and m, every display call and warning, and the error that ends a faulting fit.
#include <gtest/gtest.h>

#include "fit_support.h"
#include "problem/problem_state.h"
#include "reference_fit.h"
#include "solver/start_fit.h"

namespace kurvo::testing {
namespace {

struct Case {
    const char* name;
    ProblemSetup setup;
};

class FastPathTest : public ::testing::TestWithParam<Case> {};

TEST_P(FastPathTest, AgreesWithReference)
{
    SetProblem(GetParam().setup);
    FitTrace fast = TraceFit([](FitDisplay& d, const IterationObserver& o) { return FitPolynomial(d, o); });
    FitTrace reference = TraceFit(reference::FitPolynomial);
    EXPECT_EQ(FirstDifference(fast, reference), "");
    std::printf("%s: %zu iterations, error '%s'\n", GetParam().name, fast.iterations.size(), fast.error.c_str());
}

//                                    A1..A9                        C   D   N   n  eps
const Case kCases[] = {
    {"line", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L}},
    {"preset", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 1e-6L}},
    {"preset_eps0", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 0}},
    {"mixed", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 40, 5, 0}},
    {"const_n0", {{0, 0, 0, 0, 0, 0, 0, 0, 7}, -3, 4, 7, 0, 1e-9L}},
    {"quadratic", {{0, 0, 0, 0, 0, 0, 1, -2, 3}, -1, 3, 12, 2, 1e-12L}},
    {"wide", {{2, 1, -3, 2, 1, -1, 1, 0, -4}, -5, 5, 30, 7, 0}},
    {"big_exp", {{0, 0, 0, 0, 1, 5000, 0, 0, 0}, 0, 1, 4, 2, 0}},
    {"overflow_exp", {{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, 2, 0}},
    {"high_degree", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, -20, 20, 25, 12, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FastPathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kurvo::testing
