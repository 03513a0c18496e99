// What the session's commands show, as events: the captions of the labels, the warnings, and the
// fit's pauses on screen. The window shows them in its controls; the batch mode prints them as
// lines; tests record them.
#pragma once

#include <string>

#include "commands/run_control.h"

namespace kurvo {

// The captions the commands set, each numbered as the label that shows it (Label9 … Label12).
enum class CommandCaption : int {
    Formula = 9,      // f as a formula text, or the points' name and count
    Polynomial = 10,  // p(x) as a formula text
    CursorX = 11,     // the cursor's world coordinates
    CursorY = 12,
};

inline int LabelOf(CommandCaption caption)
{
    return static_cast<int>(caption);
}

class SessionObserver {
public:
    virtual ~SessionObserver() = default;

    virtual void ShowCaption(CommandCaption caption, const std::string& text) = 0;
    // A modal warning (caption "Warning", one OK button); returns when it is closed.
    virtual void ShowWarning(const std::string& text) = 0;
    // A data entry has begun: from now on Enter in an entry box enters the data again.
    virtual void SetDataEntered() {}

    // While a fit runs: the picture as drawn so far reaches the screen at once, and the iterate on
    // it stays there as the run control says, while the user's run commands change it; a stop ends
    // the wait early. Without a screen, neither waits.
    virtual void ShowPictureNow() {}
    virtual void PauseOnIterate(RunControl& /*run*/) {}
};

}  // namespace kurvo
