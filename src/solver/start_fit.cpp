#include "solver/start_fit.h"

#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/int32.h"
#include "solver/least_squares.h"
#include "solver/minimize.h"

namespace kurvo {

namespace {

// A polynomial of negative degree has no coefficient to fit or to write.
void RequireDegree()
{
    if (Problem.n < 0)
        throw Error(kRangeCheck);
}

}  // namespace

vect FitPolynomial(FitDisplay& display, const IterationObserver& observer, Basis basis)
{
    RequireDegree();
    const int32_t len = Add32(Problem.n, 1);
    vect X, Dir, g, P;
    VectInit(X, len);
    VectInit(Dir, len);
    VectInit(g, len);
    VectInit(P, len);
    Gradient(g, X, basis);
    VectNeg(Dir, g);
    Minimize(P, X, Dir, display, observer, basis);
    return P;
}

std::string PolynomialText(const vect& P)
{
    RequireDegree();
    std::string text = "p(x) = ";
    for (int32_t k = Problem.n; k >= 1; --k)
        text += HundredthsText(P[k]) + "x^" + IntToStr(k) + " + ";
    return text + HundredthsText(P[0]);
}

}  // namespace kurvo
