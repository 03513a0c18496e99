#include "solver/minimize.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "problem/problem_state.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "solver/basis_exact.h"
#include "solver/grid.h"
#include "solver/least_squares.h"
#include "solver/step_length.h"

namespace kurvo {

namespace {

// The iterate is drawn, kept on screen, and erased; erasing paints over parts of the axes and of
// f, which every kRepairInterval-th iteration puts back.
void ShowIterate(FitDisplay& display, const vect& P, int32_t Iter, Basis basis)
{
    const vect shown = InPowersOfX(basis, P);
    display.PlotP(shown);
    display.Pause();
    display.ErasePlotP(shown);
    if (Iter % kRepairInterval == 0)
        display.RepairPicture();
}

}  // namespace

vect InPowersOfX(Basis basis, const vect& a)
{
    if (basis == Basis::Monomial)
        return a;
    const std::vector<long double> c =
        PowersOfX(basis, GridAxis(), std::vector<long double>(a.data.get(), a.data.get() + Problem.n + 1));
    vect x;
    VectInit(x, Add32(Problem.n, 1));
    std::copy(c.begin(), c.end(), x.data.get());
    return x;
}

void Minimize(vect& P, vect& X, vect& Dir, FitDisplay& display, const IterationObserver& observer, Basis basis)
{
    const int32_t n = Problem.n;
    if (n < 0)
        throw Error(kRangeCheck);  // no coefficient to fit, nor to measure the change by
    vect g;
    VectInit(g, Add32(n, 1));
    LeastSquares objective(KeptPoints(), kChunkPoints, basis);
    // E and ∇E at the current point and at the new one. Each point is evaluated once: E(P) serves
    // the next step as E(X), ∇E(P) the next coefficient as ∇E(X).
    Evaluation atX, atP;
    objective.Evaluate(X, atX);

    for (int32_t Iter = 0;;) {
        // Step: P = X + α·Dir, α at the vertex of the parabola of E along Dir.
        long double alpha = StepLength(objective, X, atX, Dir);
        for (int32_t k = 0; k <= n; ++k)
            P[k] = fault::Checked(alpha * Dir[k] + X[k]);

        // g = −∇E(P).
        objective.Evaluate(P, atP);
        VectNeg(g, atP.Gradient());

        // β = |∇E(P)|² / |∇E(X)|², while X is still the point of the start of the iteration.
        long double beta = ConjCoef(atP, atX);

        // Dir = β·Dir − ∇E(P); the previous point goes into g; P becomes the current point.
        for (int32_t k = 0; k <= n; ++k) {
            Dir[k] = fault::Checked(beta * Dir[k] + g[k]);
            g[k] = X[k];
            X[k] = P[k];
        }
        ++Iter;

        long double m = MaxChange(g, P);
        ShowIterate(display, P, Iter, basis);
        if (observer)
            observer(Iteration{Iter, alpha, beta, m, atP.SquaredErrorAsSummed(), P, atP.Gradient()});
        PollIteration(Iter);
        if (m < Problem.eps || Iter >= kLastIteration)
            return;
        std::swap(atX, atP);
    }
}

}  // namespace kurvo
