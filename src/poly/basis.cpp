#include "poly/basis.h"

#include <algorithm>
#include <iterator>

namespace kurvo {

namespace {

// x^k and t^k: φ_{k+1} = t·φ_k.
BasisStep PowerStep(int32_t)
{
    return {1, 0, 1};
}

// T_1 = t, T_{k+1} = 2t·T_k − T_{k−1}.
BasisStep ChebyshevStep(int32_t k)
{
    return k == 0 ? BasisStep{1, 0, 1} : BasisStep{2, 1, 1};
}

// (k + 1)·P_{k+1} = (2k + 1)·t·P_k − k·P_{k−1}, from P_0 = 1 (so P_1 = t).
BasisStep LegendreStep(int32_t k)
{
    return {2 * int64_t{k} + 1, k, int64_t{k} + 1};
}

// p/q in 80 bits, rounded once.
long double Ratio(int64_t p, int64_t q)
{
    return static_cast<long double>(p) / static_cast<long double>(q);
}

// The Legendre recurrence in 80 bits is P_{k+1} = A_k·t·P_k − C_k·P_{k−1}, A_k = (2k + 1)/(k + 1)
// and C_k = k/(k + 1) each rounded once. Clenshaw's sum runs it backwards: its step k takes A_k
// and C_{k+1}.
struct ClenshawFactors {
    long double A, C;
};

// A_k and C_{k+1} for k = 0..n.
std::vector<ClenshawFactors> LegendreFactors(int32_t n)
{
    std::vector<ClenshawFactors> factors;
    for (int32_t k = 0; k <= n; ++k) {
        const BasisStep step = LegendreStep(k), above = LegendreStep(k + 1);
        factors.push_back({Ratio(step.a, step.d), Ratio(above.c, above.d)});
    }
    return factors;
}

// b_k = (A_k·t·b_{k+1} − C_{k+1}·b_{k+2}) + a_k.
inline long double ClenshawStep(const ClenshawFactors& F, long double t, long double b1, long double b2, long double ak)
{
    return (F.A * t * b1 - F.C * b2) + ak;
}

// b_k for k = n..0 from b_{n+1} = b_{n+2} = 0; the sum is b_0 (P_0 = 1 and P_1 = A_0·t).
long double LegendreSum(const std::vector<ClenshawFactors>& factors, const long double* a, int32_t n, long double t)
{
    long double b1 = 0, b2 = 0;  // b_{k+1}, b_{k+2}
    for (int32_t k = n; k >= 0; --k) {
        const long double b = ClenshawStep(factors[k], t, b1, b2, a[k]);
        b2 = b1;
        b1 = b;
    }
    return b1;
}

long double LegendreValue(const long double* a, int32_t n, long double t)
{
    return LegendreSum(LegendreFactors(n), a, n, t);
}

// Clenshaw's sum as LegendreValue forms it, at two points at a time: the factors are formed once
// for the block, and the two chains of dependent operations overlap.
void LegendreResiduals(const long double* c, int32_t n, const long double* t, const long double* f, int count,
                       long double* d)
{
    const std::vector<ClenshawFactors> factors = LegendreFactors(n);
    int i = 0;
    for (; i + 1 < count; i += 2) {
        long double p1 = 0, p2 = 0, q1 = 0, q2 = 0;  // b_{k+1}, b_{k+2} at t_i and at t_{i+1}
        for (int32_t k = n; k >= 0; --k) {
            const long double p = ClenshawStep(factors[k], t[i], p1, p2, c[k]);
            const long double q = ClenshawStep(factors[k], t[i + 1], q1, q2, c[k]);
            p2 = p1;
            p1 = p;
            q2 = q1;
            q1 = q;
        }
        d[i] = f[i] - p1;
        d[i + 1] = f[i + 1] - q1;
    }
    if (i < count)
        d[i] = f[i] - LegendreSum(factors, c, n, t[i]);
}

// g[j] = g[j] − φ_j(t_i)·d2_i for j = first..last, each sum term by term in increasing i, for a
// basis with φ_0 = 1 and φ_1 = t: formRow(j, φ_{j−1}, φ_{j−2}, row) forms φ_j for j ≥ 2. φ_0, a row
// of ones, takes the second half of the scratch until φ_3 replaces it. From φ_2 on, each row
// overwrites the one two below it, reading each element before it is written.
template <class FormRow>
void AddRecurrenceGradientTerms(const long double* t, const long double* d2, int count, int32_t first,
                                int32_t last, long double* rows, long double* g, FormRow formRow)
{
    long double* ones = rows + count;
    std::fill(ones, ones + count, 1.0L);
    const long double* below2 = ones;  // φ_{j−2}
    const long double* below1 = ones;  // φ_{j−1}
    for (int32_t j = 0; j <= last; ++j) {
        const long double* row = j == 0 ? ones : t;
        if (j >= 2) {
            long double* next = rows + (j % 2) * count;
            formRow(j, below1, below2, next);
            row = next;
        }
        if (j >= first) {
            long double sum = g[j];
            for (int i = 0; i < count; ++i)
                sum = sum - row[i] * d2[i];
            g[j] = sum;
        }
        below2 = below1;
        below1 = row;
    }
}

void LegendreGradientTerms(const long double* t, const long double* d2, int count, const PowerRows& rows,
                           long double* w, int, long double*, long double* g)
{
    AddRecurrenceGradientTerms(t, d2, count, rows.First(), rows.Last(), w, g,
                               [&](int32_t j, const long double* below1, const long double* below2, long double* next) {
                                   const BasisStep step = LegendreStep(j - 1);
                                   const long double A = Ratio(step.a, step.d), C = Ratio(step.c, step.d);
                                   for (int i = 0; i < count; ++i)
                                       next[i] = A * t[i] * below1[i] - C * below2[i];
                               });
}

void ChebyshevResiduals(const long double* c, int32_t n, const long double* t, const long double* f, int count,
                        long double* d)
{
    for (int i = 0; i < count; ++i)
        d[i] = f[i] - Clenshaw(c, n, t[i]);
}

void ChebyshevGradientTerms(const long double* t, const long double* d2, int count, const PowerRows& rows,
                            long double* w, int, long double*, long double* g)
{
    AddChebyshevGradientTerms(t, d2, count, rows.First(), rows.Last(), w, g);
}

constexpr BasisEntry kBases[] = {
    {Basis::Monomial, "x^k", "monomial", false, false, PowerStep, Horner, PolynomialResiduals, AddGradientTerms},
    {Basis::Scaled, "t^k", "scaled", true, false, PowerStep, Horner, PolynomialResiduals, AddGradientTerms},
    {Basis::Chebyshev, "T_k(t)", "chebyshev", true, true, ChebyshevStep, Clenshaw, ChebyshevResiduals,
     ChebyshevGradientTerms},
    {Basis::Legendre, "P_k(t)", "legendre", true, true, LegendreStep, LegendreValue, LegendreResiduals,
     LegendreGradientTerms},
};

constexpr bool InTheOrderOfTheEnum()
{
    for (size_t i = 0; i < std::size(kBases); ++i)
        if (static_cast<size_t>(kBases[i].basis) != i)
            return false;
    return true;
}
static_assert(InTheOrderOfTheEnum(), "BasisOf finds an entry by its place in the table");

}  // namespace

std::span<const BasisEntry> Bases()
{
    return kBases;
}

const BasisEntry& BasisOf(Basis basis)
{
    return kBases[static_cast<int>(basis)];
}

const char* BasisName(Basis basis)
{
    return BasisOf(basis).name;
}

const char* BasisOption(Basis basis)
{
    return BasisOf(basis).option;
}

std::optional<Basis> BasisFromOption(std::string_view option)
{
    for (const BasisEntry& entry : kBases)
        if (option == entry.option)
            return entry.basis;
    return std::nullopt;
}

Basis AdvisedBasis()
{
    return std::find_if(std::begin(kBases), std::end(kBases), [](const BasisEntry& e) { return e.orthogonal; })->basis;
}

ScaledAxis ScaledAxis::Of(long double C, long double D)
{
    return {C + D, D - C};
}

ScaledAxis ScaledAxis::OfRange(const std::vector<long double>& x)
{
    const auto [least, most] = std::minmax_element(x.begin(), x.end());
    return least == x.end() ? ScaledAxis{} : Of(*least, *most);
}

long double ScaledAxis::T(long double x) const
{
    if (width == 0)
        return 0;
    return (2 * x - sum) / width;
}

long double Clenshaw(const long double* a, int32_t n, long double t)
{
    const long double twoT = 2 * t;
    long double b1 = 0, b2 = 0;  // b_{k+1}, b_{k+2}
    for (int32_t k = n; k >= 1; --k) {
        const long double b = (twoT * b1 - b2) + a[k];
        b2 = b1;
        b1 = b;
    }
    return (t * b1 - b2) + a[0];
}

long double BasisValue(Basis basis, const long double* a, int32_t n, long double t)
{
    return BasisOf(basis).value(a, n, t);
}

void ChebyshevTerms(long double t, int32_t n, long double* phi)
{
    if (n >= 0)
        phi[0] = 1;
    if (n >= 1)
        phi[1] = t;
    for (int32_t j = 1; j < n; ++j)
        phi[j + 1] = NextChebyshev(2 * t, phi[j], phi[j - 1]);
}

void AddChebyshevGradientTerms(const long double* t, const long double* d2, int count, int32_t first,
                               int32_t last, long double* rows, long double* g)
{
    AddRecurrenceGradientTerms(t, d2, count, first, last, rows, g,
                               [&](int32_t, const long double* below1, const long double* below2, long double* next) {
                                   for (int i = 0; i < count; ++i)
                                       next[i] = NextChebyshev(2 * t[i], below1[i], below2[i]);
                               });
}

}  // namespace kurvo
