#include "solver/exact_optimum.h"

#include "solver/working_precision.h"  // before anything else that includes mpfr.h

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <unsupported/Eigen/MPRealSupport>

namespace kurvo {

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

constexpr int64_t kCancelPoll = 4096;  // points summed between two looks at the cancel flag
constexpr int kExtendedBits = LDBL_MANT_DIG;
constexpr long kLeastNormalExponent = LDBL_MIN_EXP;  // 2^(e−1) is the least normal extended
constexpr int kFirstPrecision = 256;
// κ₂ is taken once the error bound of the smallest eigenvalue lies this many bits below it.
constexpr long kCertainBits = kExtendedBits + 8;

// 2^twos · 5^fives as a rational.
mpq_class PowerOf2And5(long twos, long fives)
{
    mpz_class two, five;
    mpz_ui_pow_ui(two.get_mpz_t(), 2, static_cast<unsigned long>(std::labs(twos)));
    mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(std::labs(fives)));
    mpq_class power(1);
    if (twos >= 0)
        power *= two;
    else
        power /= two;
    if (fives >= 0)
        power *= five;
    else
        power /= five;
    return power;
}

// The least powers of 2 and of 5 among nonzero values: the value scaled by 2^−twos·5^−fives is an
// integer.
struct Scale {
    long twos = LONG_MAX, fives = LONG_MAX;

    void Include(const ExactNumber& v)
    {
        if (v.significand == 0)
            return;
        twos = std::min(twos, v.twos);
        fives = std::min(fives, v.fives);
    }
    long Twos() const { return twos == LONG_MAX ? 0 : twos; }
    long Fives() const { return fives == LONG_MAX ? 0 : fives; }

    // v as the integer v·2^−twos·5^−fives.
    void Scaled(const ExactNumber& v, mpz_class& to) const
    {
        to = v.significand;
        if (v.significand == 0)
            return;
        if (v.fives > Fives()) {
            mpz_class five;
            mpz_ui_pow_ui(five.get_mpz_t(), 5, static_cast<unsigned long>(v.fives - Fives()));
            to *= five;
        }
        mpz_mul_2exp(to.get_mpz_t(), to.get_mpz_t(), static_cast<mp_bitcnt_t>(v.twos - Twos()));
    }
    // The factor that makes the values integers.
    mpq_class Factor() const { return PowerOf2And5(-Twos(), -Fives()); }
};

// Solves a x = y over the rationals by Gaussian elimination; a is nonsingular.
std::vector<mpq_class> SolveRational(std::vector<std::vector<mpq_class>> a, std::vector<mpq_class> y)
{
    const size_t m = y.size();
    for (size_t k = 0; k < m; ++k) {
        size_t pivot = k;
        while (a[pivot][k] == 0)
            ++pivot;
        std::swap(a[k], a[pivot]);
        std::swap(y[k], y[pivot]);
        for (size_t i = k + 1; i < m; ++i) {
            if (a[i][k] == 0)
                continue;
            const mpq_class factor = a[i][k] / a[k][k];
            for (size_t j = k; j < m; ++j)
                a[i][j] -= factor * a[k][j];
            y[i] -= factor * y[k];
        }
    }
    std::vector<mpq_class> x(m);
    for (size_t i = m; i-- > 0;) {
        mpq_class s = y[i];
        for (size_t j = i + 1; j < m; ++j)
            s -= a[i][j] * x[j];
        x[i] = s / a[i][i];
    }
    return x;
}

}  // namespace

void SetExact(ExactNumber& to, long double v)
{
    if (v == 0) {
        to.significand = 0;
        to.twos = to.fives = 0;
        return;
    }
    int exponent;
    const long double fraction = std::frexp(std::fabs(v), &exponent);  // in [0.5, 1)
    mpz_set_ui(to.significand.get_mpz_t(), 0);
    const auto bits = static_cast<unsigned long long>(std::ldexp(fraction, kExtendedBits));  // all 64 bits
    mpz_import(to.significand.get_mpz_t(), 1, 1, sizeof bits, 0, 0, &bits);
    const mp_bitcnt_t zeros = mpz_scan1(to.significand.get_mpz_t(), 0);
    mpz_fdiv_q_2exp(to.significand.get_mpz_t(), to.significand.get_mpz_t(), zeros);
    if (v < 0)
        to.significand = -to.significand;
    to.twos = exponent - kExtendedBits + static_cast<long>(zeros);
    to.fives = 0;
}

void SetExact(ExactNumber& to, const DecimalNumber& v)
{
    to.significand.set_str(v.significand, 10);
    to.twos = to.fives = static_cast<long>(v.exponent);
}

void ExtendedPoints::Point(int64_t k, ExactNumber& x, ExactNumber& y) const
{
    SetExact(x, x_[k]);
    SetExact(y, y_[k]);
}

