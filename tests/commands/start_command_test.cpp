// The Start command without a window: what its listeners hear, in which order, for a fit that
// ends, one that the user stops and one that ends with an error; and the values it passes down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/session.h"
#include "plot/canvas.h"
#include "runtime/command_control.h"
#include "runtime/workers.h"
#include "solver/fit_memory.h"
#include "support/fake_form.h"
#include "support/session_setup.h"

namespace kurvo::testing {
namespace {

// Writes down every call as a line; the number of points, the degree and eps on the start.
class RecordingListener : public FitListener {
public:
    RecordingListener(std::vector<std::string>& log, const Session& session) : log_(log), session_(session) {}
    void FitStarted(const FitPoints& points, int32_t n, const FitOptions& options) override
    {
        log_.push_back("started " + std::to_string(points.Count()) + " points, n = " + std::to_string(n) +
                       (options.eps == session_.Problem().eps ? ", eps" : ", another eps") + ", limit " +
                       std::to_string(options.iterationLimit));
    }
    void OnIteration(const Iteration& it) override { log_.push_back("iteration " + std::to_string(it.Iter)); }
    void AfterIteration(const Iteration& it) override { log_.push_back("after " + std::to_string(it.Iter)); }
    void FitEnded(const vect& a, const vect& P) override
    {
        log_.push_back("ended with " + std::to_string(a.count) + " and " + std::to_string(P.count) + " coefficients");
    }
    void FitAbandoned(bool stoppedByUser) override { log_.push_back(stoppedByUser ? "stopped" : "failed"); }

private:
    std::vector<std::string>& log_;
    const Session& session_;
};

class StartCommandTest : public ::testing::Test {
protected:
    std::vector<std::string> Start()
    {
        std::vector<std::string> log;
        RecordingListener first(log, session), second(log, session);
        try {
            session.Button3Click(form, canvas, {&first, &second}, {.basis = Basis::Monomial, .measured = false});
        } catch (const CommandStopped&) {
            log.push_back("(CommandStopped)");
        } catch (const Error& e) {
            log.push_back("(" + e.Message() + ")");
        }
        return log;
    }

    Session session;
    FakeForm form;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
};

// f = x on 0, 0.5, 1: two iterations reach the line.
constexpr ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};

TEST_F(StartCommandTest, ListenersHearTheRunInTheirOrder)
{
    EnterProblem(session, form, kLine);
    const std::vector<std::string> log = Start();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "started 3 points, n = 1, eps, limit 101");
    EXPECT_EQ(log[1], log[0]);
    EXPECT_EQ(log[2], "iteration 1");
    EXPECT_EQ(log[3], "iteration 1");
    EXPECT_EQ(log[4], "after 1");
    EXPECT_EQ(log[5], "after 1");
    EXPECT_EQ(log.back(), "ended with 2 and 2 coefficients");
    EXPECT_EQ(form.captions[kPolynomialLabel], "p(x) = 1x^1 + 0");  // shown before the listeners hear of the end
}

TEST_F(StartCommandTest, AStoppedOrFailedFitIsAbandoned)
{
    EnterProblem(session, form, kLine);
    bool iterated = false;
    ObservingListener watch([&](const Iteration&) { iterated = true; });
    session.Stop().Begin([&](long double) {
        if (iterated)  // in the fit
            session.Stop().Request();
    });
    std::vector<std::string> log;
    RecordingListener first(log, session), second(log, session);
    EXPECT_THROW(session.Button3Click(form, canvas, {&first, &second, &watch}, {}), CommandStopped);
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 1, eps, limit 101", log[0], "iteration 1",
                                             "iteration 1", "after 1", "after 1", "stopped", "stopped"}));
    session.Stop().End();

    EnterProblem(session, form, {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});  // x^2000 overflows
    form.captions.clear();
    log = Start();
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 2000, eps, limit 101", log[0], "failed",
                                             "failed", "(Floating point overflow)"}));
    EXPECT_EQ(form.captions.count(kPolynomialLabel), 0u);
}

// A fit that would fit in memory, but not with the record of its iterations, is refused before f
// is evaluated and before its listeners hear anything; so is one whose vectors alone would not fit.
TEST_F(StartCommandTest, AFitBeyondTheMemoryIsRefusedAtOnce)
{
    constexpr int32_t n = 20000;
    const int64_t alone = FitBytes(n, 2, false), recorded = FitBytes(n, 2, true);
    ASSERT_LT(alone, recorded);
    EnterProblem(session, form, {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 1, n, 0});
    for (int64_t memory : {(alone + recorded) / 2, alone / 2}) {
        SetWorkerSettings({.memory = memory});
        EXPECT_EQ(Start(), std::vector<std::string>{"(Out of memory)"}) << memory << " bytes";
    }
    SetWorkerSettings({});
    EXPECT_EQ(Start().back(), "ended with 20001 and 20001 coefficients");
}

// Without data the Start is refused before its listeners hear anything.
TEST_F(StartCommandTest, ARefusedStartTellsNoListener)
{
    EXPECT_EQ(Start(), std::vector<std::string>{});
    EXPECT_EQ(form.warnings, std::vector<std::string>{kNoDataWarning});
}

// The result is converted to powers of x once, in the session, and handed on: the listeners get
// the coefficients in the basis and in powers of x, which differ in T_k(t).
TEST_F(StartCommandTest, ListenersGetTheResultInTheBasisAndInPowersOfX)
{
    EnterProblem(session, form, {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 4, 20, 2, 1e-9L});  // x² on [2; 4]
    struct : FitListener {
        void OnIteration(const Iteration&) override {}
        void FitEnded(const vect& a, const vect& P) override
        {
            inBasis = Coefficients(a);
            powers = Coefficients(P);
        }
        std::vector<long double> inBasis, powers;
    } result;
    session.Button3Click(form, canvas, {&result}, {.basis = Basis::Chebyshev, .measured = true});
    ASSERT_EQ(result.powers.size(), 3u);
    EXPECT_NE(result.inBasis, result.powers);
    EXPECT_EQ(result.powers, session.Insight().Statistics()->P);
    EXPECT_EQ(result.inBasis, session.Insight().Statistics()->inBasis);
}

}  // namespace
}  // namespace kurvo::testing
