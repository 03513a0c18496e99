#include "solver/step_length.h"

#include "runtime/fault.h"

namespace kurvo {

long double StepLength(LeastSquares& objective, const vect& X, const Evaluation& atX,
                       const vect& Dir)
{
    vect S, M;
    VectSum(S, X, Dir);
    VectDiff(M, X, Dir);
    // Both errors in one pass; their faults are raised in the order of the rule.
    SquaredErrorValue atM, atS;
    objective.SquaredErrors(M, S, atM, atS);
    long double Eminus = atM.Value();
    long double E0 = atX.SquaredError();
    long double Eplus = atS.Value();
    long double den = fault::Checked(2 * ((Eminus - 2 * E0) + Eplus));
    if (den == 0)
        return 0;
    return fault::Checked((Eminus - Eplus) / den);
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
