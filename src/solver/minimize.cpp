#include "solver/minimize.h"

#include <utility>

#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "solver/step_length.h"

namespace kurvo {

namespace {

// No coefficient to fit, nor to measure the change by.
int32_t RequiredDegree(const vect& X)
{
    if (Degree(X) < 0)
        throw Error(kRangeCheck);
    return Degree(X);
}

}  // namespace

FletcherReeves::FletcherReeves(const FitPoints& points, vect P, vect X, vect Dir, long double eps,
                               const FitBasis& basis, const StopToken& stop)
    : P_(std::move(P)), X_(std::move(X)), Dir_(std::move(Dir)), eps_(eps),
      objective_(points, RequiredDegree(X_), kChunkPoints, basis, stop)
{
    VectInit(g_, Add32(Degree(X_), 1));
    objective_.Evaluate(X_, atX_);
}

Iteration FletcherReeves::Step()
{
    const int32_t n = Degree(X_);
    // Step: P = X + α·Dir, α at the vertex of the parabola of E along Dir.
    const LineSearch search = StepLength(objective_, X_, atX_, Dir_);
    const long double alpha = search.alpha;
    std::vector<long double> along = Coefficients(Dir_);  // Dir changes below
    for (int32_t k = 0; k <= n; ++k)
        P_[k] = fault::Checked(alpha * Dir_[k] + X_[k]);

    // g = −∇E(P).
    objective_.Evaluate(P_, atP_);
    VectNeg(g_, atP_.Gradient());

    // β = |∇E(P)|² / |∇E(X)|², while X is still the point of the start of the iteration.
    long double beta = ConjCoef(atP_, atX_);

    // Dir = β·Dir − ∇E(P); the previous point goes into g; P becomes the current point.
    for (int32_t k = 0; k <= n; ++k) {
        Dir_[k] = fault::Checked(beta * Dir_[k] + g_[k]);
        g_[k] = X_[k];
        X_[k] = P_[k];
    }
    ++Iter_;

    long double m = MaxChange(g_, P_, eps_);
    Iteration it{Iter_, alpha, beta, m, atP_.SquaredErrorAsSummed(), Coefficients(P_), Coefficients(atP_.Gradient()),
                 search.Eminus, search.E0, search.Eplus, Coefficients(g_), std::move(along)};
    std::swap(atX_, atP_);
    return it;
}

void Minimize(vect& P, vect& X, vect& Dir, const FitPoints& points, const FitOptions& options,
              const FitListeners& listeners)
{
    FletcherReeves stepper(points, P, X, Dir, options.eps, options.basis, *options.stop);
    for (;;) {
        const Iteration it = stepper.Step();
        Deliver(listeners, it);
        options.stop->Poll();
        if (it.m < options.eps || it.Iter >= options.iterationLimit)
            return;
    }
}

}  // namespace kurvo
