#include "solver/exact_optimum.h"

#include "solver/working_precision.h"  // before anything else that includes mpfr.h

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <limits>
#include <thread>
#include <unsupported/Eigen/MPRealSupport>

namespace kurvo {

namespace {

using Real = mpfr::mpreal;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;

constexpr int64_t kCancelPoll = 4096;  // points summed between two looks at the cancel flag
constexpr int64_t kYieldPoll = 256;    // points summed between two yields beside a fit
constexpr size_t kBucketSlots = 64;    // buckets of signs and exponents summed at a time
constexpr int kExtendedBits = LDBL_MANT_DIG;
constexpr long kLeastNormalExponent = LDBL_MIN_EXP;  // 2^(e−1) is the least normal extended
constexpr int kFirstPrecision = 256;
// κ₂ is taken once the error bound of the smallest eigenvalue lies this many bits below it.
constexpr long kCertainBits = kExtendedBits + 8;

void Poll(const OptimumControl& control, int64_t k)
{
    if (control.giveWay && k % kYieldPoll == 0 && control.giveWay->load(std::memory_order_relaxed))
        std::this_thread::yield();
    if (control.cancel && k % kCancelPoll == 0 && control.cancel->load(std::memory_order_relaxed))
        throw OptimumCancelled{};
}

// An extended value as ±significand·2^exponent, its 64 bits as they are stored.
struct Binary {
    bool negative;
    uint64_t significand;  // 0 for a zero
    long exponent;
};

Binary Decompose(long double v)
{
    static_assert(kExtendedBits == 64 && LDBL_MAX_EXP == 16384 && sizeof(unsigned long) == 8,
                  "the x87 extended format, and significands that fit an unsigned long");
    uint64_t significand;
    uint16_t signAndExponent;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&v) + sizeof significand,
                sizeof signAndExponent);
    const long biased = signAndExponent & 0x7fff;
    // A subnormal has the exponent of the least normal, without the leading 1.
    return {(signAndExponent >> 15) != 0, significand, std::max(biased, 1L) - (LDBL_MAX_EXP - 1) - (kExtendedBits - 1)};
}

// total ± v·2^shift; a negative shift divides exactly.
void AddShifted(mpz_class& total, mpz_srcptr v, long shift, bool negative, mpz_class& term)
{
    if (shift >= 0)
        mpz_mul_2exp(term.get_mpz_t(), v, static_cast<mp_bitcnt_t>(shift));
    else
        mpz_fdiv_q_2exp(term.get_mpz_t(), v, static_cast<mp_bitcnt_t>(-shift));
    if (negative)
        total -= term;
    else
        total += term;
}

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
    const Binary b = Decompose(v);
    to.fives = 0;
    if (b.significand == 0) {
        to.significand = 0;
        to.twos = 0;
        return;
    }
    const int zeros = std::countr_zero(b.significand);
    mpz_set_ui(to.significand.get_mpz_t(), b.significand >> zeros);
    if (b.negative)
        mpz_neg(to.significand.get_mpz_t(), to.significand.get_mpz_t());
    to.twos = b.exponent + zeros;
}

void SetExact(ExactNumber& to, const DecimalNumber& v)
{
    to.significand.set_str(v.significand, 10);
    to.twos = to.fives = static_cast<long>(v.exponent);
}

