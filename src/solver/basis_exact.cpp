#include "solver/basis_exact.h"

#include <gmpxx.h>
#include <mpreal.h>

#include <algorithm>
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

// d·next = a·tLast − c·lower, term by term: one step of the recurrence on polynomials written in
// any basis, with t times the last one given in that basis. lower may be shorter.
Polynomial Recurred(const BasisStep& step, Polynomial tLast, const Polynomial& lower)
{
    for (size_t m = 0; m < tLast.size(); ++m) {
        mpq_class& v = tLast[m];
        if (step.a != 1 && sgn(v) != 0)
            v *= step.a;
        if (step.c != 0 && m < lower.size() && sgn(lower[m]) != 0)
            v -= step.c * lower[m];
        if (step.d != 1 && sgn(v) != 0)
            v /= step.d;
    }
    return tLast;
}

// t·p in powers of t.
Polynomial ShiftedUp(const Polynomial& p)
{
    Polynomial tp(p.size() + 1);
    std::copy(p.begin(), p.end(), tp.begin() + 1);
    return tp;
}

// φ_0 .. φ_{count−1} in powers of t, each coefficient exact from the basis's recurrence (for x^k,
// the powers themselves).
std::vector<Polynomial> TermsInPowersOfT(const BasisEntry& basis, size_t count)
{
    std::vector<Polynomial> terms;
    for (size_t k = 0; k < count; ++k)
        terms.push_back(k == 0 ? Polynomial{1}
                               : Recurred(basis.step(static_cast<int32_t>(k - 1)), ShiftedUp(terms[k - 1]),
                                          k > 1 ? terms[k - 2] : Polynomial()));
    return terms;
}

// Σ_m p[m]·s[m] over the coefficients of p that are not 0.
mpq_class Combination(const Polynomial& p, const std::vector<mpq_class>& s)
{
    mpq_class sum = 0;
    for (size_t m = 0; m < p.size(); ++m)
        if (sgn(p[m]) != 0)
            sum += p[m] * s[m];
    return sum;
}

