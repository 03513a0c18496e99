/*
 * Fits a polynomial to the points by conjugate gradients on the sum of squared differences.
 * FitPolynomial starts from zero coefficients along the negative gradient, and Minimize repeats a
 * parabolic step from StepLength followed by a new direction weighted by Beta. Both rest on
 * SquaredError and Gradient, which read points through PointX and PointF and the polynomial
 * through FitValue and FitTerm. Problem, Points, FitBasis and Beta are namespace-level state, so
 * they must stay unchanged while a fit runs.
 */
#include "solver/reference_fit.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "problem/func_y.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo::reference {

long double Power(long double x, int32_t j)
{
    // Tested before x, so that 0^0 is 1 and the constant term counts at x = 0 too.
    if (j == 0)
        return 1;
    if (x == 0)
        return 0;
    long double result = 1;
    long double factor = x;
    for (uint32_t bits = static_cast<uint32_t>(j);;) {
        if (bits & 1)
            result = result * factor;
        bits >>= 1;
        // Leaving before the squaring keeps an unneeded factor from overflowing. For j = 5 (binary
        // 101) the result takes x, then x^4, and x^8 is never formed.
        if (bits == 0)
            return result;
        factor = factor * factor;
    }
}

// Replaces only the abscissas and values: n and eps still come from Problem, which must be set in
// either case.
const PointsData* Points = nullptr;
const ProblemState* Problem = nullptr;

static long double GridX(int64_t k)
{
    return static_cast<long double>(k) * Problem->GridStep + static_cast<long double>(Problem->C);
}

// The points of the sums: k = 0..N on the grid with f there, or the user's x_k with y_k.
static int64_t LastPoint()
{
    return Points ? Points->Count() - 1 : Problem->N;
}

static long double PointX(int64_t k)
{
    return Points ? Points->x[k] : GridX(k);
}

static long double PointF(int64_t k, long double x)
{
    return Points ? Points->y[k] : func_y(TargetOf(*Problem), x);
}

Basis FitBasis = Basis::Monomial;

// t = (2x − C − D)/(D − C), 0 when C = D.
static long double ScaledX(long double x)
{
    // Taken as long double before the sum and difference below, so neither is formed in integers.
    // With C = 0, D = 2 and x = 0.5, t is (1 − 2)/2 = −0.5.
    long double C = Problem->C, D = Problem->D;
    if (Points) {  // the data's range
        C = *std::min_element(Points->x.begin(), Points->x.end());
        D = *std::max_element(Points->x.begin(), Points->x.end());
    }
    if (D - C == 0)
        return 0;
    return (2 * x - (C + D)) / (D - C);
}

// Clenshaw's recurrence: b_k = (2t·b_{k+1} − b_{k+2}) + a_k from b_{n+1} = b_{n+2} = 0, then
// p = (t·b_1 − b_2) + a_0.
static long double ChebyshevSeries(const vect& a, long double t)
{
    // The first step, k = n, reads b[n + 2], hence n + 3 elements. For n = 0 the loop is skipped
    // and the zeros leave a[0].
    std::vector<long double> b(Problem->n + 3, 0);
    for (int32_t k = Problem->n; k >= 1; --k)
        b[k] = (2 * t * b[k + 1] - b[k + 2]) + a[k];
    return (t * b[1] - b[2]) + a[0];
}

// The factors of the Legendre polynomials' recurrence (k + 1)·P_{k+1} = (2k + 1)·t·P_k − k·P_{k−1},
// each rounded once: P_{k+1} = A_k·t·P_k − C_k·P_{k−1}.
static long double LegendreA(int32_t k)
{
    return static_cast<long double>(2 * int64_t{k} + 1) / static_cast<long double>(int64_t{k} + 1);
}

static long double LegendreC(int32_t k)
{
    return static_cast<long double>(k) / static_cast<long double>(int64_t{k} + 1);
}

// Clenshaw's recurrence for the Legendre series: b_k = (A_k·t·b_{k+1} − C_{k+1}·b_{k+2}) + a_k
// for k = n..0 from b_{n+1} = b_{n+2} = 0, then p = b_0.
static long double LegendreSeries(const vect& a, long double t)
{
    std::vector<long double> b(Problem->n + 3, 0);
    for (int32_t k = Problem->n; k >= 0; --k)
        b[k] = (LegendreA(k) * t * b[k + 1] - LegendreC(k + 1) * b[k + 2]) + a[k];
    return b[0];
}

// p(x): Horner's rule on x or on t(x), or Clenshaw's recurrence at t(x).
static long double FitValue(const vect& c, long double x)
{
    if (FitBasis == Basis::Monomial)
        return PolyValue(c, x);
    if (FitBasis == Basis::Scaled)
        return PolyValue(c, ScaledX(x));
    if (FitBasis == Basis::Legendre)
        return LegendreSeries(c, ScaledX(x));
    return ChebyshevSeries(c, ScaledX(x));
}

// φ_j(x): x^j, t^j, or T_j(t) or P_j(t) by the recurrence from φ_0 = 1 and φ_1 = t.
static long double FitTerm(long double x, int32_t j)
{
    if (FitBasis == Basis::Monomial)
        return Power(x, j);
    const long double t = ScaledX(x);
    if (FitBasis == Basis::Scaled)
        return Power(t, j);
    long double lower = 1, last = t;
    if (j == 0)
        return lower;
    // Each pass turns φ_{i−1} and φ_i into φ_{i+1}, so j = 1 needs none. For j = 2 the Legendre
    // pass gives 1.5·t·t − 0.5, the Chebyshev one 2·t·t − 1.
    for (int32_t i = 1; i < j; ++i) {
        const long double next = FitBasis == Basis::Legendre ? LegendreA(i) * t * last - LegendreC(i) * lower
                                                             : 2 * t * last - lower;
        lower = last;
        last = next;
    }
    return last;
}

