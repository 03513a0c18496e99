// What the fit shows while it runs. A session draws on its canvas through it, over f or over the
// user's points; tests record it.
#pragma once

#include <cstdint>

#include "poly/vect.h"
#include "solver/iteration.h"

namespace kurvo {

inline constexpr int32_t kRepairInterval = 4;  // the picture is repaired after every 4th iteration

class FitDisplay {
public:
    virtual ~FitDisplay() = default;
    virtual void PlotP(const vect& c) = 0;       // the iterate, in yellow
    virtual void Pause() = 0;                    // keeps the iterate on screen for the front end's pause
    virtual void ErasePlotP(const vect& c) = 0;  // the same pixels, in the window colour
    // What erasing painted over: DrawAxes, then PlotF; over the points, their axes and marks.
    virtual void RepairPicture() = 0;
};

// The animation of the fit: each iterate is drawn, kept on screen while the other listeners show
// the same iteration, and erased; erasing paints over parts of the axes and of f, which every
// kRepairInterval-th iteration puts back.
// Iterates in another basis are drawn in powers of x.
class FitAnimation : public FitListener {
public:
    explicit FitAnimation(FitDisplay& display) : display_(display) {}
    void FitStarted(const FitPoints&, int32_t, const FitOptions& options) override { basis_ = options.basis; }
    void OnIteration(const Iteration& it) override;
    void AfterIteration(const Iteration& it) override;

private:
    FitDisplay& display_;
    FitBasis basis_;
    vect shown_;
};

}  // namespace kurvo
