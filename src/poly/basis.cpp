#include "poly/basis.h"

#include <algorithm>
#include <iterator>

#include "runtime/choice_table.h"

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

// The three-term recurrence of a basis with φ_0 = 1 and φ_1 = t: Argument(t) is what its steps
// take of t, Row(j) the step that forms φ_j from φ_{j−1} and φ_{j−2}.
struct ChebyshevRecurrence {
    static long double Argument(long double t) { return 2 * t; }
    struct Step {
        long double operator()(long double twoT, long double below1, long double below2) const
        {
            return NextChebyshev(twoT, below1, below2);
        }
    };
    Step Row(int32_t) const { return {}; }
};

struct LegendreRecurrence {
    static long double Argument(long double t) { return t; }
    struct Step {
        long double A, C;
        long double operator()(long double t, long double below1, long double below2) const
        {
            return A * t * below1 - C * below2;
        }
    };
    Step Row(int32_t j) const
    {
        const BasisStep step = LegendreStep(j - 1);
        return {Ratio(step.a, step.d), Ratio(step.c, step.d)};
    }
};

// Rows φ_j..φ_{j+Rows−1} formed in one sweep from φ_{j−2} (below2, a row of ones when null) and
// φ_{j−1} (below1), each summed as it is formed when Summed: g[j] = g[j] − φ_j(t_i)·d2_i, the sums
// in registers, a point's argument and residual loaded once for all rows. The last two rows go to
// out2 and out1, a single row to out1; out2 and out1 may be below2 and below1, as every element is
// read before it is written.
template <int Rows, bool Summed, class Recurrence>
void SweepRows(const Recurrence& recurrence, int32_t j, const long double* t, const long double* d2, int count,
               const long double* below2, const long double* below1, long double* out2, long double* out1,
               long double* g)
{
    typename Recurrence::Step step[Rows];
    long double s[Rows];
    for (int r = 0; r < Rows; ++r) {
        step[r] = recurrence.Row(j + r);
        s[r] = Summed ? g[j + r] : 0;
    }
    for (int i = 0; i < count; ++i) {
        const long double u = Recurrence::Argument(t[i]);
        long double phi[Rows + 2] = {below2 ? below2[i] : 1.0L, below1[i]};
        for (int r = 0; r < Rows; ++r) {
            phi[r + 2] = step[r](u, phi[r + 1], phi[r]);
            if constexpr (Summed)
                s[r] = s[r] - phi[r + 2] * d2[i];
        }
        if constexpr (Rows >= 2)
            out2[i] = phi[Rows];
        out1[i] = phi[Rows + 1];
    }
    if constexpr (Summed)
        for (int r = 0; r < Rows; ++r)
            g[j + r] = s[r];
}

template <class Recurrence>
using Sweep = void (*)(const Recurrence&, int32_t, const long double*, const long double*, int, const long double*,
                       const long double*, long double*, long double*, long double*);

// The sweeps by the rows they form (1 to 3), without sums [0] and with them [1].
template <class Recurrence>
constexpr Sweep<Recurrence> kSweeps[2][3] = {
    {SweepRows<1, false, Recurrence>, SweepRows<2, false, Recurrence>, SweepRows<3, false, Recurrence>},
    {SweepRows<1, true, Recurrence>, SweepRows<2, true, Recurrence>, SweepRows<3, true, Recurrence>},
};

// One sum g[j] = g[j] − row_i·d2_i, term by term in increasing i; a row of ones when null.
void SumRow(const long double* row, const long double* d2, int count, long double* g)
{
    long double sum = *g;
    for (int i = 0; i < count; ++i)
        sum = sum - (row ? row[i] : 1.0L) * d2[i];
    *g = sum;
}

