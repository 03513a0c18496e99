#include "solver/poly_kernels.h"

#include <algorithm>
#include <numeric>

namespace kurvo {

int32_t PowerRows::Lower(int32_t j)
{
    return j & ~(int32_t{1} << (31 - __builtin_clz(static_cast<uint32_t>(j))));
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

int32_t PowerRows::FormedCount() const
{
    return static_cast<int32_t>(std::count(formed_.begin(), formed_.end(), true));
}

namespace {

// The work of a range in rows: each row formed, and each row summed, counts one.
int64_t RowCost(int32_t first, int32_t last)
{
    return PowerRows(first, last).FormedCount() + int64_t{last} - first + 1;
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

}  // namespace

std::vector<PowerRows> SplitPowerRows(int32_t n, int parts)
{
    if (n < 1)
        return {PowerRows(0, n)};
    parts = static_cast<int>(std::clamp<int64_t>(parts, 1, int64_t{n} + 1));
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

// Each row is summed as it is formed, the sum kept in a register: the chain of subtractions
// overlaps with forming the next powers. Only rows that later rows are built from are stored.
void AddGradientTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                      long double* w, int stride, long double* factor, long double* g)
{
    const int32_t last = rows.Last();
    if (last < 0)
        return;
    for (int i = 0; i < count; ++i)
        factor[i] = x[i] == 0 ? 0.0L : x[i];  // a zero base gives zeros of positive sign
    if (rows.Kept(0))
        std::fill(w, w + count, 1.0L);
    if (rows.First() == 0) {
        long double sum = g[0];
        for (int i = 0; i < count; ++i)
            sum = sum - 1.0L * t[i];
        g[0] = sum;
    }
    int32_t top = 1;  // the highest power of two not above j; factor = x^top
    for (int32_t j = 1; j <= last; ++j) {
        if (j - top == top) {
            for (int i = 0; i < count; ++i)
                factor[i] = factor[i] * factor[i];
            top = j;
        }
        if (!rows.Formed(j))
            continue;
        const long double* lower = w + static_cast<int64_t>(j - top) * stride;
        long double* row = w + static_cast<int64_t>(j) * stride;
        if (j < rows.First()) {
            for (int i = 0; i < count; ++i)
                row[i] = lower[i] * factor[i];
            continue;
        }
        long double sum = g[j];
        if (rows.Kept(j)) {
            for (int i = 0; i < count; ++i) {
                long double power = lower[i] * factor[i];
                row[i] = power;
                sum = sum - power * t[i];
            }
        } else {
            for (int i = 0; i < count; ++i)
                sum = sum - (lower[i] * factor[i]) * t[i];
        }
        g[j] = sum;
    }
}

}  // namespace kurvo
