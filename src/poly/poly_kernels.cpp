#include "poly/poly_kernels.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <optional>

namespace kurvo {

void PolynomialResiduals(const long double* c, int32_t n, const long double* x, const long double* f, int count,
                         long double* d)
{
    int i = 0;
    for (; i + 2 < count; i += 3) {
        long double p[3];
        HornerTriple(c, n, x + i, p);
        d[i] = f[i] - p[0];
        d[i + 1] = f[i + 1] - p[1];
        d[i + 2] = f[i + 2] - p[2];
    }
    for (; i < count; ++i)
        d[i] = f[i] - Horner(c, n, x[i]);
}

void SquaresAndDoubles(const long double* d, int count, long double* squares, long double* doubles)
{
    if (!squares) {
        for (int i = 0; i < count; ++i)
            doubles[i] = d[i] * 2;
        return;
    }
    long double s = *squares;
    if (doubles) {
        for (int i = 0; i < count; ++i) {
            const long double di = d[i];
            s = di * di + s;
            doubles[i] = di * 2;
        }
    } else {
        for (int i = 0; i < count; ++i)
            s = d[i] * d[i] + s;
    }
    *squares = s;
}

int32_t PowerRows::Lower(int32_t j)
{
    return j & ~static_cast<int32_t>(std::bit_floor(static_cast<uint32_t>(j)));
}

PowerRows::PowerRows(int32_t first, int32_t last)
    : first_(first), last_(last), formed_(last < 0 ? 0 : last + 1), kept_(formed_.size())
{
    for (int32_t j = last; j >= 0; --j) {
        if (j >= first)
            formed_[j] = true;
        if (formed_[j] && j >= 1)
            formed_[Lower(j)] = kept_[Lower(j)] = true;
    }
}

namespace {

// The work of a range in sweeps over a block, as measured: a sum costs one, a row stored (a
// power of two squared, or a row that later rows are built from) three, the first sweep one.
int64_t RowCost(int32_t first, int32_t last)
{
    constexpr int64_t kSum = 1, kStore = 3, kStart = 1;
    const PowerRows rows(first, last);
    int64_t cost = kStart + kSum * (int64_t{last} - first + 1);
    for (int32_t j = 2; j <= last; ++j) {
        const bool powerOfTwo = std::has_single_bit(static_cast<uint32_t>(j));
        if (powerOfTwo || (rows.Formed(j) && (j < first || rows.Kept(j))))
            cost += kStore;
    }
    return cost;
}

// The greedy split into ranges of at most `limit` each; the number of ranges it takes.
int RangesWithin(int32_t n, int64_t limit, std::vector<int32_t>* ends)
{
    int ranges = 0;
    for (int32_t first = 0; first <= n; ++ranges) {
        int32_t last = first;
        while (last < n && RowCost(first, last + 1) <= limit)
            ++last;
        if (ends)
            ends->push_back(last);
        first = last + 1;
    }
    return ranges;
}

// Ranges of about as many coefficients each: for high degrees, where the rows are long and the
// costs above take time of the order of n² to weigh.
std::vector<PowerRows> EqualRanges(int32_t n, int parts)
{
    std::vector<PowerRows> ranges;
    for (int part = 0; part < parts; ++part)
        ranges.emplace_back(static_cast<int32_t>((int64_t{n} + 1) * part / parts),
                            static_cast<int32_t>((int64_t{n} + 1) * (part + 1) / parts - 1));
    return ranges;
}

// The highest degree whose split is weighed by the costs of its rows.
constexpr int32_t kWeighedDegree = 64;

}  // namespace

std::vector<PowerRows> SplitPowerRows(int32_t n, int parts)
{
    if (n < 1)
        return {PowerRows(0, n)};
    parts = static_cast<int>(std::clamp<int64_t>(parts, 1, int64_t{n} + 1));
    if (n > kWeighedDegree)
        return EqualRanges(n, parts);
    // The smallest largest cost with which `parts` ranges cover 0..n.
    int64_t low = 1, high = RowCost(0, n);
    while (low < high) {
        const int64_t mid = std::midpoint(low, high);
        if (RangesWithin(n, mid, nullptr) <= parts)
            high = mid;
        else
            low = mid + 1;
    }
    std::vector<int32_t> ends;
    RangesWithin(n, low, &ends);
    std::vector<PowerRows> ranges;
    int32_t first = 0;
    for (int32_t last : ends) {
        ranges.emplace_back(first, last);
        first = last + 1;
    }
    return ranges;
}

namespace {

// How the term x^j of a row is had: the row itself (the factor, or a power of two squared into its
// row), or formed as x^(j − top)·x^top, and then stored when later rows are built from it.
enum RowKind { kOwnRow, kFormed, kFormedKept, kRowKinds };

struct RowTerms {
    const long double* lower;  // the row itself for kOwnRow
    const long double* factor;
    long double* store;
};

template <int Kind>
inline long double Power(const RowTerms& r, int i)
{
    if constexpr (Kind == kOwnRow) {
        return r.lower[i];
    } else {
        const long double p = r.lower[i] * r.factor[i];
        if constexpr (Kind == kFormedKept)
            r.store[i] = p;
        return p;
    }
}

// g = g − x^j·t term by term, the sum in a register.
template <int Kind>
void SumRow(const RowTerms& r, const long double* t, int count, long double* g)
{
    long double s = *g;
    for (int i = 0; i < count; ++i)
        s = s - Power<Kind>(r, i) * t[i];
    *g = s;
}

// Two rows side by side, each exactly as SumRow: the two chains of subtractions overlap.
template <int Kind0, int Kind1>
void SumRows(const RowTerms& r0, const RowTerms& r1, const long double* t, int count,
             long double* g0, long double* g1)
{
    long double s0 = *g0, s1 = *g1;
    for (int i = 0; i < count; ++i) {
        const long double ti = t[i];
        s0 = s0 - Power<Kind0>(r0, i) * ti;
        s1 = s1 - Power<Kind1>(r1, i) * ti;
    }
    *g0 = s0;
    *g1 = s1;
}

using SumOne = void (*)(const RowTerms&, const long double*, int, long double*);
using SumTwo = void (*)(const RowTerms&, const RowTerms&, const long double*, int, long double*,
                        long double*);
constexpr SumOne kSumRow[kRowKinds] = {SumRow<kOwnRow>, SumRow<kFormed>, SumRow<kFormedKept>};
template <int Kind0>
constexpr SumTwo kSumRowsOf[kRowKinds] = {SumRows<Kind0, kOwnRow>, SumRows<Kind0, kFormed>,
                                          SumRows<Kind0, kFormedKept>};
constexpr const SumTwo* kSumRows[kRowKinds] = {kSumRowsOf<kOwnRow>, kSumRowsOf<kFormed>,
                                               kSumRowsOf<kFormedKept>};

}  // namespace

// Each row is summed as it is formed, the sum kept in a register, two rows at a time: the chains
// of subtractions overlap with each other and with forming the next powers. A row reads only rows
// below the one before it, so a row waiting for its partner holds up nothing. A power of two
// x^top is the factor itself (1·x^top is exact), so its row is the factor's own, squared into a
// row of its own; of the other rows only those that later rows are built from are stored.
void AddGradientTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                      long double* w, int stride, long double* factor, long double* g)
{
    const int32_t last = rows.Last();
    if (last < 0)
        return;
    for (int i = 0; i < count; ++i)
        factor[i] = x[i] == 0 ? 0.0L : x[i];  // a zero base gives zeros of positive sign
    if (rows.First() == 0) {
        long double sum = g[0];
        for (int i = 0; i < count; ++i)
            sum = sum - 1.0L * t[i];
        g[0] = sum;
    }
    // Row j: the factor x^1 for j = 1, its row of w for every other j.
    const auto row = [&](int32_t j) { return j == 1 ? factor : w + static_cast<int64_t>(j) * stride; };
    struct Waiting {
        int kind;
        RowTerms terms;
        int32_t j;
    };
    std::optional<Waiting> waiting;
    const auto sum = [&](int kind, const RowTerms& terms, int32_t j) {
        if (!waiting) {
            waiting = Waiting{kind, terms, j};
            return;
        }
        kSumRows[waiting->kind][kind](waiting->terms, terms, t, count, g + waiting->j, g + j);
        waiting.reset();
    };
    int32_t top = 1;  // the highest power of two not above j
    for (int32_t j = 1; j <= last; ++j) {
        if (j - top == top) {  // x^j = x^top·x^top
            const long double* half = row(top);
            long double* power = row(j);
            for (int i = 0; i < count; ++i)
                power[i] = half[i] * half[i];
            top = j;
        }
        if (!rows.Formed(j))
            continue;
        const bool summed = j >= rows.First();
        if (j == top) {
            if (summed)
                sum(kOwnRow, {row(j), nullptr, nullptr}, j);
            continue;
        }
        const RowTerms terms{row(j - top), row(top), row(j)};
        if (summed) {
            sum(rows.Kept(j) ? kFormedKept : kFormed, terms, j);
            continue;
        }
        for (int i = 0; i < count; ++i)  // a lower row that summed rows are built from
            terms.store[i] = terms.lower[i] * terms.factor[i];
    }
    if (waiting)
        kSumRow[waiting->kind](waiting->terms, t, count, g + waiting->j);
}

}  // namespace kurvo
