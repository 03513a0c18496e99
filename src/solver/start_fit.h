// The fit of the Start command, from the zero polynomial, and the text of its result.
#pragma once

#include <string>

#include "solver/basis.h"
#include "solver/fit_display.h"
#include "solver/vect.h"

namespace kurvo {

// Fits the polynomial of degree n to f from the start point 0 along the direction of steepest
// descent there, the coefficients taken in the basis, showing the fit on display, and returns its
// coefficients P[0..n] in the basis. A negative degree is "Range check error", before any vect is
// created.
vect FitPolynomial(FitDisplay& display, const IterationObserver& observer = {}, Basis basis = Basis::Monomial);

// "p(x) = " and the terms from the highest power down, each coefficient rounded to hundredths:
// "2x^2 + -1.23x^1 + 0.5". A coefficient whose hundredfold is beyond the 64-bit integers is
// written whole, in the general format.
std::string PolynomialText(const vect& P);

}  // namespace kurvo
