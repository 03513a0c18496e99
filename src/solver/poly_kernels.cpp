#include "solver/poly_kernels.h"

namespace kurvo {

// Each row of powers is summed as it is formed, the sum kept in a register: the chain of
// subtractions overlaps with forming the next powers.
void AddGradientTerms(const long double* x, const long double* t, int count, int32_t n,
                      long double* w, int stride, long double* factor, long double* g)
{
    if (n < 0)
        return;
    long double sum = g[0];
    for (int i = 0; i < count; ++i) {
        w[i] = 1;
        factor[i] = x[i] == 0 ? 0.0L : x[i];  // a zero base gives zeros of positive sign
        sum = sum - 1.0L * t[i];
    }
    g[0] = sum;
    int32_t top = 1;  // the highest power of two not above j; factor = x^top
    for (int32_t j = 1; j <= n; ++j) {
        if (j - top == top) {
            for (int i = 0; i < count; ++i)
                factor[i] = factor[i] * factor[i];
            top = j;
        }
        const long double* lower = w + static_cast<int64_t>(j - top) * stride;
        long double* row = w + static_cast<int64_t>(j) * stride;
        sum = g[j];
        for (int i = 0; i < count; ++i) {
            long double power = lower[i] * factor[i];
            row[i] = power;
            sum = sum - power * t[i];
        }
        g[j] = sum;
    }
}

}  // namespace kurvo
