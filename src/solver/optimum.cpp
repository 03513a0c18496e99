#include "solver/optimum.h"

#include <algorithm>
#include <cmath>

#include <mpreal.h>

#include <Eigen/Eigenvalues>
#include <unsupported/Eigen/MPRealSupport>

#include "solver/working_precision.h"


namespace kurvo {

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;

constexpr int kExtendedBits = 64;
constexpr int64_t kCancelPoll = 4096;  // points summed between two looks at the cancel flag
// Below 2^-200 of the scale, a value is rounding noise of a true zero: an eigenvalue of a singular
// VᵀV, or E* of interpolated points.
constexpr long kNoiseExponent = -200;


// Extended values are exact in 256 bits.
Vector Exactly(const std::vector<long double>& c)
{
    Vector v(c.size());
    for (size_t k = 0; k < c.size(); ++k)
        mpfr_set_ld(v(k).mpfr_ptr(), c[k], MPFR_RNDN);
    return v;
}

long double ToExtended(const Real& r)
{
    return mpfr_get_ld(r.mpfr_srcptr(), MPFR_RNDN);
}

bool IsNoise(const Real& v, const Real& scale)
{
    return v <= mpfr::ldexp(scale, kNoiseExponent);
}

}  // namespace

struct LeastSquaresOptimum::Exact {
    Matrix G;  // VᵀV: G(i, j) = Σ x_k^(i+j)
    Vector b;  // Vᵀf: b(j) = Σ f_k·x_k^j
    Real F;    // Σ f_k²
    Vector c;  // c*
    Real E;    // E*
    Real kappa;
    Real reach;  // max |x_k|: a coefficient c_j moves p by up to |c_j|·reach^j on the grid

    // E(c) = Σ (f_k − p(x_k))² = F − 2·cᵀb + cᵀGc, no smaller than E*.
    Real SquaredError(const Vector& v) const
    {
        Real e = F - 2 * v.dot(b) + v.dot(G * v);
        return e < E || IsNoise(e, F) ? E : e;
    }

    void Sum(const FitPoints& points, int32_t n, const std::atomic<bool>* cancel);
    void Solve();
    void DropNoise();
};

// A coefficient whose whole effect on the grid is rounding noise of the others' is a true 0 (the
// constant term of p* = x, for one).
void LeastSquaresOptimum::Exact::DropNoise()
{
    Vector effect(c.size());
    for (Eigen::Index j = 0; j < c.size(); ++j)
        effect(j) = mpfr::abs(c(j)) * mpfr::pow(reach, static_cast<long>(j));
    const Real largest = effect.maxCoeff();
    for (Eigen::Index j = 0; j < c.size(); ++j)
        if (IsNoise(effect(j), largest))
            c(j) = 0;
}

// The power sums Σ x^p for p = 0..2n, Σ f·x^j for j = 0..n and Σ f², point by point.
void LeastSquaresOptimum::Exact::Sum(const FitPoints& points, int32_t n, const std::atomic<bool>* cancel)
{
    std::vector<Real> powerSums(2 * n + 1, Real(0));
    b = Vector::Constant(n + 1, Real(0));
    F = 0;
    reach = 0;
    // x and f hold extended values: 64 bits keep them exactly and halve the cost of each product.
    Real x(0, kExtendedBits), f(0, kExtendedBits), power;
    const long double* values = points.KeptValues();
    long double farthest = 0;  // max |x_k|, exact in extended: no 256-bit temporaries per point
    for (int64_t k = 0; k < points.Count(); ++k) {
        if (cancel && k % kCancelPoll == 0 && cancel->load(std::memory_order_relaxed))
            throw OptimumCancelled{};
        mpfr_set_ld(x.mpfr_ptr(), points.X(k), MPFR_RNDN);
        mpfr_set_ld(f.mpfr_ptr(), values[k], MPFR_RNDN);
        farthest = std::max(farthest, std::fabs(points.X(k)));
        mpfr_fma(F.mpfr_ptr(), f.mpfr_srcptr(), f.mpfr_srcptr(), F.mpfr_srcptr(), MPFR_RNDN);
        mpfr_set_ui(power.mpfr_ptr(), 1, MPFR_RNDN);
        for (int32_t p = 0; p <= 2 * n; ++p) {
            mpfr_add(powerSums[p].mpfr_ptr(), powerSums[p].mpfr_srcptr(), power.mpfr_srcptr(), MPFR_RNDN);
            if (p <= n)
                mpfr_fma(b(p).mpfr_ptr(), f.mpfr_srcptr(), power.mpfr_srcptr(), b(p).mpfr_srcptr(), MPFR_RNDN);
            if (p < 2 * n)
                mpfr_mul(power.mpfr_ptr(), power.mpfr_srcptr(), x.mpfr_srcptr(), MPFR_RNDN);
        }
    }
    mpfr_set_ld(reach.mpfr_ptr(), farthest, MPFR_RNDN);
    G.resize(n + 1, n + 1);
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j)
            G(i, j) = powerSums[i + j];
}

