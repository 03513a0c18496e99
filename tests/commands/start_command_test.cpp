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
#include "support/error_of.h"
#include "support/recording_observer.h"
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
            session.Start(RequestOf(session, Basis::Monomial, {.measured = false}), canvas, shown, {&first, &second});
        } catch (const CommandStopped&) {
            log.push_back("(CommandStopped)");
        } catch (const Error& e) {
            log.push_back("(" + e.Message() + ")");
        }
        return log;
    }

    Session session;
    EntryTexts texts = EntryTexts::Typed();
    RecordingObserver shown;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
};

// f = x on 0, 0.5, 1: two iterations reach the line.
constexpr ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};

TEST_F(StartCommandTest, ListenersHearTheRunInTheirOrder)
{
    EnterProblem(session, texts, shown, kLine);
    const std::vector<std::string> log = Start();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "started 3 points, n = 1, eps, limit 101");
    EXPECT_EQ(log[1], log[0]);
    EXPECT_EQ(log[2], "iteration 1");
    EXPECT_EQ(log[3], "iteration 1");
    EXPECT_EQ(log[4], "after 1");
    EXPECT_EQ(log[5], "after 1");
    EXPECT_EQ(log.back(), "ended with 2 and 2 coefficients");
    EXPECT_EQ(shown.captions[CommandCaption::Polynomial], "p(x) = 1x^1 + 0");  // shown before the listeners hear of the end
}

TEST_F(StartCommandTest, AStoppedOrFailedFitIsAbandoned)
{
    EnterProblem(session, texts, shown, kLine);
    bool iterated = false;
    ObservingListener watch([&](const Iteration&) { iterated = true; });
    session.Stop().Begin([&](long double) {
        if (iterated)  // in the fit
            session.Stop().Request();
    });
    std::vector<std::string> log;
    RecordingListener first(log, session), second(log, session);
    EXPECT_THROW(session.Start(RequestOf(session), canvas, shown, {&first, &second, &watch}), CommandStopped);
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 1, eps, limit 101", log[0], "iteration 1",
                                             "iteration 1", "after 1", "after 1", "stopped", "stopped"}));
    session.Stop().End();

    EnterProblem(session, texts, shown, {{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});  // x^2000 overflows
    shown.captions.clear();
    log = Start();
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 2000, eps, limit 101", log[0], "failed",
                                             "failed", "(Floating point overflow)"}));
    EXPECT_EQ(shown.captions.count(CommandCaption::Polynomial), 0u);
}

// A fit that would fit in memory, but not with the record of its iterations, is refused before f
// is evaluated and before its listeners hear anything; so is one whose vectors alone would not fit.
TEST_F(StartCommandTest, AFitBeyondTheMemoryIsRefusedAtOnce)
{
    constexpr int32_t n = 20000;
    const int64_t alone = FitBytes(n, 2, false), recorded = FitBytes(n, 2, true);
    ASSERT_LT(alone, recorded);
    EnterProblem(session, texts, shown, {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 1, n, 0});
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
    EXPECT_EQ(shown.warnings, std::vector<std::string>{kNoDataWarning});
}

// The result is converted to powers of x once, in the session, and handed on: the listeners get
// the coefficients in the basis and in powers of x, which differ in T_k(t).
TEST_F(StartCommandTest, ListenersGetTheResultInTheBasisAndInPowersOfX)
{
    EnterProblem(session, texts, shown, {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 4, 20, 2, 1e-9L});  // x² on [2; 4]
    struct : FitListener {
        void OnIteration(const Iteration&) override {}
        void FitEnded(const vect& a, const vect& P) override
        {
            inBasis = Coefficients(a);
            powers = Coefficients(P);
        }
        std::vector<long double> inBasis, powers;
    } result;
    session.Start(RequestOf(session, Basis::Chebyshev, {.measured = true}), canvas, shown, {&result});
    ASSERT_EQ(result.powers.size(), 3u);
    EXPECT_NE(result.inBasis, result.powers);
    EXPECT_EQ(result.powers, session.Insight().Statistics()->P);
    EXPECT_EQ(result.inBasis, session.Insight().Statistics()->inBasis);
}

// The request holds what the entry converted, in the problem's words; an entry that failed leaves
// none, and points that are fitted take the place of f in it.
TEST_F(StartCommandTest, TheRequestIsWhatTheLastCompleteEntryGave)
{
    EXPECT_FALSE(session.Request());
    EnterProblem(session, texts, shown, {{0, 0, 0, 0, 0, 0, 1, 0, 0}, 2, 4, 20, 2, 1e-9L});
    const std::optional<FitRequest> request = session.Request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->target.Identity(), TargetIdentity(TargetFunction{.A7 = 1}));
    EXPECT_EQ(request->target.Caption(), shown.captions[CommandCaption::Formula]);
    EXPECT_EQ(request->interval, (Interval{2, 4}));
    EXPECT_EQ(request->N, 20);
    EXPECT_EQ(request->GridStep, 0.1L);
    EXPECT_EQ(request->n, 2);
    EXPECT_EQ(request->eps, 1e-9L);
    EXPECT_EQ(request->basis, Basis::Monomial);

    auto points = std::make_shared<PointsData>(PointsData{.name = "p.txt", .x = {0, 1}, .y = {1, 2}});
    session.ChoosePoints(points);
    EXPECT_EQ(session.Request()->target.Points(), points);
    EXPECT_FALSE(session.Request()->target.EvaluableBetweenPoints());
    EXPECT_EQ(ErrorOf([&] { session.Request()->target.Value(0.5L); }), kNoValueBetweenPoints);
    session.SetPointsFitted(false);

    texts.Type("N", "twenty");
    EXPECT_NE(ErrorOf([&] { session.EnterData(texts, shown); }), kNoError);
    EXPECT_FALSE(session.Request());
}

}  // namespace
}  // namespace kurvo::testing
