// The target function f(x) = A1·sin(A2·x) + A3·cos(A4·x) + A5·exp(A6·x) + A7·x² + A8·x + A9.
#pragma once

#include <cstdint>

namespace kurvo {

// The nine integer coefficients of f.
struct TargetFunction {
    int32_t A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0, A8 = 0, A9 = 0;
    bool operator==(const TargetFunction&) const = default;
};

// f at x, in 80-bit arithmetic. An exponential beyond the extended range is the error
// "Floating point overflow", whatever A5 is.
long double func_y(const TargetFunction& p, long double x);

// The terms of func_y, exposed for tests of their own rules.
long double SinExtended(long double x);  // 0 for |x| >= 2^63
long double CosExtended(long double x);  // 0 for |x| >= 2^63
long double ExpAsPowerOfTwo(long double u);

}  // namespace kurvo
