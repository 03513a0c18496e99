#include "solver/least_squares.h"

#include <algorithm>
#include <new>

#include "problem/func_y.h"
#include "problem/problem_state.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "runtime/workers.h"
#include "solver/grid.h"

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
void HornerResiduals(const long double* c, int32_t n, const long double* x, const long double* f,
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

long double SquaredErrorValue::Value() const
{
    if (fault_)
        fault::Raise(fault_);
    return error_;
}

const vect& Evaluation::Gradient() const
{
    if (gradientFault_)
        fault::Raise(gradientFault_);
    return gradient_;
}

int64_t KeptPoints()
{
    return KeepableItems(sizeof(long double));
}

LeastSquares::LeastSquares(int64_t keptPoints, int64_t chunkPoints, Basis basis)
    : basis_(basis),
      axis_(GridAxis()),
      points_(GridPointCount()),
      chunk_(std::max<int64_t>(chunkPoints, 1)),
      block_(Problem.n < 0 ? kBlock : std::clamp(kPowerElements / Add32(Problem.n, 1), 1, kBlock)),
      parallel_(WorthSharing(points_ * (std::max(Problem.n, 0) + 2))),
      whole_{PowerRows(0, Problem.n)},
      split_(parallel_ ? SplitPowerRows(Problem.n, Workers().Threads()) : whole_),
      powers_(std::max<size_t>(split_.size(), 2))
{
    if (Problem.n >= 0)
        for (vect& w : powers_)
            VectInit(w, Mul32(std::max(Add32(Problem.n, 1), 2), block_));
    kept_ = points_ <= keptPoints;
    try {
        f_.resize(kept_ ? points_ : std::min(points_, chunk_));
    } catch (const std::bad_alloc&) {
        kept_ = false;  // evaluated in every pass instead
        f_.resize(std::min(points_, chunk_));
    }
    if (kept_)
        EvaluateF(0, points_);
}

// f at the points k0 .. k0 + count − 1 into f_ from its start (from k0 when all are kept), the
// points split over the threads. The first fault in the order of the points is raised.
void LeastSquares::EvaluateF(int64_t k0, int64_t count)
{
    long double* f = kept_ ? f_.data() + k0 : f_.data();
    const int parts = parallel_ ? Workers().Threads() : 1;
    RunTasks(parts, [&](int part) {
        const int64_t begin = count * part / parts, end = count * (part + 1) / parts;
        for (int64_t i = begin; i < end; ++i)
            f[i] = func_y(GridPoint(k0 + i));
    });
}

void LeastSquares::RunTasks(int count, const std::function<void(int)>& task)
{
    if (parallel_) {
        Workers().Run(count, task);
        return;
    }
    for (int i = 0; i < count; ++i)
        task(i);
}

void LeastSquares::RunPass(std::vector<Sum>& sums)
{
    const auto accumulate = [&](int64_t k0, int64_t count, const long double* f) {
        RunTasks(static_cast<int>(sums.size()),
                 [&](int i) { Accumulate(sums[i], powers_[i].data.get(), k0, count, f); });
    };
    if (kept_) {
        accumulate(0, points_, f_.data());
        return;
    }
    for (int64_t k0 = 0; k0 < points_; k0 += chunk_) {
        const int64_t count = std::min(chunk_, points_ - k0);
        EvaluateF(k0, count);
        accumulate(k0, count, f_.data());
    }
}

void LeastSquares::Accumulate(Sum& sum, long double* w, int64_t k0, int64_t count,
                              const long double* f)
{
    long double x[kBlock], d[kBlock], t[kBlock], factor[kBlock];
    long double s = sum.s;
    Faults& faults = sum.faults;
    for (int64_t i0 = 0; i0 < count; i0 += block_) {
        const int size = static_cast<int>(std::min<int64_t>(block_, count - i0));
        Abscissae(k0 + i0, size, x);

        // d = f − p; a fault here is a fault of E and of ∇E alike.
        Residuals(sum.c, x, f + i0, size, d);
        const int residual = TakeFaults();
        if (sum.error)
            faults.error |= residual;
        if (sum.rows)
            faults.gradient |= residual;

        // E: s = d·d + s.
        if (sum.error) {
            for (int i = 0; i < size; ++i)
                s = d[i] * d[i] + s;
            faults.error |= TakeFaults();
        }

        // ∂E/∂c_j: g[j] = g[j] − x^j·(d·2), term by term in increasing k.
        if (sum.rows) {
            for (int i = 0; i < size; ++i)
                t[i] = d[i] * 2;
            AddTerms(x, t, size, *sum.rows, w, factor, sum.g);
            faults.gradient |= TakeFaults();
        }
    }
    sum.s = s;
}

void LeastSquares::Abscissae(int64_t k0, int size, long double* x) const
{
    for (int i = 0; i < size; ++i)
        x[i] = GridPoint(k0 + i);
    if (basis_ != Basis::Monomial)
        for (int i = 0; i < size; ++i)
            x[i] = axis_.T(x[i]);
}

void LeastSquares::Residuals(const long double* c, const long double* x, const long double* f, int count,
                             long double* d) const
{
    if (basis_ != Basis::Chebyshev) {
        HornerResiduals(c, Problem.n, x, f, count, d);
        return;
    }
    for (int i = 0; i < count; ++i)
        d[i] = f[i] - Clenshaw(c, Problem.n, x[i]);
}

void LeastSquares::AddTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                            long double* w, long double* factor, long double* g) const
{
    if (basis_ == Basis::Chebyshev)
        AddChebyshevGradientTerms(x, t, count, rows.First(), rows.Last(), w, g);
    else
        AddGradientTerms(x, t, count, rows, w, block_, factor, g);
}

