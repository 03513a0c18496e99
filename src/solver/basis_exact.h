// The bases in exact and in 256-bit arithmetic: a fit's coefficients in powers of x, and the
// conditioning of the normal matrix that the iteration meets in a basis.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "poly/basis.h"
#include "poly/vect.h"
#include "solver/exact_optimum.h"

namespace kurvo {

// The coefficients c[0..n] of x^0..x^n of the polynomial Σ a[k]·φ_k, computed exactly (a, the
// axis's sum and width are exact rationals, and so is every step) and each rounded once to the
// nearest extended value. A coefficient beyond the extended range is "Floating point overflow".
std::vector<long double> PowersOfX(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a);
// The same for a vect: a itself for x^k.
vect InPowersOfX(const FitBasis& basis, const vect& a);
// The coefficients of Σ a[k]·φ_k in powers of the basis's own abscissa (x for x^k, t for the
// others), exactly: the polynomial as the fit evaluates it at the abscissae it forms.
std::vector<mpq_class> InPowersOfAbscissa(Basis basis, const std::vector<long double>& a);
// The same polynomial in powers of x, exactly: the coefficients that PowersOfX rounds.
std::vector<mpq_class> PowersOfXExactly(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a);

// The normal equations VᵀV·a = Vᵀf of the points (t_k, f_k) in a basis, V(k, j) = φ_j(t_k) for
// j = 0..n (t_k = x_k for x^k), in 256 bits: the conditioning the iteration meets, and E of
// coefficients in the basis as the quadratic form Σ f² − 2·aᵀVᵀf + aᵀVᵀV·a. They come from the
// exact sums of the same points in powers of t through the exact change of basis, which costs
// O(n²) operations on rationals whatever the number of points.
class BasisNormalEquations {
public:
    // powers: the exact normal equations of degree n of the points (t_k, f_k) in powers of t.
    BasisNormalEquations(Basis basis, const ExactNormalEquations& powers);
    ~BasisNormalEquations();
    BasisNormalEquations(BasisNormalEquations&&) noexcept;
    BasisNormalEquations& operator=(BasisNormalEquations&&) noexcept;

    // κ₂(VᵀV) from its eigenvalues; +∞ when VᵀV is singular (its smallest eigenvalue rounding
    // noise of a true zero: fewer distinct abscissae than coefficients).
    long double ConditionNumber() const { return kappa_; }
    // E(a) − E0 for the coefficients a[0..n] in the basis, in 256 bits, however close the two are.
    long double ErrorAbove(const std::vector<long double>& a, long double E0) const;
    // VᵀV(i, j) as the 256-bit value it holds, exactly.
    mpq_class Entry(int32_t i, int32_t j) const;

private:
    struct Sums;
    std::unique_ptr<Sums> sums_;
    long double kappa_;
};

}  // namespace kurvo
