// The main window as the commands see it. The Qt window implements it; tests fake it.
#pragma once

#include <string>

#include "commands/run_control.h"

namespace kurvo {

class Form {
public:
    virtual ~Form() = default;

    // The text of the entry box Edit k (1..14), and whether the user has ever changed it.
    virtual std::string EditText(int k) const = 0;
    virtual bool EditModified(int k) const = 0;

    // DataEntered is the default-button state of Button1: once set, Enter in an entry box clicks it.
    virtual bool DataEntered() const = 0;
    virtual void SetDataEntered() = 0;

    // Replaces the caption of the label Label k.
    virtual void SetLabelCaption(int k, const std::string& caption) = 0;

    // A modal warning box (caption "Warning", one OK button); returns when it is closed.
    virtual void ShowWarning(const std::string& text) = 0;

    // While a fit runs: the picture as drawn so far reaches the screen at once, and the iterate on
    // it stays there as the run control says, while the user's run commands change it; a stop ends
    // the wait early. Without a screen, neither waits.
    virtual void ShowPictureNow() {}
    virtual void PauseOnIterate(RunControl& /*run*/) {}
};

}  // namespace kurvo
