// How the iterations of a Start follow one another on screen. Each iterate stays there for the
// pause; a paused run keeps its iterate until the user continues or steps; a run to the end does
// not wait. The front end waits as the run control says, and the user's run commands change it
// meanwhile.
#pragma once

#include <chrono>

namespace kurvo {

inline constexpr std::chrono::milliseconds kIteratePause{200};    // each iterate stays on screen this long
inline constexpr std::chrono::milliseconds kLongestPause{2000};  // the longest pause the user can set

class RunControl {
public:
    enum class State {
        Playing,   // each iterate waits for the pause
        Paused,    // the iterate on screen waits for Continue or Step
        Stepping,  // one iteration more, then Paused
        ToEnd,     // no iterate waits
    };
    // What the front end does once an iterate is on screen.
    enum class Wait { None, ForPause, UntilTold };

    State Current() const { return state_; }
    bool Running() const { return running_; }

    std::chrono::milliseconds Pause() const { return pause_; }
    // Clamped to 0 … kLongestPause.
    void SetPause(std::chrono::milliseconds pause);

    // A Start begins: playing, or (begun by Step) paused after its first iteration.
    void Begin(bool stepping);
    void End() { running_ = false; }

    // The user's run commands. Each acts on a running Start; Step and Continue end a wait at once.
    void PauseRun();
    void Continue();
    void Step();
    void RunToEnd();

    // Once an iterate is on screen: how to wait for it. A step ends here, and the run is paused.
    Wait WaitAfterIterate();
    // Whether a wait begun as `began` goes on in the current state, the pause being over or not.
    bool KeepsWaiting(Wait began, bool pauseOver) const;

private:
    void Set(State state);

    State state_ = State::Playing;
    std::chrono::milliseconds pause_ = kIteratePause;
    bool running_ = false;
};

}  // namespace kurvo