// g[j] = g[j] − φ_j(t_i)·d2_i for j = first..last, each sum term by term in increasing i, for a
// basis with φ_0 = 1 and φ_1 = t. From φ_2 on the rows are formed by the recurrence and summed as
// they are formed, three to a sweep: the three chains of subtractions overlap, a point's argument
// and residual are loaded once for three rows, and only the two rows that the next sweep starts
// from are stored. Rows below first are formed without sums. rows: 3·count values of scratch.
template <class Recurrence>
void AddRecurrenceGradientTerms(const Recurrence& recurrence, const long double* t, const long double* d2, int count,
                                int32_t first, int32_t last, long double* rows, long double* g)
{
    for (int32_t j = first; j <= std::min(last, 1); ++j)
        SumRow(j == 0 ? nullptr : t, d2, count, g + j);
    const long double* below2 = nullptr;  // φ_{j−2}: the ones
    const long double* below1 = t;        // φ_{j−1}
    for (int32_t j = 2; j <= last;) {
        const bool summed = j >= first;
        const int take = static_cast<int>(std::min<int32_t>(3, (summed ? last : first - 1) - j + 1));
        long double* out1 = rows;
        long double* out2 = rows + count;
        if (take == 1)  // below1 stays, as the next φ_{j−2}
            while (out1 == below2 || out1 == below1)
                out1 += count;
        kSweeps<Recurrence>[summed][take - 1](recurrence, j, t, d2, count, below2, below1, out2, out1, g);
        below2 = take == 1 ? below1 : out2;
        below1 = out1;
        j += take;
    }
}

void LegendreGradientTerms(const long double* t, const long double* d2, int count, const PowerRows& rows,
                           long double* w, int, long double*, long double* g)
{
    AddRecurrenceGradientTerms(LegendreRecurrence{}, t, d2, count, rows.First(), rows.Last(), w, g);
}

// Clenshaw's sum at three points at once, each exactly as Clenshaw: the three chains of
// dependent operations interleave, as in HornerTriple.
void ClenshawTriple(const long double* a, int32_t n, const long double* t, long double* p)
{
    const long double u0 = 2 * t[0], u1 = 2 * t[1], u2 = 2 * t[2];
    long double b0 = 0, b1 = 0, b2 = 0;  // b_{k+1} at the three points
    long double c0 = 0, c1 = 0, c2 = 0;  // b_{k+2}
    for (int32_t k = n; k >= 1; --k) {
        const long double ak = a[k];
        const long double e0 = (u0 * b0 - c0) + ak;
        const long double e1 = (u1 * b1 - c1) + ak;
        const long double e2 = (u2 * b2 - c2) + ak;
        c0 = b0, c1 = b1, c2 = b2;
        b0 = e0, b1 = e1, b2 = e2;
    }
    p[0] = (t[0] * b0 - c0) + a[0];
    p[1] = (t[1] * b1 - c1) + a[0];
    p[2] = (t[2] * b2 - c2) + a[0];
}

void ChebyshevResiduals(const long double* c, int32_t n, const long double* t, const long double* f, int count,
                        long double* d)
{
    ResidualsByThree<ClenshawTriple, Clenshaw>(c, n, t, f, count, d);
}

void ChebyshevGradientTerms(const long double* t, const long double* d2, int count, const PowerRows& rows,
                            long double* w, int, long double*, long double* g)
{
    AddRecurrenceGradientTerms(ChebyshevRecurrence{}, t, d2, count, rows.First(), rows.Last(), w, g);
}

constexpr BasisEntry kBases[] = {
    {Basis::Monomial, "x^k", "monomial", false, false, PowerStep, Horner, PolynomialResiduals, AddGradientTerms},
    {Basis::Scaled, "t^k", "scaled", true, false, PowerStep, Horner, PolynomialResiduals, AddGradientTerms},
    {Basis::Chebyshev, "T_k(t)", "chebyshev", true, true, ChebyshevStep, Clenshaw, ChebyshevResiduals,
     ChebyshevGradientTerms},
    {Basis::Legendre, "P_k(t)", "legendre", true, true, LegendreStep, LegendreValue, LegendreResiduals,
     LegendreGradientTerms},
};

static_assert(InTheOrderOfTheEnum(kBases, &BasisEntry::basis), "BasisOf finds an entry by its place in the table");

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
    return ChoiceOfWord(kBases, &BasisEntry::basis, option);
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

}  // namespace kurvo
