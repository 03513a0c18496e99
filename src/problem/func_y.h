// The target function f(x) = A1·sin(A2·x) + A3·cos(A4·x) + A5·exp(A6·x) + A7·x² + A8·x + A9.
#pragma once

namespace kurvo {

// f at x for the current A1..A9, in 80-bit arithmetic. An exponential beyond the extended range
// is the error "Floating point overflow", whatever A5 is.
long double func_y(long double x);

// The terms of func_y, exposed for tests of their own rules.
long double SinExtended(long double x);  // 0 for |x| >= 2^63
long double CosExtended(long double x);  // 0 for |x| >= 2^63
long double ExpAsPowerOfTwo(long double u);

}  // namespace kurvo
