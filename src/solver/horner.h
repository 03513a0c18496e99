// The two polynomial kernels of the solver, shared by PolyValue and the grid passes so that every
// evaluation of p and of x^j performs the same operations in the same order.
#pragma once

#include <cstdint>

namespace kurvo {

// Horner's rule over c[0..n], highest coefficient first: s = (s + c[k])·x for k = n..1, then + c[0].
inline long double Horner(const long double* c, int32_t n, long double x)
{
    long double s = 0;
    for (int32_t k = n; k >= 1; --k)
        s = (s + c[k]) * x;
    return s + c[0];
}

// Row j of w holds x_i^j for the count points x_0..x_count−1: w[j·stride + i], j = 0..n. Each
// power follows exponentiation by squaring (the lowest set bit of j first, the factor squared
// while higher bits remain); the partial result for j is the finished power of j without its top
// bit, so x^j = x^(j − top)·x^top repeats exactly the products the rule forms for j alone.
// x^0 is 1 and 0^j is 0 for every j ≥ 1. factor: scratch for count values.
inline void PowerRows(const long double* x, int count, int32_t n, long double* w, int stride,
                      long double* factor)
{
    if (n < 0)
        return;
    for (int i = 0; i < count; ++i) {
        w[i] = 1;
        factor[i] = x[i] == 0 ? 0.0L : x[i];  // a zero base gives zeros of positive sign
    }
    int32_t top = 1;  // the highest power of two not above j; factor = x^top
    for (int32_t j = 1; j <= n; ++j) {
        if (j - top == top) {
            for (int i = 0; i < count; ++i)
                factor[i] = factor[i] * factor[i];
            top = j;
        }
        const long double* lower = w + static_cast<int64_t>(j - top) * stride;
        long double* row = w + static_cast<int64_t>(j) * stride;
        for (int i = 0; i < count; ++i)
            row[i] = lower[i] * factor[i];
    }
}

}  // namespace kurvo
