#include "poly/basis.h"

#include <algorithm>

#include "poly/poly_kernels.h"

namespace kurvo {

namespace {

struct BasisNames {
    Basis basis;
    const char* name;
    const char* option;
};

constexpr BasisNames kBases[] = {
    {Basis::Monomial, "x^k", "monomial"},
    {Basis::Scaled, "t^k", "scaled"},
    {Basis::Chebyshev, "T_k(t)", "chebyshev"},
};

const BasisNames& NamesOf(Basis basis)
{
    return kBases[static_cast<int>(basis)];
}

}  // namespace

const char* BasisName(Basis basis)
{
    return NamesOf(basis).name;
}

const char* BasisOption(Basis basis)
{
    return NamesOf(basis).option;
}

std::optional<Basis> BasisFromOption(std::string_view option)
{
    for (const BasisNames& names : kBases)
        if (option == names.option)
            return names.basis;
    return std::nullopt;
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
    return basis == Basis::Chebyshev ? Clenshaw(a, n, t) : Horner(a, n, t);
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
