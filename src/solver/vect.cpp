/*
 * Does the coefficient arithmetic of the fit on zeroed, reference-counted storage. The loops over
 * elements run to the global Problem.n, not to a vect's own count, so operands need at least
 * Problem.n + 1 elements. Sums, differences and norms pass through fault::Checked before they are
 * used.
 */
#include "solver/vect.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "problem/problem_state.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

void VectInit(vect& v, int32_t len)
{
    if (len < 0)
        throw Error(kRangeCheck);
    if (len == 0) {
        v.data.reset();
    } else if (v.data.use_count() == 1 && v.count == len) {
        std::fill_n(v.data.get(), len, 0.0L);  // own storage of the right size: reused
    } else {
        try {
            v.data = std::shared_ptr<long double[]>(new long double[len]());
        } catch (const std::bad_alloc&) {
            throw Error(kOutOfMemory);
        }
    }
    v.count = len;
}

long double PolyValue(const vect& c, long double x)
{
    long double s = 0;
    for (int32_t k = Problem.n; k >= 1; --k)
        s = (s + c[k]) * x;
    return s + c[0];
}

namespace {

// out gets storage of its own before any element is written, so out may be a or b.
template <class Op>
void Elementwise(vect& out, const vect& a, const vect& b, Op op)
{
    VectInit(out, Problem.n + 1);
    for (int32_t k = 0; k <= Problem.n; ++k)
        out[k] = fault::Checked(op(a[k], b[k]));
}

}  // namespace

// a and b come by value: if out is also an operand, the copy keeps the old block shared, so
// VectInit allocates a new one instead of zeroing it.
void VectSum(vect& out, vect a, vect b)
{
    Elementwise(out, a, b, [](long double x, long double y) { return x + y; });
}

void VectDiff(vect& out, vect a, vect b)
{
    Elementwise(out, a, b, [](long double x, long double y) { return x - y; });
}

void VectNeg(const vect& out, const vect& a)
{
    for (int32_t k = 0; k <= Problem.n; ++k)
        out[k] = -a[k];
}

long double VectNorm(const vect& v)
{
    long double s = 0;
    for (int32_t k = 0; k <= Problem.n; ++k)
        s = v[k] * v[k] + s;
    s = fault::Checked(s);
    return s == 0 ? 1.0L : std::sqrt(s);
}

long double MaxChange(const vect& a, const vect& b)
{
    long double m = std::fabs(b[0] - a[0]);
    for (int32_t k = 1; k <= Problem.n; ++k) {
        long double t = std::fabs(b[k] - a[k]);
        if (t > m)
            m = t;
    }
    m = fault::Checked(m);
    long double r = VectNorm(a);
    // Relative to a unless its norm is below eps: with eps 1e-6 and m = 0.5, norm 2 gives 0.25 and
    // norm 1e-9 gives 0.5.
    return Problem.eps > r ? m : fault::Checked(m / r);
}

}  // namespace kurvo
