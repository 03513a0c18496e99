// The two scalars of a conjugate-gradient step: the step length along the search direction and
// the Fletcher–Reeves coefficient of the next direction.
#pragma once

#include "runtime/text.h"
#include "solver/fit_display.h"
#include "solver/least_squares.h"
#include "solver/vect.h"

namespace kurvo {

inline constexpr const char* kDegenerateStepWarning = KURVO_TEXT("kurvo", "division by zero");

// The parabola has no vertex when its denominator is 0: the three squared errors lie on a line
// (all equal, when the direction changes no residual). The fit warns of it the first time and
// takes the step 0; later ones in the same fit pass silently.
class DegenerateStep {
public:
    explicit DegenerateStep(FitDisplay& display) : display_(display) {}
    void Report();

private:
    FitDisplay& display_;
    bool reported_ = false;
};

// The vertex α of the parabola q with q(−1) = E(X − Dir), q(0) = E(X), q(1) = E(X + Dir):
// α = (E− − E+) / (2·((E− − 2·E0) + E+)). atX holds E(X). A zero denominator is reported to
// degenerate and gives 0.
long double StepLength(LeastSquares& objective, const vect& X, const Evaluation& atX,
                       const vect& Dir, DegenerateStep& degenerate);

// β = |∇E(a)|² / |∇E(b)|², each squared norm that of VectNorm, so a zero gradient counts as 1.
long double ConjCoef(const Evaluation& a, const Evaluation& b);

}  // namespace kurvo
