#include "poly/poly_text.h"

#include "runtime/convert.h"
#include "runtime/error.h"

namespace kurvo {

std::string PolynomialText(const vect& P)
{
    if (Degree(P) < 0)
        throw Error(kRangeCheck);
    std::string text = "p(x) = ";
    for (int32_t k = Degree(P); k >= 1; --k)
        text += HundredthsText(P[k]) + "x^" + IntToStr(k) + " + ";
    return text + HundredthsText(P[0]);
}

}  // namespace kurvo
