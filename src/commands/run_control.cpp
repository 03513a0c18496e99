#include "commands/run_control.h"

#include <algorithm>

namespace kurvo {

void RunControl::SetPause(std::chrono::milliseconds pause)
{
    pause_ = std::clamp(pause, std::chrono::milliseconds::zero(), kLongestPause);
}

void RunControl::Begin(bool stepping)
{
    state_ = stepping ? State::Stepping : State::Playing;
    running_ = true;
}

void RunControl::PauseRun()
{
    Set(State::Paused);
}

void RunControl::Continue()
{
    Set(State::Playing);
}

void RunControl::Step()
{
    Set(State::Stepping);
}

void RunControl::RunToEnd()
{
    Set(State::ToEnd);
}

void RunControl::Set(State state)
{
    if (running_)
        state_ = state;
}

RunControl::Wait RunControl::WaitAfterIterate()
{
    switch (state_) {
    case State::Playing:
        return pause_ > std::chrono::milliseconds::zero() ? Wait::ForPause : Wait::None;
    case State::Stepping:
        state_ = State::Paused;
        return Wait::UntilTold;
    case State::Paused:
        return Wait::UntilTold;
    case State::ToEnd:
        break;
    }
    return Wait::None;
}

// Pausing turns any wait into one until told; continuing ends a wait until told, but leaves the
// iterate on screen for the rest of a pause it was already waiting for.
bool RunControl::KeepsWaiting(Wait began, bool pauseOver) const
{
    switch (state_) {
    case State::Paused:
        return true;
    case State::Playing:
        return began == Wait::ForPause && !pauseOver;
    case State::Stepping:
    case State::ToEnd:
        break;
    }
    return false;
}

}  // namespace kurvo
