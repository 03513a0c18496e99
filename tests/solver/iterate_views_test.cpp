// What the views show of an iterate: the line search's parabola passes through its three probes,
// φ sampled by the fit's own E follows it, and its range holds the probes and both minimisers; the
// residuals' RMS and largest magnitude are over every point, however few are kept to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "solver/fit_insight.h"
#include "solver/fit_support.h"
#include "solver/iterate_views.h"

namespace kurvo::testing {
namespace {

// sin x + cos x on [0; 10], N = 100, n = 5, eps = 0.
ProblemState SinCos()
{
    return ProblemOf({{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 5, 0});
}

class LineSearchProfileTest : public ::testing::TestWithParam<BasisEntry> {};

TEST_P(LineSearchProfileTest, ParabolaThroughTheProbesAndPhiAlongIt)
{
    const ProblemState problem = SinCos();
    FitInsight insight;
    RunMeasuredFit(problem, insight, GetParam().basis);
    const FitPoints points = ProblemPoints(problem);
    for (int32_t K : {1, 2, 5}) {
        SCOPED_TRACE("K = " + std::to_string(K));
        const LineSearchProfile p = ProfileOfLineSearch(insight, points, K);
        const IterationRecord& r = insight.Iterations()[K - 1];
        EXPECT_EQ(p.Parabola(0), r.E0);
        for (auto [alpha, E] : {std::pair{-1.0L, r.Eminus}, std::pair{1.0L, r.Eplus}})  // but for rounding
            EXPECT_NEAR(static_cast<double>(p.Parabola(alpha)), static_cast<double>(E), static_cast<double>(E * 1e-17L));
        EXPECT_EQ(p.vertex, r.alpha);
        ASSERT_TRUE(p.exact);
        ASSERT_GE(p.alphas.size(), 9u);
        const auto [low, high] = std::minmax_element(p.alphas.begin(), p.alphas.end());
        for (long double a : {-1.0L, 1.0L, p.vertex, *p.exact}) {
            EXPECT_LE(*low, a);
            EXPECT_GE(*high, a);
        }
        // E is quadratic along the line: φ at 80 bits is the parabola but for rounding, far below
        // the rise of φ over the range.
        const long double rise = std::max(p.Parabola(*low), p.Parabola(*high)) - p.Parabola(p.vertex);
        for (size_t i = 0; i < p.alphas.size(); ++i)
            EXPECT_NEAR(static_cast<double>(p.phi[i]), static_cast<double>(p.Parabola(p.alphas[i])),
                        static_cast<double>(rise * 1e-6L))
                << "α = " << static_cast<double>(p.alphas[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, LineSearchProfileTest, ::testing::ValuesIn(Bases()),
                         [](const auto& info) { return std::string(BasisOption(info.param.basis)); });

// Pontius in x^k: E(X ± Dir) ≈ 1.4·10⁵⁶ and their difference is lost in their rounding, so the step
// is rounding's; in T_k(t) the difference is far above it. sin x + cos x on [0; 10] in x^k: its
// difference is a few units of its last place.
TEST(LineSearchProfile, StepSetByRoundingOrByE)
{
    struct Case {
        const char* nistSet;
        ProblemSetup setup;
        Basis basis;
        bool byRounding;
    };
    const Case cases[] = {
        {"pontius", {{0}, 0, 1, 1, 2, 0}, Basis::Monomial, true},
        {"pontius", {{0}, 0, 1, 1, 2, 0}, Basis::Chebyshev, false},
        {nullptr, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-6}, Basis::Monomial, true},
        {nullptr, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-6}, Basis::Chebyshev, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nistSet ? c.nistSet : "sin_cos") + " " + BasisOption(c.basis));
        if (c.nistSet) {
            const std::string path = std::string(KURVO_TEST_DATA) + "/nist/" + c.nistSet + ".txt";
            SetFittedPoints(std::make_shared<PointsData>(ParsePoints(ReadFileBytes(path), path)));
        }
        const ProblemState problem = ProblemOf(c.setup);
        FitInsight insight;
        RunMeasuredFit(problem, insight, c.basis);
        const LineSearchProfile profile = ProfileOfLineSearch(insight, ProblemPoints(problem), 1);
        SetFittedPoints(nullptr);
        EXPECT_EQ(profile.SetByRounding(), c.byRounding)
            << "E− − E+ = " << static_cast<double>(profile.Eminus - profile.Eplus)
            << ", spacing " << static_cast<double>(profile.Spacing());
    }
}

TEST(ResidualsProfile, RmsAndLargestOverEveryPointThoughFewAreShown)
{
    // y = 0 at 10001 points but one, whose residual is the largest and lies between the shown.
    auto data = std::make_shared<PointsData>();
    for (int k = 0; k <= 10000; ++k) {
        data->x.push_back(k);
        data->y.push_back(k == 4099 ? 7 : 1);
    }
    const FitPoints points(Target::Points(data), Grid{});
    const ResidualsProfile profile = ProfileOfResiduals(points, FitBasis{}, {1, 0});  // p = 1
    EXPECT_LE(profile.x.size(), size_t{kShownResiduals});
    EXPECT_EQ(std::count(profile.x.begin(), profile.x.end(), 4099.0L), 0);
    EXPECT_EQ(profile.maxAbs, 6);
    EXPECT_EQ(profile.rms, std::sqrt(36.0L / 10001));
    EXPECT_EQ(profile.x.front(), 0);
    EXPECT_EQ(profile.r.front(), 0);
}

TEST(ResidualsProfile, OfAnIterateInItsBasisMatchItsSquaredError)
{
    const ProblemState problem = SinCos();
    for (const BasisEntry& basis : Bases()) {
        SCOPED_TRACE(BasisOption(basis.basis));
        FitInsight insight;
        RunMeasuredFit(problem, insight, basis.basis);
        const IterationRecord& last = insight.Iterations().back();
        const ResidualsProfile profile = ProfileOfResiduals(ProblemPoints(problem), insight.BasisOfFit(), last.P);
        EXPECT_EQ(profile.x.size(), 101u);
        EXPECT_NEAR(static_cast<double>(profile.rms), static_cast<double>(insight.ResidualRms(last)),
                    static_cast<double>(insight.ResidualRms(last) * 1e-12L));
    }
}

}  // namespace
}  // namespace kurvo::testing
