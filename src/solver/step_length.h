// The two scalars of a conjugate-gradient step: the step length along the search direction and
// the Fletcher–Reeves coefficient of the next direction.
#pragma once

#include "solver/least_squares.h"
#include "poly/vect.h"

namespace kurvo {

// The line search of one step from X along Dir: the squared errors E− = E(X − Dir), E0 = E(X) and
// E+ = E(X + Dir) that the step rule fitted its parabola to, and the step α it chose.
struct LineSearch {
    long double Eminus = 0, E0 = 0, Eplus = 0;
    long double alpha = 0;
};

// The vertex α of the parabola q with q(−1) = E(X − Dir), q(0) = E(X), q(1) = E(X + Dir):
// α = (E− − E+) / (2·((E− − 2·E0) + E+)), with the three errors it took. atX holds E(X).
//
// A zero denominator gives α = 0. E is a convex quadratic, so along a direction that moves the
// point its curvature is positive; the denominator is 0 only when the direction is so small that
// the curvature is lost in the rounding of E (or is 0 itself). That is the fit's normal end at
// working precision: the point stays where it is.
LineSearch StepLength(LeastSquares& objective, const vect& X, const Evaluation& atX, const vect& Dir);

// β = |∇E(a)|² / |∇E(b)|², each squared norm that of VectNorm, so a zero gradient counts as 1.
long double ConjCoef(const Evaluation& a, const Evaluation& b);

}  // namespace kurvo
