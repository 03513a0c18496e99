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

// One completed iteration of the fit: the step α, the conjugate coefficient β, the change m, the
// new point P with the squared error E(P) and its gradient ∇E(P) there. The fit has computed all
// of them for its own use. E is +∞ when its sum overflowed: the fit raises that only once it uses
// E(P), in the next step.
struct Iteration {
    int32_t Iter;
    long double alpha, beta, m;
    long double E;
    const vect& P;
    const vect& gradient;
};
using IterationObserver = std::function<void(const Iteration&)>;

}  // namespace kurvo
