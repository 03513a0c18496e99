#include "solver/step_length.h"

#include "runtime/fault.h"

namespace kurvo {

LineSearch StepLength(LeastSquares& objective, const vect& X, const Evaluation& atX, const vect& Dir)
{
    vect S, M;
    VectSum(S, X, Dir);
    VectDiff(M, X, Dir);
    // Both errors in one pass; their faults are raised in the order of the rule.
    SquaredErrorValue atM, atS;
    objective.SquaredErrors(M, S, atM, atS);
    LineSearch search{atM.Value(), atX.SquaredError(), atS.Value()};
    long double den = fault::Checked(2 * ((search.Eminus - 2 * search.E0) + search.Eplus));
    if (den != 0)
        search.alpha = fault::Checked((search.Eminus - search.Eplus) / den);
    return search;
}

long double ConjCoef(const Evaluation& a, const Evaluation& b)
{
    const vect& Ga = a.Gradient();
    const vect& Gb = b.Gradient();
    long double na = VectNorm(Ga);
    long double nb = VectNorm(Gb);
    return fault::Checked((na * na) / (nb * nb));
}

}  // namespace kurvo
