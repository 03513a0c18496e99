#include "solver/basis_exact.h"

#include <gmpxx.h>
#include <mpreal.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include <Eigen/Eigenvalues>
#include <unsupported/Eigen/MPRealSupport>

#include "runtime/fault.h"
#include "solver/optimum.h"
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

vect InPowersOfX(const FitBasis& basis, const vect& a)
{
    if (basis.basis == Basis::Monomial)
        return a;
    return MakeVect(PowersOfX(basis.basis, basis.axis, Coefficients(a)));
}

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

constexpr int kWorkingBits = 256;
constexpr long kNoiseExponent = -200;  // an eigenvalue below 2^-200 of the largest is a true zero

constexpr size_t kCancelPoll = 4096;  // points summed between two looks at the cancel flag

// φ_0(t) .. φ_last(t) in 256 bits.
void TermsAt(Basis basis, const Real& t, std::vector<Real>& phi)
{
    for (size_t m = 0; m < phi.size(); ++m) {
        if (m == 0)
            phi[m] = 1;
        else if (basis != Basis::Chebyshev || m == 1)
            phi[m] = phi[m - 1] * t;
        else
            phi[m] = 2 * t * phi[m - 1] - phi[m - 2];
    }
}

}  // namespace

// The products φ_i·φ_j are φ_{i+j} for the powers and (T_{i+j} + T_{|i−j|})/2 for the Chebyshev
// polynomials: the sums of φ_0 .. φ_2n over the points make up VᵀV.
struct BasisNormalEquations::Sums {
    Basis basis;
    Matrix G;              // VᵀV
    std::vector<Real> b;   // Vᵀf
    Real F;                // Σ f²
};

BasisNormalEquations::BasisNormalEquations(Basis basis, const std::vector<long double>& t,
                                           const std::vector<long double>& f, int32_t n,
                                           const std::atomic<bool>* cancel)
{
    WorkingPrecision precision(kWorkingBits);  // before any value is made
    sums_ = std::make_unique<Sums>();
    sums_->basis = basis;
    std::vector<Real> moments(2 * n + 1, Real(0)), phi(2 * n + 1);
    sums_->b.assign(n + 1, Real(0));
    sums_->F = 0;
    Real tk, fk;
    for (size_t k = 0; k < t.size(); ++k) {
        if (cancel && k % kCancelPoll == 0 && cancel->load(std::memory_order_relaxed))
            throw OptimumCancelled{};
        tk = t[k];
        fk = f[k];
        TermsAt(basis, tk, phi);
        for (int32_t m = 0; m <= 2 * n; ++m)
            moments[m] += phi[m];
        for (int32_t j = 0; j <= n; ++j)
            sums_->b[j] += fk * phi[j];
        sums_->F += fk * fk;
    }
    Matrix& G = sums_->G;
    G.resize(n + 1, n + 1);
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j)
            G(i, j) = basis == Basis::Chebyshev ? (moments[i + j] + moments[std::abs(i - j)]) / 2 : moments[i + j];
    Eigen::SelfAdjointEigenSolver<Matrix> eigen(G, Eigen::EigenvaluesOnly);
    const Real& smallest = eigen.eigenvalues()(0);
    const Real& largest = eigen.eigenvalues()(n);
    kappa_ = largest <= 0 || smallest <= mpfr::ldexp(largest, kNoiseExponent)
                 ? std::numeric_limits<long double>::infinity()
                 : (largest / smallest).toLDouble();
}

BasisNormalEquations::~BasisNormalEquations() = default;
BasisNormalEquations::BasisNormalEquations(BasisNormalEquations&&) noexcept = default;
BasisNormalEquations& BasisNormalEquations::operator=(BasisNormalEquations&&) noexcept = default;

long double BasisNormalEquations::ErrorAbove(const std::vector<long double>& a, long double E0) const
{
    WorkingPrecision precision(kWorkingBits);
    Eigen::Matrix<Real, Eigen::Dynamic, 1> v(a.size());
    Real ab = 0;
    for (size_t j = 0; j < a.size(); ++j) {
        v(j) = a[j];
        ab += v(j) * sums_->b[j];
    }
    const Real E = sums_->F - 2 * ab + v.dot(sums_->G * v);
    return (E - Real(E0)).toLDouble();
}

}  // namespace kurvo
