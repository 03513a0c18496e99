// One completed iteration of the fit as a value, and the listeners it is delivered to.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "poly/basis.h"
#include "poly/vect.h"
#include "runtime/command_control.h"
#include "solver/fit_points.h"

namespace kurvo {

inline constexpr int32_t kLastIteration = 101;  // the fit stops after this many iterations at most

// When the fit ends: once the change between two iterates falls below eps, or after
// iterationLimit iterations.
struct FitOptions {
    long double eps = 0;
    int32_t iterationLimit = kLastIteration;
    FitBasis basis;  // of the coefficients: P and ∇E(P) of every Iteration are in it
    const StopToken* stop = &StopToken::Unwatched();  // polled after every iteration and within passes
};

// The step α, the conjugate coefficient β, the change m, the new point P with the squared error
// E(P) and its gradient ∇E(P) there, and the line search of the step: the point X it started from,
// the direction Dir it went along and the squared errors E− = E(X − Dir), E0 = E(X), E+ = E(X + Dir)
// whose parabola gave α. The fit has computed all of them for its own use. E is +∞ when its sum
// overflowed: the fit raises that only once it uses E(P), in the next step.
//
// X is the previous iteration's P, and for the first the start point: carried all the same, so that
// one iteration is all a listener needs to look into its step.
struct Iteration {
    int32_t Iter = 0;
    long double alpha = 0, beta = 0, m = 0;
    long double E = 0;
    std::vector<long double> P, gradient;  // P[0..n], ∇E(P)[0..n]
    long double Eminus = 0, E0 = 0, Eplus = 0;
    std::vector<long double> X, Dir;  // X[0..n], Dir[0..n]
};

// Whoever follows a run of the fit, told in the order of registration. Each iteration goes to
// every listener twice: OnIteration as soon as it is computed, then AfterIteration once all have
// seen it. What shows the iteration does so in OnIteration, so everything on the screen belongs to
// the same iteration while it stays there.
class FitListener {
public:
    virtual ~FitListener() = default;
    // The fit of degree n over the points is about to run.
    virtual void FitStarted(const FitPoints&, int32_t /*n*/, const FitOptions&) {}
    virtual void OnIteration(const Iteration& it) = 0;
    virtual void AfterIteration(const Iteration&) {}
    // The fit has ended with the coefficients a in its basis, which are P in powers of x: the
    // polynomial that the front end shows.
    virtual void FitEnded(const vect& /*a*/, const vect& /*P*/) {}
    // The fit has ended without a result: stopped by the user, or with an error.
    virtual void FitAbandoned(bool /*stoppedByUser*/) {}
};

using FitListeners = std::vector<FitListener*>;

// The one place where an iteration is handed out.
void Deliver(const FitListeners& listeners, const Iteration& it);

// A listener made of a function, called in OnIteration.
using IterationObserver = std::function<void(const Iteration&)>;
class ObservingListener : public FitListener {
public:
    explicit ObservingListener(IterationObserver observer) : observer_(std::move(observer)) {}
    void OnIteration(const Iteration& it) override
    {
        if (observer_)
            observer_(it);
    }

private:
    IterationObserver observer_;
};

}  // namespace kurvo
