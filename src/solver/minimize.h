// The conjugate-gradient fit (Fletcher–Reeves) of the polynomial coefficients.
#pragma once

#include <cstdint>

#include "solver/basis.h"
#include "solver/fit_display.h"
#include "solver/vect.h"

namespace kurvo {

inline constexpr int32_t kLastIteration = 101;  // the fit stops after this many iterations at most
inline constexpr int32_t kRepairInterval = 4;   // the picture is repaired after every 4th iteration

// Minimises E, the coefficients taken in the basis, from the point X along the start direction Dir until the change between two
// iterates falls below eps or kLastIteration iterations have run. P receives each iterate and
// the result; on return X equals P and Dir holds the last direction. Every iterate is shown on
// display (in powers of x) and reported to observer (in the basis), after which the running command is polled (a stop throws
// CommandStopped). All three vects hold n + 1 elements; a degree for which
// n + 1 is not a positive length (n < 0, or n + 1 wrapping around) is "Range check error".
void Minimize(vect& P, vect& X, vect& Dir, FitDisplay& display,
              const IterationObserver& observer = {}, Basis basis = Basis::Monomial);

// The coefficients a[0..n] in the basis as coefficients of x^0..x^n: a itself for x^k, else
// converted exactly on [C; D] and rounded.
vect InPowersOfX(Basis basis, const vect& a);

}  // namespace kurvo
