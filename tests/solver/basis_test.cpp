// The bases: the map onto [−1; 1], the Chebyshev values against their exact values at the points
// where they are small dyadic numbers, the Legendre values against their closed form, the block
// kernels against the plain evaluation bit for bit, the conversion to powers of x against exact
// rationals formed another way (the closed forms of T_k and P_k and the binomial theorem), and κ₂
// against closed forms.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <random>

#include "poly/basis.h"
#include "solver/basis_exact.h"
#include "solver/fit_support.h"
#include "solver/fit_points.h"
#include "solver/optimum.h"

namespace kurvo::testing {
namespace {

using Rational = boost::multiprecision::cpp_rational;
using Integer = boost::multiprecision::cpp_int;

TEST(BasisTest, NamesAndOptionsGoBothWays)
{
    for (const BasisEntry& entry : Bases())
        EXPECT_EQ(BasisFromOption(BasisOption(entry.basis)), entry.basis);
    EXPECT_STREQ(BasisName(Basis::Chebyshev), "T_k(t)");
    EXPECT_STREQ(BasisName(Basis::Legendre), "P_k(t)");
    EXPECT_EQ(BasisFromOption("legendre"), Basis::Legendre);
    EXPECT_EQ(BasisFromOption("Chebyshev"), std::nullopt);
}

TEST(BasisTest, AxisMapsTheIntervalOntoMinusOneToOne)
{
    struct Case {
        long double C, D, x, t;
    };
    const Case cases[] = {
        {0, 10, 0, -1},     {0, 10, 10, 1},    {0, 10, 5, 0},  {0, 10, 2.5L, -0.5L},
        {-1000, 1000, 1000, 1}, {3, -3, 3, -1}, {3, -3, -3, 1},  // a reversed interval keeps C → −1
        {19, 20, 19.75L, 0.5L}, {2, 2, 2, 0},  // a single point maps to 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaledAxis::Of(c.C, c.D).T(c.x), c.t) << c.C << ' ' << c.D << ' ' << c.x;
}

// T_k at t = cos θ is cos kθ; at these t every value is 0, ±1/2 or ±1 and every step of the
// recurrence is exact.
TEST(BasisTest, ChebyshevValuesAreExactWhereTheyAreDyadic)
{
    const long double pi = std::acos(-1.0L);
    for (long double theta : {0.0L, pi, pi / 2, pi / 3, 2 * pi / 3}) {
        const long double t = std::round(std::cos(theta) * 2) / 2;
        constexpr int32_t n = 24;
        long double phi[n + 1];
        ChebyshevTerms(t, n, phi);
        for (int32_t k = 0; k <= n; ++k) {
            const long double expected = std::round(std::cos(k * theta) * 2) / 2;
            EXPECT_EQ(phi[k], expected) << "t " << t << " k " << k;
            long double unit[n + 1] = {};
            unit[k] = 1;
            EXPECT_EQ(Clenshaw(unit, n, t), expected) << "t " << t << " k " << k;
            EXPECT_EQ(BasisValue(Basis::Chebyshev, unit, k, t), expected) << "t " << t << " k " << k;
        }
    }
}

TEST(BasisTest, PowersOfTAreEvaluatedByHornersRule)
{
    long double c[] = {1, -3, 2};
    EXPECT_EQ(BasisValue(Basis::Scaled, c, 2, 2), 3);
    EXPECT_EQ(BasisValue(Basis::Monomial, c, 2, 0.5L), 0);
}

// φ_j(t) by the recurrence from φ_0 = 1 and φ_1 = t, one step after the other: T_j by
// 2t·T_{j−1} − T_{j−2}, P_j by ((2j − 1)/j)·t·P_{j−1} − ((j − 1)/j)·P_{j−2}, each factor rounded once.
long double PlainTerm(Basis basis, long double t, int32_t j)
{
    long double lower = 1, last = t;
    if (j == 0)
        return lower;
    for (int32_t k = 2; k <= j; ++k) {
        const long double A = static_cast<long double>(2 * k - 1) / k, C = static_cast<long double>(k - 1) / k;
        const long double next = basis == Basis::Chebyshev ? 2 * t * last - lower : A * t * last - C * lower;
        lower = last;
        last = next;
    }
    return last;
}

// The block kernels of the bases with a recurrence against g[j] − φ_j(t)·d2 point by point, for
// blocks of every small size, degrees on both sides of the sweeps of one, two and three rows, and
// ranges of the coefficients that start above 0 (their lower rows formed without sums).
TEST(BasisTest, RecurrenceBlockKernelsMatchThePlainTermsBitForBit)
{
    std::mt19937_64 random(18);
    std::uniform_real_distribution<long double> unit(-1, 1);
    for (Basis basis : {Basis::Chebyshev, Basis::Legendre})
        for (int count : {1, 2, 3, 7}) {
            for (int32_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11}) {
                for (int32_t first : {0, 1, 2, 3, n / 2, n - 1, n}) {
                    if (first < 0 || first > n)
                        continue;
                    std::vector<long double> t(count), d2(count), w((n + 1) * count), g(n + 1), plain(n + 1);
                    for (int i = 0; i < count; ++i) {
                        t[i] = unit(random);
                        d2[i] = unit(random) * 1000;
                    }
                    for (int32_t j = 0; j <= n; ++j)
                        g[j] = plain[j] = unit(random);
                    BasisOf(basis).addGradientTerms(t.data(), d2.data(), count, PowerRows(first, n), w.data(), count,
                                                    nullptr, g.data());
                    for (int32_t j = first; j <= n; ++j)
                        for (int i = 0; i < count; ++i)
                            plain[j] = plain[j] - PlainTerm(basis, t[i], j) * d2[i];
                    EXPECT_EQ(DifferentBits("g", g, plain), "")
                        << BasisName(basis) << " count " << count << " n " << n << " first " << first;
                }
            }
        }
}

Rational Exact(long double v)
{
    if (v == 0)
        return 0;
    int exponent;
    const long double fraction = std::frexp(v, &exponent);
    Integer significand = static_cast<uint64_t>(std::ldexp(std::fabs(fraction), 64));
    Rational r = exponent >= 64 ? Rational(significand << (exponent - 64))
                                : Rational(significand) / (Integer(1) << (64 - exponent));
    return v < 0 ? Rational(-r) : r;
}

Integer Factorial(int k)
{
    Integer f = 1;
    for (int i = 2; i <= k; ++i)
        f *= i;
    return f;
}

Integer Binomial(int m, int j)
{
    return Factorial(m) / (Factorial(j) * Factorial(m - j));
}

// T_k(t) = (k/2)·Σ_i (−1)^i·(k − i − 1)!/(i!·(k − 2i)!)·(2t)^(k−2i), and T_0 = 1.
std::vector<Rational> ChebyshevClosedForm(int k)
{
    std::vector<Rational> c(k + 1);
    if (k == 0) {
        c[0] = 1;
        return c;
    }
    for (int i = 0; 2 * i <= k; ++i) {
        Rational term = Rational(k, 2) * Rational(Factorial(k - i - 1), Factorial(i) * Factorial(k - 2 * i)) *
                        Rational(Integer(1) << (k - 2 * i));
        c[k - 2 * i] += i % 2 ? Rational(-term) : term;
    }
    return c;
}

// P_k(t) = 2^−k·Σ_i (−1)^i·C(k, i)·C(2k − 2i, k)·t^(k−2i).
std::vector<Rational> LegendreClosedForm(int k)
{
    std::vector<Rational> c(k + 1);
    for (int i = 0; 2 * i <= k; ++i) {
        Rational term = Rational(Binomial(k, i) * Binomial(2 * k - 2 * i, k), Integer(1) << k);
        c[k - 2 * i] += i % 2 ? Rational(-term) : term;
    }
    return c;
}

// φ_k in powers of t (or of x for x^k), from the closed forms.
std::vector<Rational> ClosedForm(Basis basis, int k)
{
    if (basis == Basis::Chebyshev)
        return ChebyshevClosedForm(k);
    if (basis == Basis::Legendre)
        return LegendreClosedForm(k);
    std::vector<Rational> power(k + 1);
    power[k] = 1;
    return power;
}

// Σ c[m]·t^m, exactly.
Rational ValueAt(const std::vector<Rational>& c, const Rational& t)
{
    Rational value = 0;
    for (size_t m = c.size(); m-- > 0;)
        value = value * t + c[m];
    return value;
}

// Σ a_k·φ_k(t(x)) in powers of x: φ_k in powers of t, then t^m = ((2x − S)/W)^m by the binomial
// theorem.
std::vector<Rational> ExactPowersOfX(Basis basis, long double C, long double D, const std::vector<long double>& a)
{
    const int size = static_cast<int>(a.size());
    std::vector<Rational> inT(size), inX(size);
    for (int k = 0; k < size; ++k) {
        const std::vector<Rational> phi = ClosedForm(basis, k);
        for (int m = 0; m <= k; ++m)
            inT[m] += Exact(a[k]) * phi[m];
    }
    const Rational S = Exact(C + D), W = Exact(D - C);
    for (int m = 0; m < size; ++m) {
        Rational power = 1;  // W^m
        for (int i = 0; i < m; ++i)
            power *= W;
        for (int j = 0; j <= m; ++j) {
            Rational term = inT[m] * Binomial(m, j) * Rational(Integer(1) << j) / power;
            for (int i = 0; i < m - j; ++i)
                term *= -S;
            inX[j] += term;
        }
    }
    return inX;
}

// The nearest extended value to an exact rational, found as the neighbour of its decimal
// approximation that is closer.
long double Nearest(const Rational& r)
{
    long double v = static_cast<long double>(r);
    for (int step = 0; step < 2; ++step)
        for (long double next : {std::nextafter(v, -INFINITY), std::nextafter(v, INFINITY)})
            if (abs(Exact(next) - r) < abs(Exact(v) - r))
                v = next;
    return v;
}

TEST(BasisTest, ConversionToPowersOfXIsTheExactValueRoundedOnce)
{
    struct Case {
        Basis basis;
        long double C, D;
        std::vector<long double> a;
    };
    const Case cases[] = {
        {Basis::Chebyshev, -1, 1, {0, 0, 0, 1}},            // T_3 = 4t³ − 3t
        {Basis::Scaled, 0, 2, {0, 0, 1}},                   // (x − 1)²
        {Basis::Chebyshev, 0, 10, {0, 0, 1}},               // 2x²/25 − 4x/5 + 1
        {Basis::Scaled, 0, 3, {0, 1}},                      // 2x/3 − 1: 2/3 rounded once
        {Basis::Chebyshev, 0, 10, {0.3L, -1.7L, 2.25L, 1e-3L, -4.5L, 0.125L, 3, -0.01L, 7.5L, 0.2L}},
        {Basis::Chebyshev, -1000, 1000, {1000.4L, -3, 1e6L, 1.5L}},
        {Basis::Scaled, 19, 20, {1, -2, 3, -4, 5, -6, 7, -8, 9, -10, 11, -12, 13}},
        {Basis::Chebyshev, -3, 7, std::vector<long double>(21, 1.0L / 3)},
        {Basis::Monomial, 0, 10, {0.1L, 0.2L}},             // already in powers of x
        {Basis::Legendre, -1, 1, {0, 0, 0, 0, 0, 1}},       // P_5 = (63t⁵ − 70t³ + 15t)/8
        {Basis::Legendre, 0, 10, {0.3L, -1.7L, 2.25L, 1e-3L, -4.5L, 0.125L, 3, -0.01L, 7.5L, 0.2L}},
        {Basis::Legendre, -1000, 1000, {1000.4L, -3, 1e6L, 1.5L}},
        {Basis::Legendre, -3, 7, std::vector<long double>(21, 1.0L / 3)},
    };
    for (const Case& c : cases) {
        const std::vector<long double> x = PowersOfX(c.basis, ScaledAxis::Of(c.C, c.D), c.a);
        const std::vector<Rational> exact =
            c.basis == Basis::Monomial ? std::vector<Rational>{Exact(c.a[0]), Exact(c.a[1])}
                                       : ExactPowersOfX(c.basis, c.C, c.D, c.a);
        ASSERT_EQ(x.size(), exact.size());
        for (size_t j = 0; j < x.size(); ++j)
            EXPECT_EQ(x[j], Nearest(exact[j])) << BasisName(c.basis) << " [" << c.C << "; " << c.D << "] j " << j;
    }
    EXPECT_EQ(PowersOfX(Basis::Chebyshev, ScaledAxis::Of(0, 10), {0, 0, 1}), (std::vector<long double>{1, -0.8L, 0.08L}));
}

// P_k at dyadic t, where it is a dyadic number, against the closed form. The 80-bit recurrence
// rounds its factors (2k + 1)/(k + 1) and k/(k + 1): its error grows with k, by about an ulp a
// degree.
TEST(BasisTest, LegendreValuesMatchTheClosedForm)
{
    constexpr int32_t n = 24;
    for (long double t : {-1.0L, -0.75L, -0.5L, 0.0L, 0.25L, 0.5L, 1.0L})
        for (int32_t k = 0; k <= n; ++k) {
            long double unit[n + 1] = {};
            unit[k] = 1;
            const long double exact = Nearest(ValueAt(LegendreClosedForm(k), Exact(t)));
            EXPECT_NEAR(BasisValue(Basis::Legendre, unit, n, t), exact, (k + 1) * 1e-19L) << "t " << t << " k " << k;
        }
}

// The first Legendre polynomials as every table gives them: P_2 = (3t² − 1)/2,
// P_3 = (5t³ − 3t)/2, P_4 = (35t⁴ − 30t² + 3)/8; and on [0; 2], P_2(x − 1) = (3x² − 6x + 2)/2.
TEST(BasisTest, LegendrePolynomialsInPowersOfXAreTheKnownOnes)
{
    const ScaledAxis unit = ScaledAxis::Of(-1, 1);
    EXPECT_EQ(PowersOfX(Basis::Legendre, unit, {0, 0, 1}), (std::vector<long double>{-0.5L, 0, 1.5L}));
    EXPECT_EQ(PowersOfX(Basis::Legendre, unit, {0, 0, 0, 1}), (std::vector<long double>{0, -1.5L, 0, 2.5L}));
    EXPECT_EQ(PowersOfX(Basis::Legendre, unit, {0, 0, 0, 0, 1}), (std::vector<long double>{0.375L, 0, -3.75L, 0, 4.375L}));
    EXPECT_EQ(PowersOfX(Basis::Legendre, ScaledAxis::Of(0, 2), {0, 0, 1}), (std::vector<long double>{1, -3, 1.5L}));
}

TEST(BasisTest, ConversionOfASinglePointIsItsValueThere)
{
    // t = 0 everywhere: T_0 − T_2 + T_4 = 1 + 1 + 1 at t = 0.
    EXPECT_EQ(PowersOfX(Basis::Chebyshev, ScaledAxis::Of(2, 2), {1, 5, -1, 5, 1}), (std::vector<long double>{3, 0, 0, 0, 0}));
    // P_0 − 2·P_2 + 8·P_4 = 1 + 1 + 3 at t = 0.
    EXPECT_EQ(PowersOfX(Basis::Legendre, ScaledAxis::Of(2, 2), {1, 5, -2, 5, 8}), (std::vector<long double>{5, 0, 0, 0, 0}));
}

TEST(BasisTest, ConversionBeyondTheExtendedRangeIsAnOverflow)
{
    const ScaledAxis narrow{0, 1e-4000L};  // t = 2x·10^4000: x² has the coefficient 4·10^8000
    EXPECT_EQ(ErrorOf([&] { PowersOfX(Basis::Scaled, narrow, {0, 0, 1}); }), "Floating point overflow");
}

BasisNormalEquations EquationsOf(Basis basis, const std::vector<long double>& t, const std::vector<long double>& f,
                                 int32_t n)
{
    return BasisNormalEquations(basis, ExactNormalEquations(ExtendedPoints(t, f), n));
}

long double Kappa(Basis basis, const std::vector<long double>& t, int32_t n)
{
    return EquationsOf(basis, t, std::vector<long double>(t.size()), n).ConditionNumber();
}

TEST(BasisTest, ConditionNumberMatchesClosedForms)
{
    // x = 0, 1, 2 and n = 1: VᵀV = [[3, 3], [3, 5]], eigenvalues 4 ± √10.
    const long double root10 = std::sqrt(10.0L);
    EXPECT_NEAR(Kappa(Basis::Monomial, {0, 1, 2}, 1), (4 + root10) / (4 - root10), 1e-17L);
    EXPECT_EQ(Kappa(Basis::Scaled, {-1, 1}, 1), 1);
    // At the m Chebyshev nodes, VᵀV = diag(m, m/2, …, m/2) for n < m.
    const int m = 15;
    std::vector<long double> nodes;
    for (int k = 0; k < m; ++k)
        nodes.push_back(std::cos(std::acos(-1.0L) * (k + 0.5L) / m));
    EXPECT_NEAR(Kappa(Basis::Chebyshev, nodes, 12), 2, 1e-15L);
    // P_0..P_2 at −1, 0 and 1: VᵀV = [[3, 0, 3/2], [0, 2, 0], [3/2, 0, 9/4]], eigenvalues 2 and
    // (21 ± √153)/8.
    const long double root153 = std::sqrt(153.0L);
    EXPECT_NEAR(Kappa(Basis::Legendre, {-1, 0, 1}, 2), (21 + root153) / (21 - root153), 1e-17L);
    // Fewer distinct abscissae than coefficients.
    EXPECT_EQ(Kappa(Basis::Chebyshev, {0.5L, -0.5L, 0.5L}, 2), INFINITY);
    EXPECT_EQ(Kappa(Basis::Legendre, {0.5L, -0.5L, 0.5L}, 2), INFINITY);
}

// κ₂ on the grid of sin x + cos x on [0; 10] with N = 100 and n = 9 in each basis (x^k: 1.0931e21,
// P_k(t): 17.6376, by independent 80-digit eigenvalue computations), and for x^k the optimum's own
// κ₂, which the panel shows today.
TEST(BasisTest, ConditionNumberOfTheIllConditionedGridInEachBasis)
{
    const FitPoints points(Target::Formula({.A1 = 1, .A2 = 1, .A3 = 1, .A4 = 1}, "sin x + cos x"), Grid{0, 100, 0.1L});
    std::vector<long double> x, t;
    const ScaledAxis axis = ScaledAxis::Of(0, 10);
    for (int k = 0; k <= 100; ++k) {
        x.push_back(points.X(k));
        t.push_back(axis.T(x.back()));
    }
    const long double monomial = Kappa(Basis::Monomial, x, 9);
    EXPECT_NEAR(monomial / 1.0931e21L, 1, 1e-4);
    EXPECT_NEAR(Kappa(Basis::Scaled, t, 9) / 1.5e6L, 1, 0.05);
    EXPECT_NEAR(Kappa(Basis::Chebyshev, t, 9) / 8.4L, 1, 0.01);
    EXPECT_NEAR(Kappa(Basis::Legendre, t, 9) / 17.6376L, 1, 1e-5);
    EXPECT_NEAR(LeastSquaresOptimum(points, 9).ConditionNumber() / monomial, 1, 1e-30L);
}

mpq_class ToGmp(const Rational& r)
{
    mpq_class q(numerator(r).str() + "/" + denominator(r).str());
    q.canonicalize();
    return q;
}

// VᵀV(i, j) = Σ_k φ_i(t_k)·φ_j(t_k) from the exact sums in powers of t is what the 256-bit sums
// point by point gave where these were exact: on dyadic abscissae of a few bits, every φ_m(t_k)
// and every sum fits 256 bits. The products P_i·P_j have coefficients such as 2/3 in the basis,
// which are rounded to 256 bits: those entries are within a few units of their last place.
TEST(BasisTest, NormalMatrixFromTheExactSumsIsThePointByPointSum)
{
    std::mt19937_64 random(27);
    std::uniform_int_distribution<int> tenBits(-1024, 1024);
    std::vector<long double> eighths, randomTenBits;
    for (int k = 0; k <= 16; ++k)
        eighths.push_back(-1 + k / 8.0L);
    for (int k = 0; k < 40; ++k)
        randomTenBits.push_back(std::ldexp(static_cast<long double>(tenBits(random)), -10));
    const std::vector<long double> uneven = {-1, -0.75L, -0.125L, 0, 0.5L, 0.625L, 1};
    for (const std::vector<long double>& t : {eighths, randomTenBits, uneven})
        for (const BasisEntry& basis : Bases())
            for (int32_t n : {0, 2, 5, 9}) {
                const BasisNormalEquations equations = EquationsOf(basis.basis, t, std::vector<long double>(t.size()), n);
                for (int i = 0; i <= n; ++i)
                    for (int j = 0; j <= n; ++j) {
                        Rational sum = 0;
                        for (long double tk : t)
                            sum += ValueAt(ClosedForm(basis.basis, i), Exact(tk)) *
                                   ValueAt(ClosedForm(basis.basis, j), Exact(tk));
                        const mpq_class exact = ToGmp(sum), entry = equations.Entry(i, j);
                        if (basis.basis != Basis::Legendre) {
                            EXPECT_EQ(entry, exact) << basis.name << " n " << n << " (" << i << ", " << j << ")";
                            continue;
                        }
                        mpq_class error = abs(entry - exact);
                        mpq_mul_2exp(error.get_mpq_t(), error.get_mpq_t(), 248);
                        EXPECT_LE(error, static_cast<long>(t.size())) << "n " << n << " (" << i << ", " << j << ")";
                    }
            }
}

// E of coefficients in each basis as the quadratic form, against the sum of the squared residuals
// at the points (small integers and dyadic t, where every residual is exact in 80 bits for t^k and
// T_k, and exact in rationals from the closed form for P_k). The products P_i·P_j have coefficients
// such as 2/3 in the basis, rounded in 256 bits: E above itself is then not 0 but tiny.
TEST(BasisTest, SquaredErrorInTheBasisIsTheSumOfSquaredResiduals)
{
    const std::vector<long double> t = {-1, -0.5L, 0, 0.25L, 1}, f = {3, -1, 2, 0.5L, 7};
    const std::vector<long double> a = {1, -2, 0.5L, 3};
    for (Basis basis : {Basis::Scaled, Basis::Chebyshev}) {
        long double E = 0;
        for (size_t k = 0; k < t.size(); ++k) {
            const long double d = f[k] - BasisValue(basis, a.data(), 3, t[k]);
            E = d * d + E;
        }
        const BasisNormalEquations equations = EquationsOf(basis, t, f, 3);
        EXPECT_EQ(equations.ErrorAbove(a, 0), E) << BasisName(basis);
        EXPECT_EQ(equations.ErrorAbove(a, E), 0) << BasisName(basis);
    }
    Rational exact = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        Rational d = Exact(f[k]);
        for (int j = 0; j <= 3; ++j)
            d -= Exact(a[j]) * ValueAt(LegendreClosedForm(j), Exact(t[k]));
        exact += d * d;
    }
    const long double E = Nearest(exact);
    const BasisNormalEquations legendre = EquationsOf(Basis::Legendre, t, f, 3);
    EXPECT_EQ(legendre.ErrorAbove(a, 0), E);
    EXPECT_LT(std::fabs(legendre.ErrorAbove(a, E)), E * 1e-60L);
}

// Every basis's kernel of the residuals gives f − p as its value does, bit for bit, over a block
// of an odd number of points, which the kernels that take two or three points together end alone.
TEST(BasisTest, ResidualsOfABlockAreThoseOfTheValue)
{
    std::mt19937_64 random(24);
    std::uniform_real_distribution<long double> unit(-1, 1);
    constexpr int count = 151;
    std::vector<long double> t(count), f(count), d(count);
    for (int i = 0; i < count; ++i) {
        t[i] = unit(random);
        f[i] = unit(random) * 10;
    }
    for (const BasisEntry& entry : Bases())
        for (int32_t n : {0, 1, 5, 17}) {
            std::vector<long double> c(n + 1);
            for (long double& ck : c)
                ck = unit(random);
            entry.residuals(c.data(), n, t.data(), f.data(), count, d.data());
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(d[i], f[i] - entry.value(c.data(), n, t[i])) << entry.name << " n " << n << " point " << i;
        }
}

}  // namespace
}  // namespace kurvo::testing