void DecimalPoints::Point(int64_t k, ExactNumber& x, ExactNumber& y) const
{
    SetExact(x, x_[k]);
    SetExact(y, y_[k]);
}

long double RoundedToExtended(const mpq_class& q)
{
    mpfr_t r;
    mpfr_init2(r, kExtendedBits);
    mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
    // A subnormal result has fewer bits: round the rational once to those.
    if (mpfr_regular_p(r) && mpfr_get_exp(r) < kLeastNormalExponent) {
        const long bits = kExtendedBits - (kLeastNormalExponent - mpfr_get_exp(r));
        if (bits >= MPFR_PREC_MIN) {
            mpfr_set_prec(r, bits);
            mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
        }
    }
    const long double v = mpfr_get_ld(r, MPFR_RNDN);
    mpfr_clear(r);
    return v;
}

ExactOptimum::ExactOptimum(const ExactPoints& points, int32_t n, const std::atomic<bool>* cancel) : n_(n)
{
    Sum(points, cancel);
    const int32_t m = n + 1;
    rank_ = nodes_.size() < static_cast<size_t>(m) ? static_cast<int32_t>(nodes_.size()) : m;

    const mpq_class sx = xScale_, sy = yScale_;
    gram_.resize(2 * n + 1);
    rhs_.resize(m);
    mpq_class power = 1;  // xScale^p
    for (int32_t p = 0; p <= 2 * n; ++p) {
        gram_[p] = mpq_class(powerSums_[p]) / power;
        if (p <= n)
            rhs_[p] = mpq_class(moments_[p]) / (power * sy);
        power *= sx;
    }
    sumSquares_ = mpq_class(squares_) / (sy * sy);

    if (rank_ == m)
        SolveFullRank();
    else
        SolveShortest();
    // At an optimum G·c* = b, so E* = F − 2·c*ᵀb + c*ᵀG·c* = F − c*ᵀb.
    optimalError_ = sumSquares_;
    for (int32_t j = 0; j <= n; ++j)
        optimalError_ -= c_[j] * rhs_[j];
    MeasureCondition();
}

// The integer sums Σ X^p, Σ Y·X^j and Σ Y² over the points, which are read twice: once for the
// scale, once for the sums.
void ExactOptimum::Sum(const ExactPoints& points, const std::atomic<bool>* cancel)
{
    const auto poll = [cancel](int64_t k) {
        if (cancel && k % kCancelPoll == 0 && cancel->load(std::memory_order_relaxed))
            throw OptimumCancelled{};
    };
    ExactNumber x, y;
    Scale xs, ys;
    for (int64_t k = 0; k < points.Count(); ++k) {
        poll(k);
        points.Point(k, x, y);
        xs.Include(x);
        ys.Include(y);
    }
    xScale_ = xs.Factor();
    yScale_ = ys.Factor();

    powerSums_.assign(2 * n_ + 1, 0);
    moments_.assign(n_ + 1, 0);
    squares_ = 0;
    mpz_class X, Y, power;
    for (int64_t k = 0; k < points.Count(); ++k) {
        poll(k);
        points.Point(k, x, y);
        xs.Scaled(x, X);
        ys.Scaled(y, Y);
        mpz_addmul(squares_.get_mpz_t(), Y.get_mpz_t(), Y.get_mpz_t());
        power = 1;
        for (int32_t p = 0; p <= 2 * n_; ++p) {
            powerSums_[p] += power;
            if (p <= n_)
                mpz_addmul(moments_[p].get_mpz_t(), Y.get_mpz_t(), power.get_mpz_t());
            if (p < 2 * n_)
                power *= X;
        }
        if (nodes_.size() <= static_cast<size_t>(n_)) {
            auto node = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& v) { return v.X == X; });
            if (node == nodes_.end())
                nodes_.push_back({X, Y, 1});
            else
                node->sumY += Y, ++node->count;
        }
    }
}

// G·d = b in the scaled integers by fraction-free elimination (every division exact; the pivots
// are the leading principal minors of a positive definite matrix), then c_j = d_j·xScale^j/yScale.
void ExactOptimum::SolveFullRank()
{
    const int32_t m = n_ + 1;
    std::vector<std::vector<mpz_class>> a(m, std::vector<mpz_class>(m + 1));
    for (int32_t i = 0; i < m; ++i) {
        for (int32_t j = 0; j < m; ++j)
            a[i][j] = powerSums_[i + j];
        a[i][m] = moments_[i];
    }
    mpz_class previous = 1;
    for (int32_t k = 0; k < m; ++k) {
        for (int32_t i = k + 1; i < m; ++i) {
            for (int32_t j = k + 1; j <= m; ++j) {
                a[i][j] = a[i][j] * a[k][k] - a[i][k] * a[k][j];
                mpz_divexact(a[i][j].get_mpz_t(), a[i][j].get_mpz_t(), previous.get_mpz_t());
            }
        }
        previous = a[k][k];
    }
    // det·d is an integer vector (Cramer); back substitution keeps it so.
    const mpz_class& det = a[m - 1][m - 1];
    std::vector<mpz_class> scaled(m);
    for (int32_t i = m - 1; i >= 0; --i) {
        mpz_class s = det * a[i][m];
        for (int32_t j = i + 1; j < m; ++j)
            s -= a[i][j] * scaled[j];
        mpz_divexact(scaled[i].get_mpz_t(), s.get_mpz_t(), a[i][i].get_mpz_t());
    }
    c_.resize(m);
    mpq_class power = 1 / yScale_;
    for (int32_t j = 0; j < m; ++j) {
        c_[j] = mpq_class(scaled[j], det) * power;
        c_[j].canonicalize();
        power *= xScale_;
    }
}