void BinaryPoints::Point(int64_t k, ExactNumber& x, ExactNumber& y) const
{
    long double u, v;
    Values(k, u, v);
    SetExact(x, u);
    SetExact(y, v);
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

ExactNormalEquations::ExactNormalEquations(const ExactPoints& points, int32_t n, OptimumControl control) : n_(n)
{
    Sum(points, control);
    const mpq_class sx = xScale_, sy = yScale_;
    gram_.resize(2 * n + 1);
    rhs_.resize(n + 1);
    mpq_class power = 1;  // xScale^p
    for (int32_t p = 0; p <= 2 * n; ++p) {
        gram_[p] = mpq_class(powerSums_[p]) / power;
        if (p <= n)
            rhs_[p] = mpq_class(moments_[p]) / (power * sy);
        power *= sx;
    }
    sumSquares_ = mpq_class(squares_) / (sy * sy);
}

ExactOptimum::ExactOptimum(const ExactPoints& points, int32_t n, OptimumControl control)
    : ExactNormalEquations(points, n, control)
{
    const int32_t m = n + 1;
    rank_ = nodes_.size() < static_cast<size_t>(m) ? static_cast<int32_t>(nodes_.size()) : m;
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

struct ExactNormalEquations::Scales {
    Scale x, y;
};

// The integer sums Σ X^p, Σ Y·X^j and Σ Y² over the points, which are read twice: once for the
// scale, once for the sums.
void ExactNormalEquations::Sum(const ExactPoints& points, const OptimumControl& control)
{
    ExactNumber x, y;
    Scales scales;
    for (int64_t k = 0; k < points.Count(); ++k) {
        Poll(control, k);
        points.Point(k, x, y);
        scales.x.Include(x);
        scales.y.Include(y);
    }
    xScale_ = scales.x.Factor();
    yScale_ = scales.y.Factor();

    powerSums_.assign(2 * n_ + 1, 0);
    moments_.assign(n_ + 1, 0);
    squares_ = 0;
    if (const BinaryPoints* binary = points.AsBinary())
        SumBinary(*binary, scales, control);
    else
        SumScaled(points, scales, control);
}

// Each point scaled to integers, and their powers summed.
void ExactNormalEquations::SumScaled(const ExactPoints& points, const Scales& scales, const OptimumControl& control)
{
    ExactNumber x, y;
    mpz_class X, Y, power;
    for (int64_t k = 0; k < points.Count(); ++k) {
        Poll(control, k);
        points.Point(k, x, y);
        scales.x.Scaled(x, X);
        scales.y.Scaled(y, Y);
        mpz_addmul(squares_.get_mpz_t(), Y.get_mpz_t(), Y.get_mpz_t());
        power = 1;
        for (int32_t p = 0; p <= 2 * n_; ++p) {
            powerSums_[p] += power;
            if (p <= n_)
                mpz_addmul(moments_[p].get_mpz_t(), Y.get_mpz_t(), power.get_mpz_t());
            if (p < 2 * n_)
                power *= X;
        }
        if (nodes_.size() <= static_cast<size_t>(n_))
            AddNode(X, Y);
    }
}

namespace {

// The points whose x = ±m·2^e and y = ±s·2^f have the same signs and exponents e and f: Σ m^p,
// Σ s·m^j and Σ s² in machine words. The factors 2^(p·e), 2^(f + j·e) and 2^(2f) and the signs,
// which the points of a bucket share, turn them into the bucket's part of the scaled sums.
class Bucket {
public:
    struct Key {
        long e = LONG_MIN, f = 0;
        bool xNegative = false, yNegative = false;
        bool operator==(const Key&) const = default;
        size_t Slot() const { return static_cast<size_t>(e * 31 + f * 7 + xNegative * 2 + yNegative) % kBucketSlots; }
    };

    const Key& GetKey() const { return key_; }
    bool Empty() const { return key_.e == LONG_MIN; }
    void Clear() { key_ = {}; }
    // Empty, for the points of key, with the sums of degree n.
    void Start(const Key& key, int32_t n)
    {
        key_ = key;
        n_ = n;
        limbs_.assign(Squares() + 3, 0);
    }

    // The point with the significands m of x and s of y; power has room for 2n limbs.
    void Add(mp_limb_t m, mp_limb_t s, mp_limb_t* power)
    {
        ++limbs_[Power(0)];
        AddWithCarry(limbs_.data() + Moment(0), 2, s, 0);
        const Wide square = static_cast<Wide>(s) * s;
        AddWithCarry(limbs_.data() + Squares(), 3, static_cast<mp_limb_t>(square), static_cast<mp_limb_t>(square >> 64));
        power[0] = m;
        int32_t p = 1;  // power holds m^p in p limbs
        for (; p <= n_; ++p)
            Step<true, true>(p, m, s, power);
        for (; p < 2 * n_; ++p)
            Step<false, true>(p, m, s, power);
        if (p == 2 * n_)
            Step<false, false>(p, m, s, power);
    }

    // The sums as integers, read in place.
    mpz_srcptr PowerSum(int32_t p, mpz_t view) const { return View(Power(p), p + 1, view); }
    mpz_srcptr MomentSum(int32_t j, mpz_t view) const { return View(Moment(j), j + 2, view); }
    mpz_srcptr SquareSum(mpz_t view) const { return View(Squares(), 3, view); }

private:
    using Wide = unsigned __int128;

    // Where each sum starts: Σ m^p in p + 1 limbs, Σ s·m^j in j + 2 and Σ s² in 3, one after the
    // other. The last limb of each takes the carries of as many points as a limb counts.
    static size_t Power(int32_t p) { return static_cast<size_t>(p) * (p + 1) / 2; }
    size_t Moment(int32_t j) const { return Power(2 * n_ + 1) + Power(j) + j; }
    size_t Squares() const { return Moment(n_ + 1); }

    // Σ m^p += m^p, Σ s·m^p += s·m^p if withMoment, and m^p becomes m^(p+1) if toNext: one pass
    // over the limbs of m^p, which GMP's calls would make three.
    template <bool withMoment, bool toNext>
    void Step(int32_t p, mp_limb_t m, mp_limb_t s, mp_limb_t* power)
    {
        mp_limb_t* sum = limbs_.data() + Power(p);
        mp_limb_t* moment = withMoment ? limbs_.data() + Moment(p) : nullptr;
        mp_limb_t momentCarry = 0, powerCarry = 0;
        unsigned char carry = 0;
        for (int32_t i = 0; i < p; ++i) {
            const mp_limb_t w = power[i];
            unsigned long long r;
            carry = _addcarry_u64(carry, sum[i], w, &r);
            sum[i] = r;
            if (withMoment) {
                const Wide u = static_cast<Wide>(w) * s + moment[i] + momentCarry;
                moment[i] = static_cast<mp_limb_t>(u);
                momentCarry = static_cast<mp_limb_t>(u >> 64);
            }
            if (toNext) {
                const Wide v = static_cast<Wide>(w) * m + powerCarry;
                power[i] = static_cast<mp_limb_t>(v);
                powerCarry = static_cast<mp_limb_t>(v >> 64);
            }
        }
        sum[p] += carry;
        if (withMoment)
            AddWithCarry(moment + p, 2, momentCarry, 0);
        if (toNext)
            power[p] = powerCarry;
    }

    // sum[0..size) += high·2^64 + low, size ≥ 2.
    static void AddWithCarry(mp_limb_t* sum, mp_size_t size, mp_limb_t low, mp_limb_t high)
    {
        const mp_limb_t term[2] = {low, high};
        mpn_add(sum, sum, size, term, 2);
    }
    mpz_srcptr View(size_t at, mp_size_t size, mpz_t view) const
    {
        const mp_limb_t* limbs = limbs_.data() + at;
        while (size > 0 && limbs[size - 1] == 0)
            --size;
        return mpz_roinit_n(view, limbs, size);
    }

    Key key_;
    int32_t n_ = 0;
    std::vector<mp_limb_t> limbs_;
};

}  // namespace

// Each point's significands go to the bucket of its signs and exponents; a bucket is scaled into
// the sums when another takes its slot, and at the end. The points of a grid come in order, so
// that few of them change the bucket.
void ExactNormalEquations::SumBinary(const BinaryPoints& points, const Scales& scales, const OptimumControl& control)
{
    const long xTwos = scales.x.Twos(), yTwos = scales.y.Twos();
    mpz_class term;
    const auto addToSums = [&](Bucket& b) {
        if (b.Empty())
            return;
        const Bucket::Key& key = b.GetKey();
        const long e = key.e - xTwos, f = key.f - yTwos;
        mpz_t view;
        for (int32_t p = 0; p <= 2 * n_; ++p)
            AddShifted(powerSums_[p], b.PowerSum(p, view), p * e, key.xNegative && p % 2, term);
        for (int32_t j = 0; j <= n_; ++j)
            AddShifted(moments_[j], b.MomentSum(j, view), f + j * e, key.yNegative != (key.xNegative && j % 2), term);
        AddShifted(squares_, b.SquareSum(view), 2 * f, false, term);
        b.Clear();
    };
    std::vector<Bucket> buckets(kBucketSlots);
    std::vector<mp_limb_t> power(2 * n_ + 1);
    ExactNumber x, y;
    mpz_class X, Y;
    for (int64_t k = 0; k < points.Count(); ++k) {
        Poll(control, k);
        long double u, v;
        points.Values(k, u, v);
        const Binary bx = Decompose(u), by = Decompose(v);
        const Bucket::Key key{bx.exponent, by.exponent, bx.negative, by.negative};
        Bucket& b = buckets[key.Slot()];
        if (!(b.GetKey() == key)) {
            addToSums(b);
            b.Start(key, n_);
        }
        b.Add(bx.significand, by.significand, power.data());
        if (nodes_.size() <= static_cast<size_t>(n_)) {
            points.Point(k, x, y);
            scales.x.Scaled(x, X);
            scales.y.Scaled(y, Y);
            AddNode(X, Y);
        }
    }
    for (Bucket& b : buckets)
        addToSums(b);
}

// The point among those of its abscissa, while there are at most n + 1 of them.
void ExactNormalEquations::AddNode(const mpz_class& X, const mpz_class& Y)
{
    auto node = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& v) { return v.X == X; });
    if (node == nodes_.end())
        nodes_.push_back({X, Y, 1});
    else
        node->sumY += Y, ++node->count;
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

mpq_class ExactNormalEquations::Form(const std::vector<mpq_class>& u, const std::vector<mpq_class>& v) const
{
    // G is a Hankel matrix: uᵀG·v = Σ_p G_p·Σ_{i+j=p} u_i·v_j.
    mpq_class form = 0;
    for (int32_t p = 0; p <= 2 * n_; ++p) {
        mpq_class products = 0;
        for (int32_t i = std::max(0, p - n_); i <= std::min(p, n_); ++i)
            products += u[i] * v[p - i];
        form += products * gram_[p];
    }
    return form;
}

mpq_class ExactNormalEquations::SquaredError(const std::vector<mpq_class>& c) const
{
    // E(c) = F − 2·cᵀb + cᵀG·c.
    mpq_class e = sumSquares_;
    for (int32_t j = 0; j <= n_; ++j)
        e -= 2 * c[j] * rhs_[j];
    return e + Form(c, c);
}

mpq_class ExactNormalEquations::LineMinimum(const std::vector<mpq_class>& X, const std::vector<mpq_class>& Dir) const
{
    // E(X + α·Dir) = E(X) − 2α·Dirᵀ(b − G·X) + α²·DirᵀG·Dir, a parabola in α unless flat.
    const mpq_class curvature = Form(Dir, Dir);
    if (curvature == 0)
        return 0;
    mpq_class slope = -Form(Dir, X);
    for (int32_t j = 0; j <= n_; ++j)
        slope += Dir[j] * rhs_[j];
    return slope / curvature;
}

}  // namespace kurvo
