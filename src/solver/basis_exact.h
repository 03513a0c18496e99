// The bases in exact and in 256-bit arithmetic: a fit's coefficients in powers of x, and the
// conditioning of the normal matrix that the iteration meets in a basis.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/basis.h"

namespace kurvo {

// The coefficients c[0..n] of x^0..x^n of the polynomial Σ a[k]·φ_k, computed exactly (a, the
// axis's sum and width are exact rationals, and so is every step) and each rounded once to the
// nearest extended value. A coefficient beyond the extended range is "Floating point overflow".
std::vector<long double> PowersOfX(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a);

// κ₂(VᵀV), V(k, j) = φ_j(t_k) for the abscissae t_k (x_k themselves for x^k) and j = 0..n, from
// the eigenvalues of VᵀV in 256 bits; +∞ when VᵀV is singular (its smallest eigenvalue rounding
// noise of a true zero, fewer distinct abscissae than coefficients).
long double NormalConditionNumber(Basis basis, const std::vector<long double>& t, int32_t n);

// E(a) = Σ (f_k − Σ a[j]·φ_j(t_k))² over the points (t_k, f_k), in 256 bits, rounded once.
long double SquaredErrorInBasis(Basis basis, const std::vector<long double>& t, const std::vector<long double>& f,
                                const std::vector<long double>& a);

}  // namespace kurvo
