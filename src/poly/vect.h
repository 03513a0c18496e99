// vect: a vector of polynomial coefficients (element k multiplies x^k) with shared element
// storage. Copies share elements; only VectInit gives a vect storage of its own; element writes
// never detach. A vect of n + 1 elements holds a polynomial of degree n: every operation works on
// the indices 0..n of its first operand, so no operation reads past a vector of its own degree.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kurvo {

struct vect {
    std::shared_ptr<long double[]> data;  // empty: no elements
    int32_t count = 0;                    // the length VectInit last gave data

    long double& operator[](int32_t k) const { return data[k]; }
};

// n for a vect of n + 1 elements; −1 for none.
inline int32_t Degree(const vect& v)
{
    return v.count - 1;
}

// The elements as values of their own, and a vect holding them.
std::vector<long double> Coefficients(const vect& v);
vect MakeVect(const std::vector<long double>& c);

// v gets len zero elements that no other vect shares. A negative len is "Range check error";
// storage that cannot be allocated is "Out of memory". Either way v is left as it was.
void VectInit(vect& v, int32_t len);

// Horner's rule, highest coefficient first.
long double PolyValue(const vect& c, long double x);

void VectSum(vect& out, vect a, vect b);
void VectDiff(vect& out, vect a, vect b);
void VectNeg(const vect& out, const vect& a);  // writes through out's storage, in place if out is a

// Euclidean norm of v[0..n]; exactly 1 when it is zero, so it can always divide.
long double VectNorm(const vect& v);

// The largest element-wise change from a to b, relative to the norm of a unless that is below eps.
long double MaxChange(const vect& a, const vect& b, long double eps);

}  // namespace kurvo
