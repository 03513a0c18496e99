#include "poly/poly_kernels.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

namespace kurvo {

void PolynomialResiduals(const long double* c, int32_t n, const long double* x, const long double* f, int count,
                         long double* d)
{
    ResidualsByThree<HornerTriple, Horner>(c, n, x, f, count, d);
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

// How the term x^j of a row sharing the factor x^top is had: 1 (j = 0), the factor itself
// (j = top = 1), or formed as x^(j − top)·x^top, and then stored when later rows are built from it.
enum RowKind { kOne, kFactor, kFormed, kFormedKept, kRowKinds };

struct Member {
    int32_t j;
    const long double* lower;  // x^(j − top)
    long double* store;        // row j
};

template <int Kind>
inline long double Power(const Member& m, long double factor, int i)
{
    if constexpr (Kind == kOne) {
        return 1.0L;
    } else if constexpr (Kind == kFactor) {
        return factor;
    } else {
        const long double p = m.lower[i] * factor;
        if constexpr (Kind == kFormedKept)
            m.store[i] = p;
        return p;
    }
}

// Rows that share the factor x^top side by side, each summed exactly as on its own:
// g[j] = g[j] − x_i^j·t_i term by term in increasing i, the sums in registers. The factor and t_i
// are loaded once for all rows, and the chains of subtractions overlap.
template <int... Kinds>
void SumRowsSharingFactor(const Member* m, const long double* factor, const long double* t, int count,
                          long double* g)
{
    constexpr int kinds[] = {Kinds...};
    constexpr int rows = sizeof...(Kinds);
    long double s[rows];
    for (int r = 0; r < rows; ++r)
        s[r] = g[m[r].j];
    for (int i = 0; i < count; ++i) {
        const long double f = factor[i], ti = t[i];
        [&]<size_t... R>(std::index_sequence<R...>) {
            ((s[R] = s[R] - Power<kinds[R]>(m[R], f, i) * ti), ...);
        }(std::make_index_sequence<rows>{});
    }
    for (int r = 0; r < rows; ++r)
        g[m[r].j] = s[r];
}

using SumSharing = void (*)(const Member*, const long double*, const long double*, int, long double*);
template <int... Kinds>
constexpr SumSharing kSumOneMore[kRowKinds] = {
    SumRowsSharingFactor<Kinds..., kOne>, SumRowsSharingFactor<Kinds..., kFactor>,
    SumRowsSharingFactor<Kinds..., kFormed>, SumRowsSharingFactor<Kinds..., kFormedKept>};
template <int K0>
constexpr const SumSharing* kSumTwoMore[kRowKinds] = {kSumOneMore<K0, kOne>, kSumOneMore<K0, kFactor>,
                                                      kSumOneMore<K0, kFormed>, kSumOneMore<K0, kFormedKept>};
// By the kinds of one, two or three rows.
constexpr const SumSharing* kSumOne = kSumOneMore<>;
constexpr const SumSharing* kSumTwo[kRowKinds] = {kSumOneMore<kOne>, kSumOneMore<kFactor>, kSumOneMore<kFormed>,
                                                  kSumOneMore<kFormedKept>};
constexpr const SumSharing* const* kSumThree[kRowKinds] = {kSumTwoMore<kOne>, kSumTwoMore<kFactor>,
                                                           kSumTwoMore<kFormed>, kSumTwoMore<kFormedKept>};

// The summed rows of one factor, gathered as they come and summed a sweep at a time: three rows,
// or two and two for four.
class SharingRows {
public:
    SharingRows(const long double* factor, const long double* t, int count, long double* g)
        : factor_(factor), t_(t), count_(count), g_(g)
    {
    }
    void Add(const Member& m, int kind)
    {
        if (pending_ == 4)
            Sum(3);
        members_[pending_] = m;
        kinds_[pending_++] = kind;
    }
    void Finish()
    {
        if (pending_ == 4)
            Sum(2);
        if (pending_ > 0)
            Sum(pending_);
    }

private:
    void Sum(int take)
    {
        if (take == 3)
            kSumThree[kinds_[0]][kinds_[1]][kinds_[2]](members_, factor_, t_, count_, g_);
        else if (take == 2)
            kSumTwo[kinds_[0]][kinds_[1]](members_, factor_, t_, count_, g_);
        else
            kSumOne[kinds_[0]](members_, factor_, t_, count_, g_);
        std::copy(members_ + take, members_ + pending_, members_);
        std::copy(kinds_ + take, kinds_ + pending_, kinds_);
        pending_ -= take;
    }

    const long double* factor_;
    const long double* t_;
    int count_;
    long double* g_;
    Member members_[4];
    int kinds_[4];
    int pending_ = 0;
};

}  // namespace

// The rows top + 1..2·top are x^(j − top)·x^top: they are formed and summed together, a sweep
// for up to three of them, so the factor x^top is loaded once for three rows and the chains of
// subtractions overlap. Rows 0 and 1, the terms 1 and x itself, are summed with row 2 = x·x. The
// square x^(2·top) is the next group's factor, and of the other rows only those that later rows
// are built from are stored. Rows below First() that summed rows are built from are formed and
// stored alone.
void AddGradientTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                      long double* w, int stride, long double* factor, long double* g)
{
    const int32_t first = rows.First(), last = rows.Last();
    if (last < 0)
        return;
    for (int i = 0; i < count; ++i)
        factor[i] = x[i] == 0 ? 0.0L : x[i];  // a zero base gives zeros of positive sign
    // Row j: the factor x^1 for j = 1, its row of w for every other j.
    const auto row = [&](int32_t j) { return j == 1 ? factor : w + static_cast<int64_t>(j) * stride; };
    for (int64_t power = 1; power == 1 || power <= last; power *= 2) {
        const auto top = static_cast<int32_t>(power);
        const long double* f = row(top);
        SharingRows summed(f, t, count, g);
        for (int32_t j = first; top == 1 && j <= std::min(last, 1); ++j)
            summed.Add({j, nullptr, nullptr}, j == 0 ? kOne : kFactor);
        const auto end = static_cast<int32_t>(std::min<int64_t>(2 * power, last));
        for (int32_t j = top + 1; j <= end; ++j) {
            const bool square = j - top == top && j < last;  // the next group's factor
            if (!rows.Formed(j) && !square)
                continue;
            const Member m{j, row(j - top), row(j)};
            const bool stored = rows.Kept(j) || square;
            if (j >= first) {
                summed.Add(m, stored ? kFormedKept : kFormed);
                continue;
            }
            for (int i = 0; i < count; ++i)  // a lower row that summed rows are built from
                m.store[i] = m.lower[i] * f[i];
        }
        summed.Finish();
    }
}

}  // namespace kurvo
