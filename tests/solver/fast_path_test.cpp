// The solver's fit and the operation-by-operation reference agree bit for bit, in every basis:
// every iterate, α, β and m, every display call, the result, and the error that ends a faulting
// fit together with what was shown before it. The table says, for x^k, which fits meet a zero
// denominator in the step rule: they end quietly, with the step 0, like the reference.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "runtime/workers.h"
#include "solver/fit_support.h"
#include "solver/least_squares.h"
#include "solver/minimize.h"
#include "poly/poly_kernels.h"
#include "solver/reference_fit.h"
#include "support/sharings.h"
#include "solver/start_fit.h"

namespace kurvo::testing {
namespace {

struct Case {
    const char* name;
    ProblemSetup setup;
    // Without a start direction, the Start command's fit from zero; with one, Minimize from zero
    // along every coefficient of Dir set to it.
    std::optional<long double> startDir;
    const char* error;
    bool degenerates;  // the reference meets a zero denominator in the step rule
};

using MinimizeFunction = std::function<void(vect&, vect&, vect&, FitDisplay&, const IterationObserver&)>;

FitTrace TraceMinimizeFromZero(int32_t n, MinimizeFunction minimize, long double startDir)
{
    return TraceFit([&](FitDisplay& display, const IterationObserver& observer) {
        vect P, X, Dir;
        for (vect* v : {&P, &X, &Dir})
            VectInit(*v, n + 1);
        for (int32_t k = 0; k <= n; ++k)
            Dir[k] = startDir;
        minimize(P, X, Dir, display, observer);
        return P;
    });
}

// A test in the threads' sharing and the basis of its parameters, the defaults restored after it.
template <class Parameters>
class InSharingAndBasis : public ::testing::TestWithParam<Parameters> {
protected:
    void SetUp() override
    {
        SetWorkerSettings(std::get<Sharing>(this->GetParam()).settings);
        reference::FitBasis = std::get<Basis>(this->GetParam());
    }
    void TearDown() override
    {
        SetWorkerSettings({});
        reference::FitBasis = Basis::Monomial;
    }
};

class FastPathTest : public InSharingAndBasis<std::tuple<Case, Sharing, Basis>> {};

// The reference forms every T_j(t) or P_j(t) afresh from φ_0 and φ_1: beyond this degree a fit in
// those bases would take minutes.
constexpr int32_t kReferenceBasisDegree = 100;

TEST_P(FastPathTest, AgreesWithReference)
{
    const Case& c = std::get<0>(GetParam());
    const Basis basis = std::get<2>(GetParam());
    if (basis != Basis::Monomial && c.setup.n > kReferenceBasisDegree)
        GTEST_SKIP();
    const ProblemState problem = ProblemOf(c.setup);
    const ReferenceProblem given(problem);
    FitTrace fast, reference;
    if (c.startDir) {
        fast = TraceMinimizeFromZero(
            problem.n,
            [&](vect& P, vect& X, vect& Dir, FitDisplay& d, const IterationObserver& o) {
                ProgramMinimize(problem, P, X, Dir, d, o, basis);
            },
            *c.startDir);
        reference = TraceMinimizeFromZero(problem.n, reference::Minimize, *c.startDir);
    } else {
        fast = TraceFit(ProgramFitOf(problem, basis));
        reference = TraceFit(reference::FitPolynomial);
    }
    EXPECT_EQ(FirstDifference(fast, reference), "");
    if (basis == Basis::Monomial) {
        EXPECT_EQ(reference.error, c.error);
        EXPECT_EQ(reference::DegenerateSteps > 0, c.degenerates) << reference::DegenerateSteps;
    }
}

constexpr long double kTiny = 1e-3000L;  // moves no coefficient: the first step degenerates

const Case kCases[] = {
    //                A1..A9                          C   D   N   n   eps
    {"line", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L}, {}, "", false},
    {"preset", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 1e-6L}, {}, "", true},
    {"preset_eps0", {{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, 0}, {}, "", true},
    {"mixed", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 40, 5, 0}, {}, "", true},
    {"constant_n0", {{0, 0, 0, 0, 0, 0, 0, 0, 7}, -3, 4, 7, 0, 1e-9L}, {}, "", false},
    {"quadratic", {{0, 0, 0, 0, 0, 0, 1, -2, 3}, -1, 3, 12, 2, 1e-12L}, {}, "", false},
    {"wide", {{2, 1, -3, 2, 1, -1, 1, 0, -4}, -5, 5, 30, 7, 0}, {}, "", false},
    {"reversed_interval", {{1, 2, 0, 0, 0, 0, 0, 1, 0}, 3, -3, 17, 4, 0}, {}, "", true},
    {"single_point", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 2, 0, 1, 0}, {}, "", false},
    {"empty_grid", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 0, 1, -4, 2, 0}, {}, "", true},
    {"big_exp", {{0, 0, 0, 0, 1, 5000, 0, 0, 0}, 0, 1, 4, 2, 0}, {}, "", true},
    {"many_blocks", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 1000, 9, 0}, {}, "", false},
    {"high_degree", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, -20, 20, 25, 12, 0}, {}, "", false},
    {"huge_coefficients", {{2000000000, 7, -2147483647, 3, 0, 0, 2000000000, 0, 1}, -1000000, 1000000, 9, 3, 0}, {}, "", false},
    // Faults before anything is shown: f in the start gradient, a power in it, E in the first step.
    {"f_overflows", {{0, 0, 0, 0, 0, 20000, 0, 0, 0}, 0, 1, 4, 2, 0}, {}, "Floating point overflow", false},
    {"power_overflows", {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0}, {}, "Floating point overflow", false},
    {"error_overflows", {{0, 0, 0, 0, 1, 5680, 0, 0, 0}, 0, 1, 1, 1, 0}, {}, "Floating point overflow", false},
    {"no_degree", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, -1, 0}, {}, "Range check error", false},
    {"no_memory", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 2000000000, 0}, {}, "Out of memory", false},
    // A degenerate first step (the step 0), then the full gradient overflows the second.
    {"degenerate_then_overflow", {{0, 0, 0, 0, 1, 100, 0, 0, 0}, 50, 56, 6, 10, 0}, kTiny, "Floating point overflow", true},
    {"degenerate_then_fit", {{0, 0, 0, 0, 1, 95, 0, 0, 0}, 50, 56, 6, 10, 0}, kTiny, "", true},
    // f = x² on [−1; 1], and fits with eps = 0: the point stops moving at working precision.
    {"square_n1", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, -1, 1, 20, 1, 1e-6L}, {}, "", true},
    {"square_n1_eps0", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, -1, 1, 20, 1, 0}, {}, "", true},
    {"zero_direction", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L}, 0, "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FastPathTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(kSharings),
                                            ::testing::Values(Basis::Monomial, Basis::Scaled, Basis::Chebyshev,
                                                              Basis::Legendre)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name +
                                    "_" + BasisOption(std::get<2>(info.param));
                         });

