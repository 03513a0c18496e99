#include "poly/vect.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <unistd.h>

#include "runtime/error.h"
#include "runtime/fault.h"
#include "poly/poly_kernels.h"

namespace kurvo {

namespace {

// Storage is zeroed, hence touched, as it is allocated. Asking for more than the free physical
// memory would not fail at the allocation (the kernel overcommits) but end the process when the
// pages are touched, so such a request is refused first. Each vect touches its pages at once, so
// the next request sees what the earlier ones left free. Small requests are not worth the look.
constexpr uint64_t kCheckedBytes = uint64_t{1} << 20;

bool FitsInFreeMemory(int32_t len)
{
    uint64_t bytes = static_cast<uint64_t>(len) * sizeof(long double);
    if (bytes < kCheckedBytes)
        return true;
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return true;  // unknown: left to the allocator
    return bytes <= static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

}  // namespace

void VectInit(vect& v, int32_t len)
{
    if (len < 0)
        throw Error(kRangeCheck);
    if (len == 0) {
        v.data.reset();
    } else if (v.data.use_count() == 1 && v.count == len) {
        std::fill_n(v.data.get(), len, 0.0L);  // own storage of the right size: reused
    } else {
        if (!FitsInFreeMemory(len))
            throw Error(kOutOfMemory);
        try {
            v.data = std::shared_ptr<long double[]>(new long double[len]());
        } catch (const std::bad_alloc&) {
            throw Error(kOutOfMemory);
        }
    }
    v.count = len;
}

std::vector<long double> Coefficients(const vect& v)
{
    return std::vector<long double>(v.data.get(), v.data.get() + v.count);
}

vect MakeVect(const std::vector<long double>& c)
{
    vect v;
    VectInit(v, static_cast<int32_t>(c.size()));
    std::copy(c.begin(), c.end(), v.data.get());
    return v;
}

long double PolyValue(const vect& c, long double x)
{
    return Horner(c.data.get(), Degree(c), x);
}

namespace {

// out gets storage of its own before any element is written, so out may be a or b.
template <class Op>
void Elementwise(vect& out, const vect& a, const vect& b, Op op)
{
    const int32_t n = Degree(a);
    VectInit(out, a.count);
    for (int32_t k = 0; k <= n; ++k)
        out[k] = fault::Checked(op(a[k], b[k]));
}

}  // namespace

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
    for (int32_t k = 0, n = Degree(a); k <= n; ++k)
        out[k] = -a[k];
}

long double VectNorm(const vect& v)
{
    long double s = 0;
    for (int32_t k = 0, n = Degree(v); k <= n; ++k)
        s = v[k] * v[k] + s;
    s = fault::Checked(s);
    return s == 0 ? 1.0L : std::sqrt(s);
}

long double MaxChange(const vect& a, const vect& b, long double eps)
{
    long double m = std::fabs(b[0] - a[0]);
    for (int32_t k = 1, n = Degree(a); k <= n; ++k) {
        long double t = std::fabs(b[k] - a[k]);
        if (t > m)
            m = t;
    }
    m = fault::Checked(m);
    long double r = VectNorm(a);
    return eps > r ? m : fault::Checked(m / r);
}

}  // namespace kurvo
