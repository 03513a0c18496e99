// How the window shows a running fit: each iterate reaches the screen at once and stays there
// for the pause, during which the window repaints itself and a stop ends the pause. The batch mode
// shows it the same way without a pause.
#pragma once

#include <chrono>

#include "app/window/paint_box.h"
#include "solver/fit_display.h"

namespace kurvo {

inline constexpr std::chrono::milliseconds kIteratePause{200};

class WindowFitDisplay : public FitDisplay {
public:
    explicit WindowFitDisplay(TPaintBox& paintBox, std::chrono::milliseconds pause = kIteratePause)
        : paintBox_(paintBox), pause_(pause)
    {
    }

    void PlotP(const vect& c) override;
    void Pause() override;
    void ErasePlotP(const vect& c) override;
    void RepairPicture() override;

private:
    TPaintBox& paintBox_;
    std::chrono::milliseconds pause_;
};

}  // namespace kurvo
