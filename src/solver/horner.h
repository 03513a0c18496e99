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

// w[0..n] = x^0..x^n by exponentiation by squaring: the lowest set bit first, the factor squared
// while higher bits remain. The partial result for j is the finished power of j without its top
// bit, so x^j = x^(j − top) · x^top repeats exactly the products the rule forms for j alone.
// x^0 is 1 and 0^j is 0 for every j ≥ 1.
inline void Powers(long double x, int32_t n, long double* w)
{
    if (n < 0)
        return;
    w[0] = 1;
    if (x == 0) {
        for (int32_t j = 1; j <= n; ++j)
            w[j] = 0;
        return;
    }
    long double factor = x;  // x^top
    int32_t top = 1;         // the highest power of two not above j
    for (int32_t j = 1; j <= n; ++j) {
        if (j - top == top) {
            factor = factor * factor;
            top = j;
        }
        w[j] = w[j - top] * factor;
    }
}

}  // namespace kurvo
