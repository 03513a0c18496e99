// The conjugate-gradient iteration: the worked first iteration, the exit test, the animation and
// its repairs after every fourth iteration, the zero start that ends quietly, a stop, and n = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "solver/fit_support.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "solver/minimize.h"

namespace kurvo::testing {
namespace {

// f = x on [0; 1] with the grid 0, 0.5, 1 and n = 1.
const ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};

// The calls of `iterations` quiet iterations: the iterate shown and erased, the picture repaired
// after every fourth.
std::vector<std::string> Animation(int32_t iterations)
{
    std::vector<std::string> calls;
    for (int32_t i = 1; i <= iterations; ++i) {
        std::string at = " " + std::to_string(i);
        calls.insert(calls.end(), {"PlotP" + at, "Pause" + at, "ErasePlotP" + at});
        if (i % 4 == 0)
            calls.push_back("Repair" + at);
    }
    return calls;
}

// Minimize of the problem from X along Dir, traced.
FitTrace TraceMinimize(const ProblemState& problem, const std::vector<long double>& X,
                       const std::vector<long double>& Dir, std::vector<long double>* lastDir = nullptr)
{
    return TraceFit([&](FitDisplay& display, const IterationObserver& observer) {
        vect P = MakeVect(X), x = MakeVect(X), dir = MakeVect(Dir);
        VectInit(P, problem.n + 1);
        ProgramMinimize(problem, P, x, dir, display, observer);
        EXPECT_EQ(DifferentBits("X", Coefficients(x), Coefficients(P)), "");
        if (lastDir)
            *lastDir = Coefficients(dir);
        return P;
    });
}

TEST(MinimizeTest, WorkedFirstIteration)
{
    ProblemSetup setup = kLine;
    setup.eps = 1;  // m = 0.399128 < 1: one iteration
    std::vector<long double> Dir;
    FitTrace trace = TraceMinimize(ProblemOf(setup), {0, 0}, {3, 2.5L}, &Dir);
    ASSERT_EQ(trace.iterations.size(), 1u);
    const TracedIteration& it = trace.iterations[0];
    EXPECT_EQ(it.Iter, 1);
    EXPECT_EQ(it.alpha, 30.5L / 229.25L);
    EXPECT_NEAR(it.P[0], 0.399128L, 5e-7L);
    EXPECT_NEAR(it.P[1], 0.332606L, 5e-7L);
    EXPECT_NEAR(it.beta, 0.0246596L, 5e-8L);
    EXPECT_NEAR(it.E, 0.235551L, 5e-7L);  // reported with the iterate: E(P) and ∇E(P)
    EXPECT_NEAR(it.gradient[0], 0.392585L, 5e-7L);
    EXPECT_NEAR(it.gradient[1], -0.471101L, 5e-7L);
    EXPECT_NEAR(Dir[0], -0.318606L, 5e-7L);
    EXPECT_NEAR(Dir[1], 0.532750L, 5e-7L);
    EXPECT_EQ(it.m, it.P[0]);  // absolute: the norm of the zero start counts as 1
    EXPECT_EQ(trace.calls, Animation(1));
}

TEST(MinimizeTest, ConvergesToTheLine)
{
    FitTrace trace = TraceMinimize(ProblemOf(kLine), {0, 0}, {3, 2.5L});
    EXPECT_EQ(trace.error, "");
    EXPECT_LT(trace.iterations.size(), 10u);
    EXPECT_LT(trace.iterations.back().m, 1e-6L);
    EXPECT_NEAR(trace.result[0], 0, 1e-9L);
    EXPECT_NEAR(trace.result[1], 1, 1e-9L);
    EXPECT_EQ(trace.calls, Animation(trace.iterations.size()));
}

TEST(MinimizeTest, NonPositiveEpsRuns101IterationsAndRepairs25Times)
{
    for (long double eps : {0.0L, -1.0L}) {
        ProblemSetup setup = kLine;
        setup.eps = eps;
        FitTrace trace = TraceMinimize(ProblemOf(setup), {0, 0}, {3, 2.5L});
        ASSERT_EQ(trace.iterations.size(), 101u);
        EXPECT_EQ(trace.iterations.back().Iter, 101);
        EXPECT_EQ(trace.calls, Animation(101));
        EXPECT_EQ(std::count(trace.calls.begin(), trace.calls.end(), "Repair 100"), 1);
    }
}

// f ≡ 0: the start direction is zero, every parabola degenerates, and the fit stays at 0 without
// a word.
TEST(MinimizeTest, ZeroStartEndsQuietly)
{
    for (long double eps : {1e-6L, 0.0L}) {
        FitTrace trace = TraceMinimize(ProblemOf({{0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1, 10, 1, eps}), {0, 0}, {0, 0});
        size_t iterations = eps > 0 ? 1 : 101;
        ASSERT_EQ(trace.iterations.size(), iterations);
        EXPECT_EQ(trace.calls, Animation(iterations));
        for (const TracedIteration& it : trace.iterations) {
            EXPECT_EQ(it.alpha, 0);
            EXPECT_EQ(it.beta, 1);
            EXPECT_EQ(it.m, 0);
        }
        EXPECT_EQ(trace.result, (std::vector<long double>{0, 0}));
    }
}

// The fit's stop token is polled within the passes over the grid and after every iteration, once
// the iteration is delivered; a stop ends the fit at the poll that sees it with CommandStopped.
TEST(MinimizeTest, AStopEndsTheFitAfterAnIteration)
{
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 0});
    StopToken stop;
    int32_t done = 0;             // the iterations delivered
    std::vector<int32_t> polled;  // the iterations done at the polls, each once
    stop.Begin([&](long double) {
        if (polled.empty() || polled.back() != done)
            polled.push_back(done);
        if (done == 3)
            stop.Request();
    });
    vect P, X, Dir;
    for (vect* v : {&P, &X, &Dir})
        VectInit(*v, 2);
    Dir[0] = 3, Dir[1] = 2.5L;
    RecordingDisplay display;
    const auto delivered = [&](const Iteration& it) { done = it.Iter; };
    EXPECT_THROW(ProgramMinimize(problem, P, X, Dir, display, delivered, Basis::Monomial, stop), CommandStopped);
    EXPECT_EQ(polled, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(display.iteration, 3);  // three iterates shown
}

// Every listener hears of iteration K while iterate K is on the screen: after it is drawn, before
// the pause that keeps it there.
TEST(MinimizeTest, ListenersHearOfTheIterationBeforeThePause)
{
    ProblemSetup setup = kLine;
    setup.eps = 1;
    vect P, X, Dir;
    for (vect* v : {&P, &X, &Dir})
        VectInit(*v, 2);
    Dir[0] = 3, Dir[1] = 2.5L;
    RecordingDisplay display;
    ProgramMinimize(ProblemOf(setup), P, X, Dir, display, [&](const Iteration& it) {
        display.calls.push_back("Iteration " + std::to_string(it.Iter));
    });
    EXPECT_EQ(display.calls, (std::vector<std::string>{"PlotP 1", "Iteration 1", "Pause 1", "ErasePlotP 1"}));
}

// The stepper makes one iteration a call and leaves the stop test to its driver: it steps on past
// the point where Minimize would end.
TEST(MinimizeTest, TheStepperMakesOneIterationACall)
{
    const ProblemState problem = ProblemOf(kLine);
    vect P, X, Dir;
    for (vect* v : {&P, &X, &Dir})
        VectInit(*v, 2);
    Dir[0] = 3, Dir[1] = 2.5L;
    ConjugateGradient stepper(ProblemPoints(problem), P, X, Dir, ProblemOptions(problem));
    const Iteration first = stepper.Step();
    EXPECT_EQ(first.Iter, 1);
    EXPECT_EQ(first.alpha, 30.5L / 229.25L);
    EXPECT_EQ(first.P, Coefficients(P));  // the caller's vects follow the steps
    EXPECT_EQ(Coefficients(X), Coefficients(P));
    Iteration it = first;
    for (int32_t K = 2; K <= 5; ++K) {
        it = stepper.Step();
        EXPECT_EQ(it.Iter, K);
    }
    EXPECT_LT(it.m, problem.eps);  // Minimize would have ended before
    EXPECT_EQ(first.P.size(), 2u);  // an Iteration keeps its own values
    EXPECT_EQ(first.alpha, 30.5L / 229.25L);
}

// The one stop test, at its edges: m is compared strictly and before the limit, a change of 0
// ends the fit only when eps is above it.
struct StopCase {
    const char* name;
    int32_t Iter;
    long double m, eps;
    std::optional<StopReason> stop;
};

class StopTestTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopTestTest, EndsTheFitForItsReason)
{
    const StopCase& c = GetParam();
    FitOptions options;
    options.eps = c.eps;
    EXPECT_EQ(StopTest(options, c.Iter, c.m), c.stop);
}

