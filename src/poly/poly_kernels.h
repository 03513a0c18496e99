// The polynomial kernels: Horner's rule, shared by PolyValue, the curves and the fit's passes so
// that every evaluation of p performs the same operations in the same order; the residuals of p
// and the terms of the gradient over a block of points. The fit reaches the basis of its
// coefficients (the powers x^k) only through PolynomialResiduals and AddGradientTerms.
#pragma once

#include <cstdint>
#include <vector>

namespace kurvo {

// Horner's rule over c[0..n], highest coefficient first: s = (s + c[k])·x for k = n..1, then + c[0].
inline long double Horner(const long double* c, int32_t n, long double x)
{
    long double s = 0;
    for (int32_t k = n; k >= 1; --k)
        s = (s + c[k]) * x;
    return s + c[0];
}

// Horner's rule at three points at once, each exactly as Horner: the three chains of dependent
// operations interleave, which keeps the floating-point unit busy. Three chains, their abscissae,
// a coefficient and a product fill the eight x87 registers; a fourth chain would spill.
inline void HornerTriple(const long double* c, int32_t n, const long double* x, long double* p)
{
    const long double x0 = x[0], x1 = x[1], x2 = x[2];
    long double s0 = 0, s1 = 0, s2 = 0;
    for (int32_t k = n; k >= 1; --k) {
        const long double ck = c[k];
        s0 = (s0 + ck) * x0;
        s1 = (s1 + ck) * x1;
        s2 = (s2 + ck) * x2;
    }
    p[0] = s0 + c[0];
    p[1] = s1 + c[0];
    p[2] = s2 + c[0];
}

// d_i = f_i − p(x_i) for the points of a block: three at a time by triple(c, n, x, p), the rest one
// by one by single(c, n, x), which evaluate p alike.
template <auto Triple, auto Single>
void ResidualsByThree(const long double* c, int32_t n, const long double* x, const long double* f, int count,
                      long double* d)
{
    int i = 0;
    for (; i + 2 < count; i += 3) {
        long double p[3];
        Triple(c, n, x + i, p);
        d[i] = f[i] - p[0];
        d[i + 1] = f[i + 1] - p[1];
        d[i + 2] = f[i + 2] - p[2];
    }
    for (; i < count; ++i)
        d[i] = f[i] - Single(c, n, x[i]);
}

// d_i = f_i − p(x_i) for the points of a block, three at a time by Horner's rule.
void PolynomialResiduals(const long double* c, int32_t n, const long double* x, const long double* f, int count,
                         long double* d);

// One sweep over the residuals of a block, the sum in a register: *squares = d_i·d_i + *squares in
// increasing i when squares is given, and doubles[i] = d_i·2 when doubles is (one at least is).
void SquaresAndDoubles(const long double* d, int count, long double* squares, long double* doubles);

// x^j follows exponentiation by squaring: start from 1 and the factor x, multiply the result by
// the factor at each set bit of j from the lowest, square the factor while higher bits remain.
// The partial result for j is then the finished power of j without its top bit, so
// x^j = x^(j − top)·x^top repeats exactly the products the rule forms for j alone, and the powers
// are built row by row from lower rows: row j holds x^j at the points of a block.
//
// The rows a range of coefficients first..last needs: its own, and the lower rows they are built
// from; of those, the ones that must be kept in memory because a later row is built from them.
class PowerRows {
public:
    PowerRows(int32_t first, int32_t last);

    int32_t First() const { return first_; }
    int32_t Last() const { return last_; }
    bool Formed(int32_t j) const { return formed_[j]; }
    bool Kept(int32_t j) const { return kept_[j]; }

    static int32_t Lower(int32_t j);  // j without its top bit

private:
    int32_t first_, last_;
    std::vector<char> formed_, kept_;
};

// Ranges of the coefficients 0..n, parts of them, whose rows cost about the same to form and sum.
std::vector<PowerRows> SplitPowerRows(int32_t n, int parts);

// g[j] = g[j] − x_i^j·t_i for j = rows.First()..rows.Last(), each sum term by term in increasing
// i. x^0 is 1 and 0^j is 0 for j ≥ 1. w: (Last + 1)·stride values; factor: count values; both
// scratch.
void AddGradientTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                      long double* w, int stride, long double* factor, long double* g);

}  // namespace kurvo
