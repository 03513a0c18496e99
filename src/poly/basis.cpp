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

// T_1 is t itself; T_0, a row of ones, takes the second half of the scratch until T_3 replaces
// it. From T_2 on, each row overwrites the one two below it, reading each element before it is
// written.
void AddChebyshevGradientTerms(const long double* t, const long double* d2, int count, int32_t first,
                               int32_t last, long double* rows, long double* g)
{
    long double* ones = rows + count;
    std::fill(ones, ones + count, 1.0L);
    const long double* below2 = ones;  // T_{j−2}
    const long double* below1 = ones;  // T_{j−1}
    for (int32_t j = 0; j <= last; ++j) {
        const long double* row = j == 0 ? ones : t;
        if (j >= 2) {
            long double* next = rows + (j % 2) * count;
            for (int i = 0; i < count; ++i)
                next[i] = NextChebyshev(2 * t[i], below1[i], below2[i]);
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

}  // namespace kurvo
