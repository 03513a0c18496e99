// The Start command without a window: what its listeners hear, in which order, for a fit that
// ends, one that the user stops and one that ends with an error; and the values it passes down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/entered_problem.h"
#include "plot/canvas.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "runtime/command_control.h"
#include "support/fake_form.h"
#include "support/problem_setup.h"

namespace kurvo::testing {
namespace {

// Writes down every call as a line; the number of points, the degree and eps on the start.
class RecordingListener : public FitListener {
public:
    explicit RecordingListener(std::vector<std::string>& log) : log_(log) {}
    void FitStarted(const FitPoints& points, int32_t n, const FitOptions& options) override
    {
        log_.push_back("started " + std::to_string(points.Count()) + " points, n = " + std::to_string(n) +
                       (options.eps == Problem.eps ? ", eps" : ", another eps") + ", limit " +
                       std::to_string(options.iterationLimit));
    }
    void OnIteration(const Iteration& it) override { log_.push_back("iteration " + std::to_string(it.Iter)); }
    void AfterIteration(const Iteration& it) override { log_.push_back("after " + std::to_string(it.Iter)); }
    void FitEnded(const vect& P) override { log_.push_back("ended with " + std::to_string(P.count) + " coefficients"); }
    void FitAbandoned(bool stoppedByUser) override { log_.push_back(stoppedByUser ? "stopped" : "failed"); }

private:
    std::vector<std::string>& log_;
};

class StartCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetViewState();
        ResetCurveState();
        ResetCommandControl();
    }
    void TearDown() override
    {
        ResetProblemState();
        ResetCommandControl();
    }

    // The problem as a completed data entry leaves it.
    void Enter(const ProblemSetup& setup)
    {
        SetProblem(setup);
        Problem.Complete = true;
        form.dataEntered = true;
    }

    std::vector<std::string> Start()
    {
        std::vector<std::string> log;
        RecordingListener first(log), second(log);
        try {
            Button3Click(form, canvas, {&first, &second});
        } catch (const CommandStopped&) {
            log.push_back("(CommandStopped)");
        } catch (const Error& e) {
            log.push_back("(" + e.Message() + ")");
        }
        return log;
    }

    FakeForm form;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
};

// f = x on 0, 0.5, 1: two iterations reach the line.
constexpr ProblemSetup kLine = {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 0, 1, 2, 1, 1e-6L};

TEST_F(StartCommandTest, ListenersHearTheRunInTheirOrder)
{
    Enter(kLine);
    const std::vector<std::string> log = Start();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "started 3 points, n = 1, eps, limit 101");
    EXPECT_EQ(log[1], log[0]);
    EXPECT_EQ(log[2], "iteration 1");
    EXPECT_EQ(log[3], "iteration 1");
    EXPECT_EQ(log[4], "after 1");
    EXPECT_EQ(log[5], "after 1");
    EXPECT_EQ(log.back(), "ended with 2 coefficients");
    EXPECT_EQ(form.captions[kPolynomialLabel], "p(x) = 1x^1 + 0");  // shown before the listeners hear of the end
}

TEST_F(StartCommandTest, AStoppedOrFailedFitIsAbandoned)
{
    Enter(kLine);
    Command.serve = [] { Command.stopRequested = Command.progress.iteration >= 1; };  // in the fit
    std::vector<std::string> log = Start();
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 1, eps, limit 101", log[0], "iteration 1",
                                             "iteration 1", "after 1", "after 1", "stopped", "stopped",
                                             "(CommandStopped)"}));
    ResetCommandControl();

    Enter({{0, 0, 0, 0, 0, 0, 0, 0, 1}, 1000, 1002, 2, 2000, 0});  // x^2000 overflows in the gradient
    form.captions.clear();
    log = Start();
    EXPECT_EQ(log, (std::vector<std::string>{"started 3 points, n = 2000, eps, limit 101", log[0], "failed",
                                             "failed", "(Floating point overflow)"}));
    EXPECT_EQ(form.captions.count(kPolynomialLabel), 0u);
}

// Without data the Start is refused before its listeners hear anything.
TEST_F(StartCommandTest, ARefusedStartTellsNoListener)
{
    form.dataEntered = false;
    EXPECT_EQ(Start(), std::vector<std::string>{});
    EXPECT_EQ(form.warnings, std::vector<std::string>{kNoDataWarning});
}

}  // namespace
}  // namespace kurvo::testing
