// One completed iteration of the fit as a value, and the listeners it is delivered to.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "poly/basis.h"
#include "poly/vect.h"
#include "runtime/command_control.h"
#include "solver/fit_points.h"
#include "solver/method.h"

namespace kurvo {

inline constexpr int32_t kLastIteration = 101;  // the fit stops after this many iterations at most

// How the fit runs: when it ends (see StopTest), the basis of its coefficients and its method.
struct FitOptions {
    long double eps = 0;
    int32_t iterationLimit = kLastIteration;
    FitBasis basis;  // of the coefficients: P and ∇E(P) of every Iteration are in it
    Method method = Methods().front().method;
    const StopToken* stop = &StopToken::Unwatched();  // polled after every iteration and within passes
};

enum class StopReason {
    Converged,       // m < eps
    IterationLimit,  // the last iteration ran with m ≥ eps
    NoChange,        // m = 0 < eps: the last iteration changed no coefficient, nothing moves at 80 bits
};

// The stop test after iteration Iter, whose change was m: why the fit ends there, none while it
// goes on. m is tested first, so a last allowed iteration that brings m below eps has converged;
// with eps ≤ 0 only the limit ends the fit, a step that changes nothing included.
std::optional<StopReason> StopTest(const FitOptions& options, int32_t Iter, long double m);

// One iteration of any method: the step α and the squared errors E− = E(X − Dir), E0 = E(X),
// E+ = E(X + Dir) that the step rule took, the coefficient β of the β rule, the change m, the new
// point P with the squared error E(P) and its gradient ∇E(P) there, and the point X the step
// started from along the direction Dir. The fit has computed all of them for its own use. E is +∞
// when its sum overflowed: the fit raises that only once it uses E(P), in the next step.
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