// f not kept: it and the abscissae are formed again for every pass, as on a grid too large to
// keep, and the fit is the same in every basis.
class ChunkedFastPathTest : public InSharingAndBasis<std::tuple<Sharing, Basis>> {};

TEST_P(ChunkedFastPathTest, FitWithoutKeptValuesAgreesWithReference)
{
    const ProblemState problem = ProblemOf({{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 100, 9, 0});
    const ReferenceProblem given(problem);
    const FitTrace fast = TraceFit(ProgramFitOf(problem, std::get<1>(GetParam()), 0));
    const FitTrace reference = TraceFit(reference::FitPolynomial);
    EXPECT_EQ(FirstDifference(fast, reference), "");
    EXPECT_EQ(fast.iterations.size(), 101u);
}

INSTANTIATE_TEST_SUITE_P(Bases, ChunkedFastPathTest,
                         ::testing::Combine(::testing::ValuesIn(kSharings),
                                            ::testing::Values(Basis::Monomial, Basis::Scaled, Basis::Chebyshev,
                                                              Basis::Legendre)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    BasisOption(std::get<1>(info.param));
                         });

// The split of the gradient's sums over the threads: ranges that follow each other, neither
// overlapping (two threads would add to one sum at once) nor leaving a coefficient out.
TEST(GradientSplitTest, EveryCoefficientInExactlyOneRange)
{
    std::vector<int32_t> degrees = {65, 100, 1000, 1000000};  // beyond those weighed by cost
    for (int32_t n = 0; n <= 64; ++n)
        degrees.push_back(n);
    for (int32_t n : degrees)
        for (int parts = 1; parts <= 4; ++parts) {
            const std::string split = "n = " + std::to_string(n) + " in " + std::to_string(parts) + " parts: ";
            int32_t next = 0;
            for (const PowerRows& rows : SplitPowerRows(n, parts)) {
                ASSERT_EQ(rows.First(), next)
                    << split << (rows.First() < next ? "ranges overlap" : "coefficients left out");
                ASSERT_GE(rows.Last(), rows.First()) << split << "an empty range";
                next = rows.Last() + 1;
            }
            ASSERT_EQ(next, n + 1) << split << "the ranges end before n";
        }
}

// Ends the test program with a message once the time is up, unless destroyed before: a fit whose
// threads wait for each other for ever then fails at once, and says where.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, std::string what) : thread_([this, limit, what] {
        std::unique_lock lock(mutex_);
        if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "%s did not end within %lld s\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::_Exit(EXIT_FAILURE);
        }
    }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// A grid just large enough for the program to share its passes out as it does outside the tests,
