/*
 * Forms the zero start point and the first search direction, the negated gradient, then hands both
 * to Minimize and returns P.
 */
#include "solver/start_fit.h"

#include "runtime/error.h"
#include "runtime/int32.h"
#include "runtime/workers.h"
#include "solver/least_squares.h"

namespace kurvo {

vect FitPolynomial(const FitPoints& points, int32_t n, const FitOptions& options, const FitListeners& listeners)
{
    if (n < 0)
        throw Error(kRangeCheck);  // no coefficient to fit
    const int32_t len = Add32(n, 1);
    vect X, Dir, g, P;
    VectInit(X, len);
    // Needs its storage before the call of VectNeg, which allocates none.
    VectInit(Dir, len);
    VectInit(g, len);
    VectInit(P, len);
    Gradient(points, g, X, options.basis, *options.stop);
    VectNeg(Dir, g);
    Minimize(P, X, Dir, points, options, listeners);
    return P;
}

}  // namespace kurvo