// Fewer distinct abscissae x_i than coefficients: p* takes the mean ȳ_i of the values at each
// x_i. Of all such coefficient vectors the shortest lies in the span of the rows v(x_i) =
// (1, x_i, …, x_i^n): c* = Σ w_i·v(x_i), with Σ_l v(x_i)·v(x_l)·w_l = ȳ_i.
void ExactOptimum::SolveShortest()
{
    const size_t r = nodes_.size();
    std::vector<std::vector<mpq_class>> powers(r, std::vector<mpq_class>(n_ + 1));
    std::vector<mpq_class> mean(r);
    for (size_t i = 0; i < r; ++i) {
        const mpq_class x = mpq_class(nodes_[i].X) / xScale_;
        powers[i][0] = 1;
        for (int32_t j = 1; j <= n_; ++j)
            powers[i][j] = powers[i][j - 1] * x;
        mean[i] = mpq_class(nodes_[i].sumY) / (yScale_ * nodes_[i].count);
    }
    std::vector<std::vector<mpq_class>> k(r, std::vector<mpq_class>(r));
    for (size_t i = 0; i < r; ++i)
        for (size_t l = 0; l < r; ++l)
            for (int32_t j = 0; j <= n_; ++j)
                k[i][l] += powers[i][j] * powers[l][j];
    const std::vector<mpq_class> w = SolveRational(std::move(k), std::move(mean));
    c_.assign(n_ + 1, 0);
    for (size_t i = 0; i < r; ++i)
        for (int32_t j = 0; j <= n_; ++j)
            c_[j] += w[i] * powers[i][j];
}

// κ₂ = λmax/λmin of G. Rounding G's entries to P bits and the eigensolver's own rounding move
// every eigenvalue by at most about (n + 1)²·2^−P·λmax; the precision is doubled until that bound
// lies kCertainBits below λmin.
void ExactOptimum::MeasureCondition()
{
    if (rank_ <= n_) {
        kappa_ = std::numeric_limits<long double>::infinity();
        return;
    }
    const int32_t m = n_ + 1;
    for (mpfr_prec_t bits = kFirstPrecision;; bits *= 2) {
        WorkingPrecision precision(bits);
        Matrix g(m, m);
        for (int32_t i = 0; i < m; ++i)
            for (int32_t j = 0; j < m; ++j)
                mpfr_set_q(g(i, j).mpfr_ptr(), gram_[i + j].get_mpq_t(), MPFR_RNDN);
        Eigen::SelfAdjointEigenSolver<Matrix> eigen(g, Eigen::EigenvaluesOnly);
        const Real& smallest = eigen.eigenvalues()(0);
        const Real& largest = eigen.eigenvalues()(m - 1);
        const Real bound = mpfr::ldexp(largest * (4 * m * m), -static_cast<long>(bits));
        if (smallest > mpfr::ldexp(bound, kCertainBits)) {
            kappa_ = mpfr_get_ld((largest / smallest).mpfr_srcptr(), MPFR_RNDN);
            return;
        }
    }
}

mpq_class ExactOptimum::SquaredError(const std::vector<long double>& c) const
{
    // E(c) = F − 2·cᵀb + cᵀG·c, with cᵀG·c = Σ_p G_p·Σ_{i+j=p} c_i·c_j.
    std::vector<mpq_class> exact(c.size());
    ExactNumber v;
    for (size_t j = 0; j < c.size(); ++j) {
        SetExact(v, c[j]);
        exact[j] = mpq_class(v.significand) * PowerOf2And5(v.twos, 0);
    }
    mpq_class e = sumSquares_;
    for (int32_t j = 0; j <= n_; ++j)
        e -= 2 * exact[j] * rhs_[j];
    for (int32_t p = 0; p <= 2 * n_; ++p) {
        mpq_class products = 0;
        for (int32_t i = std::max(0, p - n_); i <= std::min(p, n_); ++i)
            products += exact[i] * exact[p - i];
        e += products * gram_[p];
    }
    return e;
}

}  // namespace kurvo
