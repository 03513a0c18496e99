// The fit of the Start command, from the zero polynomial.
#pragma once

#include <cstdint>

#include "poly/vect.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"
#include "solver/minimize.h"

namespace kurvo {

// Fits the polynomial of degree n to the points from the start point 0 along the direction of
// steepest descent there, delivering every iteration to the listeners, and returns its
// coefficients a[0..n] in the basis of options.basis (InPowersOfX gives them as P[0..n] in powers
// of x). A negative degree is "Range check error", before any vect is created.
vect FitPolynomial(const FitPoints& points, int32_t n, const FitOptions& options, const FitListeners& listeners);

}  // namespace kurvo
