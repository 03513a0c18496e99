// The fit as its rules state it, operation by operation: f and p evaluated afresh for every
// coefficient, every power by its own exponentiation by squaring, three gradients per iteration.
// It is the yardstick of the solver's tests and benchmark, far too slow for the program itself.
#pragma once

#include <cstdint>

#include "commands/fit_display.h"
#include "poly/basis.h"
#include "solver/step_length.h"
#include "poly/vect.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"

namespace kurvo::reference {

// The entered problem the reference fits: f, its grid, n and eps. Given by the test before any
// sum is formed (testing::ReferenceProblem gives it for a scope).
extern const ProblemState* Problem;

// The user's points in place of f and its grid, while set.
extern const PointsData* Points;

// The basis the reference fits in; x^k unless a test sets another. t maps [C; D] onto [−1; 1].
extern Basis FitBasis;

long double Power(long double x, int32_t j);
long double SquaredError(const vect& c);
void Gradient(const vect& g, const vect& c);

// A zero denominator gives the step 0 and counts in DegenerateSteps, which Minimize resets.
LineSearch StepLength(const vect& X, const vect& Dir);
extern int32_t DegenerateSteps;
long double ConjCoef(const vect& a, const vect& b);
// β of the direction after the step from b to a: ConjCoef, unless a test sets the β rule of another
// method.
extern long double (*Beta)(const vect& a, const vect& b);

void Minimize(vect& P, vect& X, vect& Dir, FitDisplay& display, const IterationObserver& observer);
vect FitPolynomial(FitDisplay& display, const IterationObserver& observer);

}  // namespace kurvo::reference
