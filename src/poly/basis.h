// Polynomial bases for the fit. The coefficients a[0..n] of a fit multiply the basis functions
// φ_k: x^k, the powers of x itself; t^k, the powers of t = (2x − C − D)/(D − C), which maps
// [C; D] onto [−1; 1]; T_k(t), the Chebyshev polynomials of t; or P_k(t), the Legendre
// polynomials of t, orthogonal on [−1; 1] with the unit weight. The same polynomial has other
// coefficients in every basis, and the iteration's progress depends on the conditioning of the
// normal matrix in the basis it runs in.
//
// A basis is one entry of the table below: its names, its recurrence and its kernels. The fit,
// the exact conversion, κ₂, the statistics and the program's lists all take a basis from there.
//
// Everything here is 80-bit and takes its operands as arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "poly/poly_kernels.h"

namespace kurvo {

enum class Basis { Monomial, Scaled, Chebyshev, Legendre };

// d·φ_{k+1} = a·t·φ_k − c·φ_{k−1}, from φ_0 = 1 (c = 0 for k = 0), in integers: the exact and the
// 256-bit arithmetic take it as it is. t·φ_m = (d·φ_{m+1} + c·φ_{m−1})/a follows, so a ≠ 0.
struct BasisStep {
    int64_t a, c, d;
};

// The kernels of a basis. value: Σ a[k]·φ_k(t), k = 0..n. residuals: d_i = f_i − p(t_i) for the
// points of a block. addGradientTerms: g[j] = g[j] − φ_j(t_i)·d2_i for j = rows.First()..rows.Last(),
// each sum term by term in increasing i, with w ((Last + 1)·stride values, stride ≥ count) and
// factor (count values) as scratch.
using BasisValueKernel = long double (*)(const long double* a, int32_t n, long double t);
using ResidualsKernel = void (*)(const long double* c, int32_t n, const long double* t, const long double* f,
                                 int count, long double* d);
using GradientTermsKernel = void (*)(const long double* t, const long double* d2, int count, const PowerRows& rows,
                                     long double* w, int stride, long double* factor, long double* g);

struct BasisEntry {
    Basis basis;
    const char* name;    // "x^k": how the window, the panel, the chart and the copy text name it
    const char* option;  // "monomial": the batch option's value and the report's
    bool ofT;            // φ_k is a function of t; otherwise φ_k = x^k, the coefficients those of p
    bool orthogonal;     // orthogonal on [−1; 1]: well conditioned on a grid that spans it
    BasisStep (*step)(int32_t k);  // from φ_k and φ_{k−1} to φ_{k+1}
    BasisValueKernel value;
    ResidualsKernel residuals;
    GradientTermsKernel addGradientTerms;
};

// Every basis, in the order of the enum; the first is the default.
std::span<const BasisEntry> Bases();
const BasisEntry& BasisOf(Basis basis);

const char* BasisName(Basis basis);
const char* BasisOption(Basis basis);
std::optional<Basis> BasisFromOption(std::string_view option);
// The cure for a fit that stalls in a basis that is not orthogonal: the first one that is.
Basis AdvisedBasis();

// The map of an interval [C; D] onto [−1; 1]. Its sum C + D and width D − C are rounded to
// extended once; every t and every exact conversion back to powers of x uses those two values.
struct ScaledAxis {
    long double sum = 0;    // C + D
    long double width = 1;  // D − C

    static ScaledAxis Of(long double C, long double D);
    static ScaledAxis OfRange(const std::vector<long double>& x);  // from the least x to the greatest
    // t = (2x − (C + D)) / (D − C); 0 when the interval is a single point.
    long double T(long double x) const;
};

// The basis of a fit's coefficients, with the map onto [−1; 1] that the bases in t use.
struct FitBasis {
    Basis basis = Basis::Monomial;
    ScaledAxis axis;

    // The abscissa at which the basis functions are evaluated: x itself for x^k, else t.
    long double Abscissa(long double x) const { return BasisOf(basis).ofT ? axis.T(x) : x; }
};

// Σ a[k]·T_k(t), k = 0..n, by Clenshaw's recurrence: b_k = (2t·b_{k+1} − b_{k+2}) + a[k] for
// k = n..1 from b_{n+1} = b_{n+2} = 0, and the value (t·b_1 − b_2) + a[0].
long double Clenshaw(const long double* a, int32_t n, long double t);

// T_{j+1}(t) = 2t·T_j(t) − T_{j−1}(t), from T_0 = 1 and T_1 = t.
inline long double NextChebyshev(long double twoT, long double Tj, long double Tprevious)
{
    return twoT * Tj - Tprevious;
}

// The value at t of the polynomial with coefficients a[0..n] in the basis, by the basis's own
// kernel: Horner's rule for the powers (of x or of t, which the caller has formed), a Clenshaw
// recurrence for the others.
long double BasisValue(Basis basis, const long double* a, int32_t n, long double t);

// T_0(t) .. T_n(t) into phi, by the recurrence.
void ChebyshevTerms(long double t, int32_t n, long double* phi);

}  // namespace kurvo
