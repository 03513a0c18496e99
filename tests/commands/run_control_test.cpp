/*
 * Checks how the commands given during a run decide the wait after each iterate. A run is opened
 * by Begin, playing or stepping; after that PauseRun, Continue, Step and RunToEnd change its
 * state, and WaitAfterIterate turns the state into a wait for the pause, a wait until told or
 * none. While a wait lasts, KeepsWaiting is asked again with whether the pause has elapsed, so a
 * command can end or prolong it. Commands count only between Begin and End.
 */
#include "commands/run_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kurvo {
namespace {

using State = RunControl::State;
using Wait = RunControl::Wait;

// The waits of the iterates of a run, with a user's command given before each iterate's wait
// ('-' none, 'p' pause, 'c' continue, 's' step, 'e' to the end).
std::vector<Wait> WaitsOf(bool beganByStep, const std::string& commands)
{
    RunControl run;
    run.Begin(beganByStep);
    std::vector<Wait> waits;
    // One RunControl serves the whole string, so a command lasts beyond its own iterate: in "-e-"
    // the last iterate has no command but still does not wait.
    for (char command : commands) {
        switch (command) {
        case 'p': run.PauseRun(); break;
        case 'c': run.Continue(); break;
        case 's': run.Step(); break;
        case 'e': run.RunToEnd(); break;
        default: break;
        }
        waits.push_back(run.WaitAfterIterate());
    }
    return waits;
}

struct RunCase {
    const char* name;
    bool beganByStep;
    std::string commands;
    std::vector<Wait> waits;
};

class RunControlTest : public testing::TestWithParam<RunCase> {};

TEST_P(RunControlTest, WaitsAfterEachIterateAsCommanded)
{
    const RunCase& c = GetParam();
    EXPECT_EQ(WaitsOf(c.beganByStep, c.commands), c.waits);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunControlTest,
    testing::Values(
        RunCase{"played", false, "---", {Wait::ForPause, Wait::ForPause, Wait::ForPause}},
        RunCase{"begun_by_step", true, "---", {Wait::UntilTold, Wait::UntilTold, Wait::UntilTold}},
        RunCase{"paused_then_stepped", false, "-ps-", {Wait::ForPause, Wait::UntilTold, Wait::UntilTold, Wait::UntilTold}},
        RunCase{"stepped_then_continued", true, "-c-", {Wait::UntilTold, Wait::ForPause, Wait::ForPause}},
        RunCase{"to_the_end", false, "-e-", {Wait::ForPause, Wait::None, Wait::None}},
        RunCase{"step_from_the_end", false, "es-", {Wait::None, Wait::UntilTold, Wait::UntilTold}}),
    [](const auto& info) { return info.param.name; });

TEST(RunControl, StepWaitsOnceThenThePausedRunKeepsWaiting)
{
    RunControl run;
    run.Begin(false);
    run.Step();
    EXPECT_FALSE(run.KeepsWaiting(Wait::ForPause, false));  // a step ends the pause at once
    // Asking for the wait uses up the step: the iterate it asked for is shown, and the run is
    // paused again.
    EXPECT_EQ(run.WaitAfterIterate(), Wait::UntilTold);
    EXPECT_EQ(run.Current(), State::Paused);
    // The elapsed pause does not matter to a wait until told; only a command ends it.
    EXPECT_TRUE(run.KeepsWaiting(Wait::UntilTold, true));
}

TEST(RunControl, ContinuingEndsAWaitUntilToldButNotAPause)
{
    RunControl run;
    run.Begin(false);
    EXPECT_TRUE(run.KeepsWaiting(Wait::ForPause, false));
    EXPECT_FALSE(run.KeepsWaiting(Wait::ForPause, true));
    // The run is playing, so a wait left over from a paused state ends at once.
    EXPECT_FALSE(run.KeepsWaiting(Wait::UntilTold, false));
    run.PauseRun();
    EXPECT_TRUE(run.KeepsWaiting(Wait::ForPause, true));  // pausing holds the iterate past its pause
    run.RunToEnd();
    EXPECT_FALSE(run.KeepsWaiting(Wait::UntilTold, false));
}

TEST(RunControl, CommandsOutsideAStartChangeNothing)
{
    // Before Begin and after End the state stays Playing, so a stray command cannot leave the next
    // run paused.
    RunControl run;
    run.PauseRun();
    EXPECT_EQ(run.Current(), State::Playing);
    run.Begin(false);
    run.End();
    run.Step();
    EXPECT_EQ(run.Current(), State::Playing);
}

TEST(RunControl, ZeroPauseDoesNotWaitAndThePauseIsClamped)
{
    RunControl run;
    EXPECT_EQ(run.Pause(), kIteratePause);
    // A pause of zero gives no wait at all while playing, and a pause set before Begin still holds
    // in the run.
    run.SetPause(std::chrono::milliseconds(0));
    run.Begin(false);
    EXPECT_EQ(run.WaitAfterIterate(), Wait::None);
    run.SetPause(std::chrono::milliseconds(-5));
    EXPECT_EQ(run.Pause(), std::chrono::milliseconds(0));
    run.SetPause(std::chrono::milliseconds(99999));
    EXPECT_EQ(run.Pause(), kLongestPause);
}

}  // namespace
}  // namespace kurvo