const StopCase kStopCases[] = {
    {"goes_on", 1, 0.5L, 1e-6L, std::nullopt},
    {"m_at_eps_goes_on", 7, 1e-6L, 1e-6L, std::nullopt},
    {"m_below_eps", 7, 9e-7L, 1e-6L, StopReason::Converged},
    {"no_change", 3, 0, 1e-6L, StopReason::NoChange},
    {"no_change_without_eps_goes_on", 3, 0, 0, std::nullopt},
    {"last_before_the_limit", kLastIteration - 1, 0.5L, 0, std::nullopt},
    {"at_the_limit", kLastIteration, 0.5L, 0, StopReason::IterationLimit},
    {"converged_at_the_limit", kLastIteration, 9e-7L, 1e-6L, StopReason::Converged},
};

INSTANTIATE_TEST_SUITE_P(Stops, StopTestTest, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MinimizeTest, DegreeZeroStepsToTheMean)
{
    const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 4, 4, 0, 1e-9L});  // mean of 0..4 is 2
    FitTrace trace = TraceMinimize(problem, {0}, {20});  // −∇E(0) = 2·Σ x_k
    EXPECT_NEAR(trace.iterations[0].P[0], 2, 1e-15L);
    EXPECT_NEAR(trace.result[0], 2, 1e-15L);
}

// A negative degree, or the largest one, whose n + 1 wraps around: no length to give g.
TEST(MinimizeTest, DegreeWithoutALengthIsARangeError)
{
    for (int32_t n : {-1, INT32_MAX}) {
        const ProblemState problem = ProblemOf({{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, n, 0});
        vect P, X, Dir;
        RecordingDisplay display;
        EXPECT_EQ(ErrorOf([&] { ProgramMinimize(problem, P, X, Dir, display); }), kRangeCheck) << n;
        EXPECT_TRUE(display.calls.empty());
    }
}

}  // namespace
}  // namespace kurvo::testing
