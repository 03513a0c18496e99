// The runs of a session: every measured Start that ends joins them with its figures, E − E* and κ₂
// once its optimum is there; a stopped or failed Start does not; the oldest is dropped past the
// limit, and Clear forgets them all.
#include <gtest/gtest.h>

#include <utility>

#include "commands/session.h"
#include "plot/canvas.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "support/recording_observer.h"
#include "support/session_setup.h"

namespace kurvo::testing {
namespace {

class RunHistoryTest : public ::testing::Test {
protected:
    void Start(Basis basis = Basis::Monomial, Method method = Method::FletcherReeves)
    {
        std::optional<FitRequest> request = RequestOf(session, basis, {.measured = true});
        request->method = method;
        session.Start(request, canvas, shown, {});
    }

    Session session;
    EntryTexts texts = EntryTexts::Typed();
    RecordingObserver shown;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
};

// f = x on 0, 0.5, 1 with n = 1: two iterations reach the line.
constexpr ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};
// x² on [2; 4], N = 20, n = 2.
constexpr ProblemSetup kSquare = {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 4, 20, 2, 1e-9L};

// The run keeps what the measurement gave, value for value, and what the Start fitted.
TEST_F(RunHistoryTest, ARunKeepsTheFiguresOfItsFit)
{
    EnterProblem(session, texts, shown, kSquare);
    const std::pair<Basis, Method> starts[] = {{Basis::Monomial, Method::FletcherReeves},
                                               {Basis::Chebyshev, Method::SteepestDescent}};
    for (auto [basis, method] : starts) {
        Start(basis, method);
        const FitInsight& fit = *session.MeasuredFit();
        const RunSummary& run = session.Runs().Runs().back();
        EXPECT_EQ(run.data, shown.captions[CommandCaption::Formula]);
        EXPECT_EQ(run.basis, basis);
        EXPECT_EQ(run.method, method);
        EXPECT_EQ(fit.FittedMethod(), method);
        EXPECT_EQ(run.n, 2);
        EXPECT_EQ(run.eps, 1e-9L);
        EXPECT_EQ(run.stop, fit.Statistics()->stop);
        EXPECT_EQ(run.iterations, fit.Statistics()->iterations);
        EXPECT_EQ(run.E, fit.Statistics()->E);
        EXPECT_EQ(run.kappa, fit.Optimum()->kappa);
        ASSERT_EQ(run.m.size(), fit.Iterations().size());
        ASSERT_EQ(run.excess.size(), fit.Iterations().size());
        auto& insight = session.Insight();
        for (size_t k = 0; k < run.m.size(); ++k) {
            EXPECT_EQ(run.m[k], fit.Iterations()[k].m);
            EXPECT_EQ(run.gradientNorm[k], fit.Iterations()[k].gradientNorm);
            EXPECT_EQ(run.excess[k], insight.ErrorAboveOptimum(fit.Iterations()[k]));
        }
    }
    ASSERT_EQ(session.Runs().Runs().size(), 2u);
    EXPECT_EQ(session.Runs().Runs()[0].basis, Basis::Monomial);
    EXPECT_EQ(session.Runs().Runs()[0].method, Method::FletcherReeves);
}

TEST_F(RunHistoryTest, TheOldestRunIsDroppedPastTheLimit)
{
    EnterProblem(session, texts, shown, kLine);
    for (size_t k = 0; k <= RunHistory::kLimit; ++k)
        Start();
    const std::vector<RunSummary>& runs = session.Runs().Runs();
    ASSERT_EQ(runs.size(), RunHistory::kLimit);
    EXPECT_EQ(runs.front().number, 2u);
    EXPECT_EQ(runs.back().number, RunHistory::kLimit + 1);
    EXPECT_EQ(session.Runs().Current(), &runs.back());
    session.ClearRuns();
    EXPECT_TRUE(session.Runs().Runs().empty());
    EXPECT_EQ(session.Runs().Current(), nullptr);
    Start();
    EXPECT_EQ(session.Runs().Runs().size(), 1u);
}

// A Start that the user stops, or that ends with an error, is no run; one that is not measured
// (the batch mode without a report) neither.
TEST_F(RunHistoryTest, OnlyAMeasuredStartThatEndsIsARun)
{
    EnterProblem(session, texts, shown, kLine);
    Start();
    session.Stop().Begin([&](long double) { session.Stop().Request(); });
    EXPECT_THROW(Start(), CommandStopped);
    session.Stop().End();
    EnterProblem(session, texts, shown, {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});  // x^2000 overflows
    EXPECT_THROW(Start(), Error);
    EXPECT_EQ(session.Runs().Current(), nullptr);
    EnterProblem(session, texts, shown, kLine);
    session.Start(RequestOf(session, Basis::Monomial, {.measured = false}), canvas, shown, {});
    ASSERT_EQ(session.Runs().Runs().size(), 1u);
    EXPECT_EQ(session.Runs().Runs()[0].number, 1u);
}

}  // namespace
}  // namespace kurvo::testing
