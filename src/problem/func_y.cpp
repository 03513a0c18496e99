#include "problem/func_y.h"

#include <cmath>

#include "runtime/fault.h"

namespace kurvo {

namespace {

// Beyond 2^63 the processor does not reduce the argument of sine and cosine; the result is 0.
constexpr long double kTrigLimit = 0x1p63L;

// log2(e) rounded to extended, as the x87 unit holds it (fldl2e).
constexpr long double kLog2E = 1.442695040888963407359924681001892137L;

long double TwoToTheRMinusOne(long double r)  // 2^r - 1 for |r| <= 1
{
    __asm__("f2xm1" : "+t"(r));
    return r;
}

long double Scale(long double v, long double power)  // v·2^power, power integral
{
    __asm__("fscale" : "+t"(v) : "u"(power));
    return v;
}

}  // namespace

// The processor's own sine and cosine: several times faster than the library's for the arguments
// a plot over a long interval reaches, and accurate to a few units in the last place there.
long double SinExtended(long double x)
{
    if (!(std::fabs(x) < kTrigLimit))
        return 0;
    __asm__("fsin" : "+t"(x));
    return x;
}

long double CosExtended(long double x)
{
    if (!(std::fabs(x) < kTrigLimit))
        return 0;
    __asm__("fcos" : "+t"(x));
    return x;
}

long double ExpAsPowerOfTwo(long double u)
{
    long double t = u * kLog2E;
    long double i = std::nearbyint(t);
    long double r = t - i;
    return Scale(TwoToTheRMinusOne(r) + 1, i);
}

long double func_y(const TargetFunction& p, long double x)
{
    long double s = SinExtended(p.A2 * x) * p.A1;
    s = s + CosExtended(p.A4 * x) * p.A3;
    s = s + ExpAsPowerOfTwo(p.A6 * x) * p.A5;
    s = s + (p.A7 * x) * x;
    s = s + p.A8 * x;
    s = s + p.A9;
    return fault::Checked(s);
}

}  // namespace kurvo