// the way of each pass chosen by its measured time: the first gradient (where a wrong split shows,
// by coefficient), then the whole fit, against the transcription.
TEST(SharedPassesTest, JustAboveTheSharingThresholdAgreesWithReference)
{
    SetWorkerSettings({2, false, false});
    const ProblemSetup setup{{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 745, 9, 0};
    const ProblemState problem = ProblemOf(setup);
    const ReferenceProblem given(problem);
    const int64_t steps = int64_t{setup.N + 1} * (setup.n + 2);
    ASSERT_TRUE(WorthSharing(steps)) << "not shared at " << steps << " steps: raise N";
    const Watchdog watchdog(std::chrono::seconds(60), "the fit shared out just above the threshold");
    vect c, fast, slow;
    for (vect* v : {&c, &fast, &slow})
        VectInit(*v, setup.n + 1);
    for (int32_t k = 0; k <= setup.n; ++k)
        c[k] = 1.0L / (k + 1);
    Gradient(ProblemPoints(problem), fast, c);
    reference::Gradient(slow, c);
    EXPECT_EQ(DifferentBits("gradient", Coefficients(fast), Coefficients(slow)), "");
    const FitTrace shared = TraceFit(ProgramFitOf(problem));
    const FitTrace reference = TraceFit(reference::FitPolynomial);
    EXPECT_EQ(FirstDifference(shared, reference), "");
    SetWorkerSettings({});
}

}  // namespace
}  // namespace kurvo::testing

namespace kurvo::testing {
namespace {

struct PointsCase {
    const char* name;
    std::string text;  // the file
    int32_t n;
    long double eps;
};

// Points read from files: x and y rounded once, the same iteration as on the grid.
class PointsFastPathTest : public ::testing::TestWithParam<std::tuple<PointsCase, int>> {
protected:
    void SetUp() override { SetWorkerSettings({std::get<1>(GetParam()), true}); }
    void TearDown() override
    {
        SetFittedPoints(nullptr);
        SetWorkerSettings({});
    }
};

TEST_P(PointsFastPathTest, AgreesWithReference)
{
    const PointsCase& c = std::get<0>(GetParam());
    const ProblemState problem = ProblemOf({{0}, 0, 1, 1, c.n, c.eps});
    const ReferenceProblem given(problem);
    SetFittedPoints(std::make_shared<PointsData>(ParsePoints(c.text, c.name)));
    const FitTrace fast = TraceFit(ProgramFitOf(problem)), reference = TraceFit(reference::FitPolynomial);
    EXPECT_EQ(FirstDifference(fast, reference), "");
    EXPECT_EQ(fast.error, "");
    EXPECT_GE(fast.iterations.size(), 1u);
}

// 2000 points of a wavy ramp, written with three decimals: many blocks, shared by two threads.
std::string ManyPoints()
{
    std::string text = "x;y\n";
    for (int k = 0; k < 2000; ++k)
        text += std::to_string(k - 1000) + "e-2;" + std::to_string((k * 37) % 101 + k) + "e-3\n";
    return text;
}

const PointsCase kPointsCases[] = {
    {"three_points_eps0", "1 1\n2 3\n3 2\n", 1, 0},
    {"decimals_cubic", "0.1 0.3\n0.7 -1.2\n1.3 0.4\n2.9 5.5\n3.4 -0.25\n", 3, 1e-12L},
    // Degree 4 on three distinct abscissae: the fit of the means, not unique.
    {"repeated_x_high_degree", "0 1\n0 2\n1 0\n1 1\n2 5\n", 4, 0},
    {"pontius_scale", "150000 .11019\n1500000 1.09146\n3000000 2.16844\n300000 .22018\n", 2, 1e-6L},
    {"many", ManyPoints(), 6, 0},
};

INSTANTIATE_TEST_SUITE_P(Points, PointsFastPathTest,
                         ::testing::Combine(::testing::ValuesIn(kPointsCases), ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "threads";
                         });

}  // namespace
}  // namespace kurvo::testing