long double SquaredError(const vect& c)
{
    long double s = 0;
    for (int64_t k = 0; k <= LastPoint(); ++k) {
        long double x = PointX(k);
        long double fx = PointF(k, x);
        long double px = FitValue(c, x);
        long double d = fx - px;
        s = fault::Checked(d * d + s);
    }
    return s;
}

// Subtracts 2·(f − p)·φ_j from what g already holds, so the caller must pass n + 1 zeroed
// elements. For f = x on 0, 0.5, 1 and c = 0 in the monomial basis, g becomes (−3, −2.5).
void Gradient(const vect& g, const vect& c)
{
    for (int32_t j = 0; j <= Problem->n; ++j) {
        for (int64_t k = 0; k <= LastPoint(); ++k) {
            long double x = PointX(k);
            long double fx = PointF(k, x);
            long double px = FitValue(c, x);
            long double t = (fx - px) * 2;
            long double w = FitTerm(x, j);
            g[j] = fault::Checked(g[j] - w * t);
        }
    }
}

int32_t DegenerateSteps = 0;

LineSearch StepLength(const vect& X, const vect& Dir)
{
    vect S, M;
    VectSum(S, X, Dir);
    VectDiff(M, X, Dir);
    long double Eminus = SquaredError(M);
    long double E0 = SquaredError(X);
    long double Eplus = SquaredError(S);
    // The vertex of the parabola through the errors at −1, 0 and 1 along Dir. Errors 73.8125, 1.25
    // and 43.3125 give den = 229.25 and the step 30.5/229.25, about 0.133.
    long double den = fault::Checked(2 * ((Eminus - 2 * E0) + Eplus));
    if (den == 0) {
        DegenerateSteps = DegenerateSteps + 1;
        return {Eminus, E0, Eplus, 0};
    }
    return {Eminus, E0, Eplus, fault::Checked((Eminus - Eplus) / den)};
}

long double ConjCoef(const vect& a, const vect& b)
{
    vect Ga, Gb;
    VectInit(Ga, Problem->n + 1);
    VectInit(Gb, Problem->n + 1);
    Gradient(Ga, a);
    Gradient(Gb, b);
    // VectNorm gives 1 for a zero vector, so a zero gradient at b does not divide by zero.
    return fault::Checked((VectNorm(Ga) * VectNorm(Ga)) / (VectNorm(Gb) * VectNorm(Gb)));
}

long double (*Beta)(const vect& a, const vect& b) = ConjCoef;

// E(P) as the fit reports it: +∞ when the sum overflows.
static long double ReportedError(const vect& P)
{
    // Only the reported value turns an error into infinity; the same error inside StepLength ends
    // the fit.
    try {
        return SquaredError(P);
    } catch (const Error&) {
        return std::numeric_limits<long double>::infinity();
    }
}

void Minimize(vect& P, vect& X, vect& Dir, FitDisplay& display, const IterationObserver& observer)
{
    const int32_t n = Problem->n;
    DegenerateSteps = 0;
    vect g, gradientAtP;
    VectInit(g, n + 1);
    VectInit(gradientAtP, n + 1);
    int32_t Iter = 0;
    long double m;
    do {
        LineSearch search = StepLength(X, Dir);
        long double alpha = search.alpha;
        // Copied now because the loop below overwrites X and Dir before the observer is called.
        std::vector<long double> from = Coefficients(X), along = Coefficients(Dir);
        for (int32_t k = 0; k <= n; ++k)
            P[k] = fault::Checked(alpha * Dir[k] + X[k]);
        // Gradient accumulates, and g still holds the previous X from the last iteration.
        VectInit(g, n + 1);
        Gradient(g, P);
        for (int32_t k = 0; k <= n; ++k)
            gradientAtP[k] = g[k];
        VectNeg(g, g);
        // Must precede the loop that moves P into X, since it compares the gradients at the new
        // and old points.
        long double beta = Beta(P, X);
        for (int32_t k = 0; k <= n; ++k) {
            Dir[k] = fault::Checked(beta * Dir[k] + g[k]);
            // With its gradient used, g[k] keeps the old coefficient for MaxChange. X is then
            // filled element by element, because assigning the vect would make X and P share
            // storage.
            g[k] = X[k];
            X[k] = P[k];
        }
        Iter = Iter + 1;
        m = MaxChange(g, P, Problem->eps);
        display.PlotP(P);
        display.Pause();
        display.ErasePlotP(P);
        if (Iter % 4 == 0)
            display.RepairPicture();
        if (observer)
            observer(Iteration{Iter, alpha, beta, m, ReportedError(P), Coefficients(P), Coefficients(gradientAtP),
                               search.Eminus, search.E0, search.Eplus, from, along});
    } while (!(m < Problem->eps || Iter > 100));
}

vect FitPolynomial(FitDisplay& display, const IterationObserver& observer)
{
    if (Problem->n <= -1)
        throw Error(kRangeCheck);
    vect X, Dir, g, P;
    for (vect* v : {&X, &Dir, &g, &P})
        VectInit(*v, Add32(Problem->n, 1));
    // X is still all zeros here, so Dir becomes the steepest descent direction from zero.
    Gradient(g, X);
    VectNeg(Dir, g);
    Minimize(P, X, Dir, display, observer);
    return P;
}

}  // namespace kurvo::reference
