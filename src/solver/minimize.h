// The conjugate-gradient fit (Fletcher–Reeves) of the polynomial coefficients: a stepper that
// makes one iteration per call, and the driver that runs it to its end.
#pragma once

#include <cstdint>

#include "poly/vect.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"
#include "solver/least_squares.h"

namespace kurvo {

// One Fletcher–Reeves iteration per Step, from the point X along the direction Dir. P, X and Dir
// hold n + 1 elements each, n the degree of X; they are the caller's and are updated in place: P
// receives each iterate, X equals P after each step and Dir holds the next direction. A degree
// for which n + 1 is not a positive length is "Range check error".
class FletcherReeves {
public:
    // The coefficients are taken in the basis.
    // Its passes answer the stop token.
    FletcherReeves(const FitPoints& points, vect P, vect X, vect Dir, long double eps, const FitBasis& basis = {},
                   const StopToken& stop = StopToken::Unwatched());
    Iteration Step();

private:
    vect P_, X_, Dir_, g_;
    long double eps_;
    LeastSquares objective_;
    // E and ∇E at the current point and at the new one. Each point is evaluated once: E(P) serves
    // the next step as E(X), ∇E(P) the next coefficient as ∇E(X).
    Evaluation atX_, atP_;
    int32_t Iter_ = 0;
};

// Steps until the options' stop test holds. Every iteration is delivered to the listeners, after
// which the options' stop token is polled (a stop throws CommandStopped).
void Minimize(vect& P, vect& X, vect& Dir, const FitPoints& points, const FitOptions& options,
              const FitListeners& listeners);

}  // namespace kurvo