std::vector<LeastSquares::Sum> LeastSquares::GradientSums(const vect& c, long double* g)
{
    std::vector<Sum> sums;
    for (const PowerRows& rows : split_)
        sums.push_back({c.data.get(), sums.empty(), &rows, g, 0, {}});
    return sums;
}

long double LeastSquares::SquaredError(const vect& c)
{
    std::vector<Sum> sums{ErrorSum(c)};
    RunPass(sums);
    if (int fault = sums[0].faults.error)
        fault::Raise(fault);
    return sums[0].s;
}

void LeastSquares::SquaredErrors(const vect& a, const vect& b, SquaredErrorValue& atA,
                                 SquaredErrorValue& atB)
{
    std::vector<Sum> sums{ErrorSum(a), ErrorSum(b)};
    RunPass(sums);
    atA.error_ = sums[0].s;
    atA.fault_ = sums[0].faults.error;
    atB.error_ = sums[1].s;
    atB.fault_ = sums[1].faults.error;
}

void LeastSquares::Gradient(const vect& g, const vect& c)
{
    std::vector<Sum> sums = GradientSums(c, g.data.get());
    RunPass(sums);
    int fault = 0;
    for (const Sum& sum : sums)
        fault |= sum.faults.gradient;
    if (fault)
        fault::Raise(fault);
}

void LeastSquares::Evaluate(const vect& c, Evaluation& at)
{
    VectInit(at.gradient_, Add32(Problem.n, 1));
    std::vector<Sum> sums = GradientSums(c, at.gradient_.data.get());
    RunPass(sums);
    at.error_.error_ = sums[0].s;
    at.error_.fault_ = sums[0].faults.error;
    at.gradientFault_ = 0;
    for (const Sum& sum : sums)
        at.gradientFault_ |= sum.faults.gradient;
}

long double SquaredError(const vect& c)
{
    return LeastSquares().SquaredError(c);
}

void Gradient(const vect& g, const vect& c, Basis basis)
{
    if (Problem.n < 0)
        return;  // no coefficient: nothing to add, and f is not evaluated
    LeastSquares(KeptPoints(), kChunkPoints, basis).Gradient(g, c);
}

}  // namespace kurvo