// Σ a[k]·φ_k in powers of t.
Polynomial InPowersOfT(const BasisEntry& basis, const std::vector<mpq_class>& a)
{
    const std::vector<Polynomial> terms = TermsInPowersOfT(basis, a.size());
    Polynomial b(a.size());
    for (size_t k = 0; k < a.size(); ++k)
        for (size_t m = 0; m <= k; ++m)
            if (sgn(terms[k][m]) != 0)
                b[m] += a[k] * terms[k][m];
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

std::vector<mpq_class> InPowersOfAbscissa(Basis basis, const std::vector<long double>& a)
{
    std::vector<mpq_class> exact;
    for (long double v : a)
        exact.push_back(Exactly(v));
    const BasisEntry& entry = BasisOf(basis);
    return entry.ofT ? InPowersOfT(entry, exact) : exact;
}

std::vector<mpq_class> PowersOfXExactly(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a)
{
    std::vector<mpq_class> inAbscissa = InPowersOfAbscissa(basis, a);
    if (!BasisOf(basis).ofT)
        return inAbscissa;
    return PowersOfScaledAxis(inAbscissa, axis);
}

std::vector<long double> PowersOfX(Basis basis, const ScaledAxis& axis, const std::vector<long double>& a)
{
    if (!BasisOf(basis).ofT)
        return a;
    std::vector<long double> c;
    for (const mpq_class& q : PowersOfXExactly(basis, axis, a))
        c.push_back(Rounded(q));
    return c;
}

vect InPowersOfX(const FitBasis& basis, const vect& a)
{
    if (!BasisOf(basis.basis).ofT)
        return a;
    return MakeVect(PowersOfX(basis.basis, basis.axis, Coefficients(a)));
}

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

constexpr int kWorkingBits = 256;
constexpr long kNoiseExponent = -200;  // an eigenvalue below 2^-200 of the largest is a true zero

// The steps of the recurrence from φ_0 to φ_last.
std::vector<BasisStep> StepsUpTo(const BasisEntry& basis, int32_t last)
{
    std::vector<BasisStep> steps;
    for (int32_t k = 0; k < last; ++k)
        steps.push_back(basis.step(k));
    return steps;
}

// t·Σ p[m]·φ_m in the basis: t·φ_m = (d·φ_{m+1} + c·φ_{m−1})/a.
Polynomial TimesT(const std::vector<BasisStep>& steps, const Polynomial& p)
{
    Polynomial tp(p.size() + 1);
    for (size_t m = 0; m < p.size(); ++m) {
        if (sgn(p[m]) == 0)
            continue;
        const BasisStep& s = steps[m];
        tp[m + 1] += p[m] * s.d / s.a;
        if (s.c != 0)
            tp[m - 1] += p[m] * s.c / s.a;
    }
    return tp;
}

// Σ_m L[m]·M_m over the coefficients L of φ_i·φ_j that are not 0, in increasing m.
Real Combined(const Polynomial& L, const std::vector<Real>& moments)
{
    Real sum = 0;
    for (size_t m = 0; m < L.size(); ++m)
        if (sgn(L[m]) != 0)
            sum += Real(L[m].get_mpq_t()) * moments[m];
    return sum;
}

// VᵀV from the moments M_m = Σ_k φ_m(t_k), m = 0..2n: φ_i·φ_j = Σ L[m]·φ_m, with the exact L that
// the recurrence gives, row by row in i from φ_0·φ_j = φ_j: φ_{i+1}·φ_j follows from t·(φ_i·φ_j)
// and φ_{i−1}·φ_j.
Matrix GramMatrix(const std::vector<BasisStep>& steps, const std::vector<Real>& moments, int32_t n)
{
    Matrix G(n + 1, n + 1);
    std::vector<Polynomial> lower, row;  // φ_{i−1}·φ_j and φ_i·φ_j for j = 0..n
    for (int32_t j = 0; j <= n; ++j) {
        row.emplace_back(j + 1);
        row[j][j] = 1;
    }
    for (int32_t i = 0; i <= n; ++i) {
        for (int32_t j = i; j <= n; ++j)
            G(i, j) = G(j, i) = Combined(row[j], moments);
        std::vector<Polynomial> next(n + 1);
        for (int32_t j = i + 1; j <= n && i < n; ++j)
            next[j] = Recurred(steps[i], TimesT(steps, row[j]), i > 0 ? lower[j] : Polynomial());
        lower = std::move(row);
        row = std::move(next);
    }
    return G;
}

}  // namespace

struct BasisNormalEquations::Sums {
    Matrix G;              // VᵀV
    std::vector<Real> b;   // Vᵀf
    Real F;                // Σ f²
};

BasisNormalEquations::BasisNormalEquations(Basis basis, const ExactNormalEquations& powers)
{
    const int32_t n = powers.Degree();
    WorkingPrecision precision(kWorkingBits);  // before any value is made
    sums_ = std::make_unique<Sums>();
    const BasisEntry& entry = BasisOf(basis);
    // With φ_m = Σ_p B(p, m)·t^p: Σ_k φ_m(t_k) = Σ_p B(p, m)·Σ_k t_k^p, and Vᵀf likewise from the
    // sums of f·t^j, exactly; each is rounded once to the working precision.
    const std::vector<Polynomial> terms = TermsInPowersOfT(entry, 2 * static_cast<size_t>(n) + 1);
    std::vector<Real> moments;
    for (const Polynomial& phi : terms)
        moments.emplace_back(Combination(phi, powers.PowerSums()).get_mpq_t());
    for (int32_t j = 0; j <= n; ++j)
        sums_->b.emplace_back(Combination(terms[j], powers.ValueSums()).get_mpq_t());
    sums_->F = Real(powers.SquareSum().get_mpq_t());
    const std::vector<BasisStep> steps = StepsUpTo(entry, 2 * n);
    const Matrix& G = sums_->G = GramMatrix(steps, moments, n);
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

mpq_class BasisNormalEquations::Entry(int32_t i, int32_t j) const
{
    mpq_class q;
    mpfr_get_q(q.get_mpq_t(), sums_->G(i, j).mpfr_srcptr());
    return q;
}

}  // namespace kurvo
