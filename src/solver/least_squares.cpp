#include "solver/least_squares.h"

#include <algorithm>
#include <new>

#include "problem/func_y.h"
#include "problem/problem_state.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "solver/grid.h"
#include "solver/poly_kernels.h"

namespace kurvo {

namespace {

// Points handled together: their abscissae, f values, residuals and powers stay in the cache.
constexpr int kBlock = 256;
constexpr int32_t kPowerElements = 1 << 14;  // the powers of a block, at most (unless n is larger)

// The fault flags raised since the last test, cleared so that the next part is tested alone.
int TakeFaults()
{
    int raised = std::fetestexcept(fault::kFaultFlags);
    if (raised)
        std::feclearexcept(fault::kFaultFlags);
    return raised;
}

// d_i = f_i − p(x_i) for the points of a block, two at a time.
void Residuals(const long double* c, int32_t n, const long double* x, const long double* f,
               int count, long double* d)
{
    int i = 0;
    for (; i + 1 < count; i += 2) {
        long double p0, p1;
        HornerPair(c, n, x[i], x[i + 1], p0, p1);
        d[i] = f[i] - p0;
        d[i + 1] = f[i + 1] - p1;
    }
    if (i < count)
        d[i] = f[i] - Horner(c, n, x[i]);
}

}  // namespace

long double Evaluation::SquaredError() const
{
    if (errorFault_)
        fault::Raise(errorFault_);
    return error_;
}

const vect& Evaluation::Gradient() const
{
    if (gradientFault_)
        fault::Raise(gradientFault_);
    return gradient_;
}

LeastSquares::LeastSquares(int64_t keptPoints)
    : points_(GridPointCount()),
      block_(Problem.n < 0 ? kBlock : std::clamp(kPowerElements / Add32(Problem.n, 1), 1, kBlock))
{
    if (Problem.n >= 0)
        VectInit(powers_, Mul32(Add32(Problem.n, 1), block_));
    if (points_ > keptPoints)
        return;
    try {
        f_.resize(points_);
    } catch (const std::bad_alloc&) {
        return;  // not kept: evaluated in every pass instead
    }
    for (int64_t k = 0; k < points_; ++k)
        f_[k] = func_y(GridPoint(k));
}

LeastSquares::Faults LeastSquares::Pass(const vect& c, long double& error, long double* g)
{
    const int32_t n = Problem.n;
    const long double* coef = c.data.get();
    long double* w = powers_.data.get();
    long double x[kBlock], fx[kBlock], d[kBlock], t[kBlock], factor[kBlock];
    long double s = 0;
    Faults faults;
    for (int64_t k0 = 0; k0 < points_; k0 += block_) {
        const int count = static_cast<int>(std::min<int64_t>(block_, points_ - k0));
        for (int i = 0; i < count; ++i)
            x[i] = GridPoint(k0 + i);
        const long double* f = fx;
        if (f_.empty()) {
            for (int i = 0; i < count; ++i)
                fx[i] = func_y(x[i]);
        } else {
            f = &f_[k0];
        }

        // d = f − p; a fault here is a fault of E and of ∇E alike.
        Residuals(coef, n, x, f, count, d);
        int residual = TakeFaults();
        faults.error |= residual;
        faults.gradient |= residual;

        // E: s = d·d + s.
        for (int i = 0; i < count; ++i)
            s = d[i] * d[i] + s;
        faults.error |= TakeFaults();

        // ∂E/∂c_j: g[j] = g[j] − x^j·(d·2), term by term in increasing k.
        if (g) {
            for (int i = 0; i < count; ++i)
                t[i] = d[i] * 2;
            AddGradientTerms(x, t, count, n, w, block_, factor, g);
            faults.gradient |= TakeFaults();
        }
    }
    error = s;
    return faults;
}

long double LeastSquares::SquaredError(const vect& c)
{
    long double error;
    if (int fault = Pass(c, error, nullptr).error)
        fault::Raise(fault);
    return error;
}

void LeastSquares::Gradient(const vect& g, const vect& c)
{
    long double error;
    if (int fault = Pass(c, error, g.data.get()).gradient)
        fault::Raise(fault);
}

void LeastSquares::Evaluate(const vect& c, Evaluation& at)
{
    VectInit(at.gradient_, Add32(Problem.n, 1));
    Faults faults = Pass(c, at.error_, at.gradient_.data.get());
    at.errorFault_ = faults.error;
    at.gradientFault_ = faults.gradient;
}

long double SquaredError(const vect& c)
{
    return LeastSquares().SquaredError(c);
}

void Gradient(const vect& g, const vect& c)
{
    if (Problem.n < 0)
        return;  // no coefficient: nothing to add, and f is not evaluated
    LeastSquares().Gradient(g, c);
}

}  // namespace kurvo
