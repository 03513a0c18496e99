// What the fit shows while it runs. The app draws on PaintBox1 through it; tests record it.
#pragma once

#include <cstdint>
#include <functional>

#include "solver/vect.h"

namespace kurvo {

class FitDisplay {
public:
    virtual ~FitDisplay() = default;
    virtual void PlotP(const vect& c) = 0;       // the iterate, in yellow
    virtual void Pause() = 0;                    // keeps the iterate on screen for 200 ms
    virtual void ErasePlotP(const vect& c) = 0;  // the same pixels, in the window colour
    virtual void RepairPicture() = 0;            // DrawAxes, then PlotF
};

// One completed iteration of the fit, as the batch trace prints it.
struct Iteration {
    int32_t Iter;
    long double alpha, beta, m;
    const vect& P;
};
using IterationObserver = std::function<void(const Iteration&)>;

}  // namespace kurvo
