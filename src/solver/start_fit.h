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
// coefficients a[0..n] in the basis of options.basis (in powers of x only for x^k; InPowersOfX
// converts them). A negative degree is "Range check error", before any vect is created. The
// caller checks the memory the fit takes (FitBytes) before it evaluates f.
vect FitPolynomial(const FitPoints& points, int32_t n, const FitOptions& options, const FitListeners& listeners);

}  // namespace kurvo
