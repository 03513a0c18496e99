// The fit of the polynomial coefficients by a method of the table (solver/method.h): a stepper that
// makes one iteration per call, and the driver that runs it to its end.
#pragma once

#include <cstdint>

#include "poly/vect.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"
#include "solver/least_squares.h"
#include "solver/method.h"

namespace kurvo {

// One iteration of the options' method per Step, from the point X along the direction Dir:
// P = X + α·Dir with α from the step rule, then Dir := β·Dir − ∇E(P) with β from the β rule. P, X
// and Dir hold n + 1 elements each, n the degree of X; they are the caller's and are updated in
// place: P receives each iterate, X equals P after each step and Dir holds the next direction. The
// coefficients are taken in the options' basis, the change m is measured against their eps, and
// the passes answer their stop token; the stop test is the caller's. A degree for which n + 1 is
// not a positive length is "Range check error".
class ConjugateGradient {
public:
    ConjugateGradient(const FitPoints& points, vect P, vect X, vect Dir, const FitOptions& options);
    Iteration Step();

private:
    const MethodEntry& method_;
    vect P_, X_, Dir_, g_;
    long double eps_;
    LeastSquares objective_;
    // E and ∇E at the current point and at the new one. Each point is evaluated once: E(P) serves
    // the next step as E(X), ∇E(P) the next coefficient as ∇E(X).
    Evaluation atX_, atP_;
    int32_t Iter_ = 0;
};

// Steps until the stop test (StopTest) holds. Every iteration is delivered to the listeners, after
// which the options' stop token is polled (a stop throws CommandStopped).
void Minimize(vect& P, vect& X, vect& Dir, const FitPoints& points, const FitOptions& options,
              const FitListeners& listeners);

}  // namespace kurvo
