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

ConjugateGradient::ConjugateGradient(const FitPoints& points, vect P, vect X, vect Dir, const FitOptions& options)
    : method_(MethodOf(options.method)), P_(std::move(P)), X_(std::move(X)), Dir_(std::move(Dir)), eps_(options.eps),
      objective_(points, RequiredDegree(X_), kChunkPoints, options.basis, *options.stop)
{
    VectInit(g_, Add32(Degree(X_), 1));
    objective_.Evaluate(X_, atX_);
}

Iteration ConjugateGradient::Step()
{
    const int32_t n = Degree(X_);
    // Step: P = X + α·Dir, α by the step rule.
    const LineSearch search = method_.step(objective_, X_, atX_, Dir_);
    const long double alpha = search.alpha;
    std::vector<long double> along = Coefficients(Dir_);  // Dir changes below
    for (int32_t k = 0; k <= n; ++k)
        P_[k] = fault::Checked(alpha * Dir_[k] + X_[k]);

    // g = −∇E(P).
    objective_.Evaluate(P_, atP_);
    VectNeg(g_, atP_.Gradient());

    // β by the β rule, while X is still the point of the start of the iteration.
    long double beta = method_.beta(atP_, atX_);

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
    ConjugateGradient stepper(points, P, X, Dir, options);
    for (;;) {
        const Iteration it = stepper.Step();
        Deliver(listeners, it);
        options.stop->Poll();
        if (StopTest(options, it.Iter, it.m))
            return;
    }
}

}  // namespace kurvo
