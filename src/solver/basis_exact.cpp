#include "solver/basis_exact.h"

#include <gmpxx.h>
#include <mpreal.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>
#include <unsupported/Eigen/MPRealSupport>

#include "runtime/fault.h"
#include "solver/working_precision.h"

namespace kurvo {

namespace {

using Polynomial = std::vector<mpq_class>;  // coefficients, lowest power first

constexpr int kExtendedBits = 64;

// An extended value as the rational it is; a value that is not finite is an overflow, the only
// way one arises in the fit.
mpq_class Exactly(long double v)
{
    if (!std::isfinite(v))
        fault::Raise(FE_OVERFLOW);
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_set_ld(r, v, MPFR_RNDN);
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), r);
    mpfr_clear(r);
    return q;
}

long double Rounded(const mpq_class& q)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
    const long double v = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    if (std::isinf(v))
        fault::Raise(FE_OVERFLOW);
    return v;
}

// Σ a[k]·T_k in powers of t, the integer coefficients of T_k from T_{k+1} = 2t·T_k − T_{k−1}.
Polynomial ChebyshevInPowers(const std::vector<mpq_class>& a)
{
    const size_t size = a.size();
    Polynomial b(size), lower(size), last(size);  // lower, last: T_{k−2}, T_{k−1}
    for (size_t k = 0; k < size; ++k) {
        Polynomial T(size);
        if (k <= 1)
            T[k] = 1;
        else
            for (size_t m = 0; m < size; ++m)
                T[m] = (m > 0 ? 2 * last[m - 1] : mpq_class(0)) - lower[m];
        for (size_t m = 0; m <= k; ++m)
            b[m] += a[k] * T[m];
        lower = std::move(last);
        last = std::move(T);
    }
    return b;
}

// Σ b[m]·t^m with t = (2x − sum)/width, in powers of x: Horner's rule on polynomials in x.
Polynomial PowersOfScaledAxis(const Polynomial& b, const ScaledAxis& axis)
{
    Polynomial c(b.size());
    if (b.empty())
        return c;
    if (axis.width == 0) {  // t = 0 everywhere
        c[0] = b[0];
        return c;
    }
    const mpq_class sum = Exactly(axis.sum), width = Exactly(axis.width);
    for (size_t m = b.size(); m-- > 0;) {
        // c := c·(2x − sum)/width + b[m]
        for (size_t j = b.size() - 1; j > 0; --j)
            c[j] = (2 * c[j - 1] - sum * c[j]) / width;
        c[0] = -sum * c[0] / width + b[m];
    }
    return c;
}

}  // namespace

std::vector<long double> PowersOfX(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a)
{
    if (basis == Basis::Monomial)
        return a;
    std::vector<mpq_class> exact;
    for (long double v : a)
        exact.push_back(Exactly(v));
    const Polynomial inT = basis == Basis::Chebyshev ? ChebyshevInPowers(exact) : exact;
    std::vector<long double> c;
    for (const mpq_class& q : PowersOfScaledAxis(inT, axis))
        c.push_back(Rounded(q));
    return c;
}

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

constexpr int kWorkingBits = 256;
constexpr long kNoiseExponent = -200;  // an eigenvalue below 2^-200 of the largest is a true zero

// Σ φ_m(t_k) over the abscissae for m = 0..2n: the products φ_i·φ_j are φ_{i+j} for the powers,
// and (T_{i+j} + T_{|i−j|})/2 for the Chebyshev polynomials, so these sums make up VᵀV.
std::vector<Real> MomentSums(Basis basis, const std::vector<long double>& t, int32_t n)
{
    std::vector<Real> sums(2 * n + 1, Real(0));
    Real x, lower, last, next;
    for (long double tk : t) {
        x = tk;
        lower = 1;
        last = 1;
        for (int32_t m = 0; m <= 2 * n; ++m) {
            if (m == 0)
                next = 1;
            else if (basis != Basis::Chebyshev)
                next = last * x;
            else
                next = m == 1 ? x : 2 * x * last - lower;
            sums[m] += next;
            lower = last;
            last = next;
        }
    }
    return sums;
}

// Σ a[j]·φ_j(t): Horner's rule for the powers, Clenshaw's recurrence for T_k.
Real ValueInBasis(Basis basis, const std::vector<Real>& a, const Real& t)
{
    if (a.empty())
        return 0;
    Real s = 0, b2 = 0;  // for T_k: b_{k+1}, b_{k+2}
    for (size_t k = a.size(); k-- > 1;) {
        if (basis == Basis::Chebyshev) {
            Real b = 2 * t * s - b2 + a[k];
            b2 = s;
            s = b;
        } else {
            s = (s + a[k]) * t;
        }
    }
    return basis == Basis::Chebyshev ? t * s - b2 + a[0] : s + a[0];
}

}  // namespace

long double SquaredErrorInBasis(Basis basis, const std::vector<long double>& t, const std::vector<long double>& f,
                                const std::vector<long double>& a)
{
    WorkingPrecision precision(kWorkingBits);
    const std::vector<Real> exact(a.begin(), a.end());
    Real E = 0, d;
    for (size_t k = 0; k < t.size(); ++k) {
        d = Real(f[k]) - ValueInBasis(basis, exact, Real(t[k]));
        E += d * d;
    }
    return E.toLDouble();
}

long double NormalConditionNumber(Basis basis, const std::vector<long double>& t, int32_t n)
{
    WorkingPrecision precision(kWorkingBits);  // before any value is made
    const std::vector<Real> sums = MomentSums(basis, t, n);
    Matrix G(n + 1, n + 1);
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j)
            G(i, j) = basis == Basis::Chebyshev ? (sums[i + j] + sums[std::abs(i - j)]) / 2 : sums[i + j];
    Eigen::SelfAdjointEigenSolver<Matrix> eigen(G, Eigen::EigenvaluesOnly);
    const Real& smallest = eigen.eigenvalues()(0);
    const Real& largest = eigen.eigenvalues()(n);
    if (largest <= 0 || smallest <= mpfr::ldexp(largest, kNoiseExponent))
        return std::numeric_limits<long double>::infinity();
    return (largest / smallest).toLDouble();
}

}  // namespace kurvo