// VᵀV is symmetric and positive semidefinite: its eigen-decomposition gives κ₂ and the solution
// c* = Σ v·(vᵀb)/λ over the eigenpairs, leaving out the null space of a singular VᵀV (fewer
// distinct points than coefficients), which makes c* the shortest of the optimal coefficient sets.
void LeastSquaresOptimum::Exact::Solve()
{
    Eigen::SelfAdjointEigenSolver<Matrix> eigen(G);
    const Vector& lambda = eigen.eigenvalues();  // ascending
    const Real& largest = lambda(lambda.size() - 1);
    kappa = largest <= 0 || IsNoise(lambda(0), largest) ? Real(mpfr::const_infinity()) : largest / lambda(0);
    c = Vector::Constant(b.size(), Real(0));
    for (Eigen::Index i = 0; i < lambda.size(); ++i)
        if (largest > 0 && !IsNoise(lambda(i), largest))
            c += eigen.eigenvectors().col(i) * (eigen.eigenvectors().col(i).dot(b) / lambda(i));
    DropNoise();
    Real e = F - 2 * c.dot(b) + c.dot(G * c);
    E = e <= 0 || IsNoise(e, F) ? Real(0) : e;
}

LeastSquaresOptimum::LeastSquaresOptimum(const FitPoints& points, int32_t n, const std::atomic<bool>* cancel)
{
    WorkingPrecision precision(kOptimumBits);  // before any value is made
    exact_ = std::make_unique<Exact>();
    exact_->Sum(points.WithValuesKept(), n, cancel);
    exact_->Solve();
    for (const Real& v : exact_->c)
        coefficients_.push_back(ToExtended(v));
}

LeastSquaresOptimum::~LeastSquaresOptimum() = default;
LeastSquaresOptimum::LeastSquaresOptimum(LeastSquaresOptimum&&) noexcept = default;
LeastSquaresOptimum& LeastSquaresOptimum::operator=(LeastSquaresOptimum&&) noexcept = default;

const std::vector<long double>& LeastSquaresOptimum::Coefficients() const
{
    return coefficients_;
}

long double LeastSquaresOptimum::OptimalError() const
{
    return ToExtended(exact_->E);
}

long double LeastSquaresOptimum::ConditionNumber() const
{
    return ToExtended(exact_->kappa);
}

long double LeastSquaresOptimum::SquaredError(const std::vector<long double>& c) const
{
    WorkingPrecision precision(kOptimumBits);
    return ToExtended(exact_->SquaredError(Exactly(c)));
}

long double LeastSquaresOptimum::ErrorAboveOptimum(const std::vector<long double>& c) const
{
    WorkingPrecision precision(kOptimumBits);
    return ToExtended(exact_->SquaredError(Exactly(c)) - exact_->E);
}

long double LeastSquaresOptimum::Excess(const std::vector<long double>& c) const
{
    WorkingPrecision precision(kOptimumBits);
    Real e = exact_->SquaredError(Exactly(c));
    if (exact_->E == 0)
        return e == 0 ? 0 : std::numeric_limits<long double>::infinity();
    return ToExtended((e - exact_->E) / exact_->E);
}

}  // namespace kurvo
