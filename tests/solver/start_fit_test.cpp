// The Start command's fit from zero and the text of its result: the preset entries, the degrees
// it refuses, and the two-decimal terms of p(x).
#include <gtest/gtest.h>

#include "poly/poly_text.h"
#include "solver/fit_support.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "solver/start_fit.h"

namespace kurvo::testing {
namespace {

FitTrace TraceStart(const ProblemSetup& setup)
{
    const ProblemState problem = ProblemOf(setup);
    return TraceFit(ProgramFitOf(problem));
}

// The zero direction of f ≡ 0 takes the step 0 without a word, Start after Start.
TEST(StartFitTest, PresetEntriesEndQuietlyWithZero)
{
    for (int start = 1; start <= 2; ++start) {
        FitTrace trace = TraceStart({{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 1e-6L});
        EXPECT_EQ(trace.calls, (std::vector<std::string>{"PlotP 1", "Pause 1", "ErasePlotP 1"}));
        EXPECT_EQ(trace.result, (std::vector<long double>{0, 0}));
        EXPECT_EQ(PolynomialText(MakeVect(trace.result)), "p(x) = 0x^1 + 0");
    }
}

TEST(StartFitTest, FitsTheLine)
{
    FitTrace trace = TraceStart({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L});
    EXPECT_EQ(trace.iterations[0].alpha, 30.5L / 229.25L);  // the start direction is −∇E(0)
    EXPECT_EQ(PolynomialText(MakeVect(trace.result)), "p(x) = 1x^1 + 0");
}

struct DegreeCase {
    int32_t n;
    const char* error;
};

class RefusedDegreeTest : public ::testing::TestWithParam<DegreeCase> {};

// Refused before any vect is created or anything is shown; the program goes on.
TEST_P(RefusedDegreeTest, ReportsAndShowsNothing)
{
    FitTrace trace = TraceStart({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, GetParam().n, 1e-6L});
    EXPECT_EQ(trace.error, GetParam().error);
    EXPECT_TRUE(trace.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Degrees, RefusedDegreeTest,
                         ::testing::Values(DegreeCase{-1, kRangeCheck}, DegreeCase{-7, kRangeCheck},
                                           DegreeCase{INT32_MIN, kRangeCheck},
                                           DegreeCase{INT32_MAX, kRangeCheck},  // n + 1 wraps
                                           DegreeCase{2000000000, kOutOfMemory},
                                           DegreeCase{1000000000, kOutOfMemory}));  // 16 GB a vect

struct TextCase {
    std::vector<long double> P;
    const char* separator;
    const char* text;
};

class PolynomialTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PolynomialTextTest, TermsFromTheHighestPower)
{
    Format.DecimalSeparator = GetParam().separator;
    EXPECT_EQ(PolynomialText(MakeVect(GetParam().P)), GetParam().text);
    Format = FormatSettings{};
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PolynomialTextTest,
    ::testing::Values(TextCase{{0.5L, -1.234L, 2}, ".", "p(x) = 2x^2 + -1.23x^1 + 0.5"},
                      TextCase{{0.5L, -1.234L, 2}, ",", "p(x) = 2x^2 + -1,23x^1 + 0,5"},
                      TextCase{{1.5L}, ".", "p(x) = 1.5"},
                      TextCase{{0.125L, 0.375L, -0.004L}, ".", "p(x) = 0x^2 + 0.38x^1 + 0.12"},
                      TextCase{{1e15L, 0}, ".", "p(x) = 0x^1 + 1E15"}));

// A fit of f = e^(41x) on [0; 1] gives such coefficients: the text ends no Start with an error.
TEST(PolynomialTextTest, CoefficientBeyondTheIntegersIsWrittenWhole)
{
    EXPECT_EQ(PolynomialText(MakeVect({-0.004L, 1e17L})), "p(x) = 1E17x^1 + 0");
    EXPECT_EQ(PolynomialText(MakeVect({-1.5e4000L, 0.125L})), "p(x) = 0.12x^1 + -1.5E4000");
}

}  // namespace
}  // namespace kurvo::testing
