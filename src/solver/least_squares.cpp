#include "solver/least_squares.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "runtime/command_control.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "runtime/workers.h"

namespace kurvo {

namespace {

// Points handled together: their abscissae, f values, residuals and powers stay in the cache.
constexpr int kBlock = 256;
// The powers of a block, at most (unless n is larger): 16 MB, which still holds a few dozen points
// of a degree of 10^4; for low degrees kBlock is the limit.
constexpr int32_t kPowerElements = 1 << 20;

// The fault flags raised since the last test, cleared so that the next part is tested alone.
int TakeFaults()
{
    int raised = fault::Raised();
    if (raised)
        std::feclearexcept(fault::kFaultFlags);
    return raised;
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

int PowerBlockPoints(int32_t n, int64_t points)
{
    const int64_t most = n < 0 ? kBlock : kPowerElements / (int64_t{n} + 1);
    return static_cast<int>(std::clamp<int64_t>(most, 1, std::clamp<int64_t>(points, 1, kBlock)));
}

LeastSquares::LeastSquares(const FitPoints& points, int32_t n, int64_t chunkPoints, const FitBasis& basis,
                           const StopToken& stop)
    : points_(points),
      n_(n),
      basis_(basis),
      stop_(stop),
      kernels_(&BasisOf(basis.basis)),
      count_(points.Count()),
      chunk_(std::max<int64_t>(chunkPoints, 1)),
      block_(PowerBlockPoints(n, count_)),
      parallel_(WorthSharing(count_ * (std::max(n, 0) + 2))),
      sharingErrors_(parallel_),
      sharingGradient_(parallel_),
      whole_{PowerRows(0, n)},
      split_(parallel_ ? SplitPowerRows(n, Workers().Threads()) : whole_),
      powers_(std::max<size_t>(split_.size(), 2))
{
    if (n >= 0)
        for (vect& w : powers_)
            VectInit(w, Mul32(std::max(Add32(n, 1), 2), block_));
    points_.RaiseFault();
    if (points_.KeptValues()) {
        abscissae_.resize(count_);
        keptAbscissaFaults_ = FormAbscissae(0, count_, abscissae_.data(), parallel_);
    } else {
        f_.resize(std::min(count_, chunk_));
        abscissae_.resize(f_.size());
    }
    if (parallel_ && n >= 0)
        residuals_.resize(std::min(count_, chunk_));
}

void LeastSquares::RunTasks(bool shared, int count, const std::function<void(int)>& task)
{
    if (shared) {
        Workers().Run(count, task);
        return;
    }
    for (int i = 0; i < count; ++i)
        task(i);
}

void LeastSquares::RunPass(std::vector<Sum>& sums, bool shared)
{
    // A shared gradient pass forms each residual once, its points split over the threads, and then
    // sums by coefficient; alone, or for the squared errors alone, a task forms its own.
    const bool twoPhases = shared && sums[0].rows && sums.size() > 1;
    const auto accumulate = [&](const long double* x, int64_t count, const long double* f) {
        const long double* residuals = twoPhases ? SharedResiduals(sums, x, count, f) : nullptr;
        RunTasks(shared, static_cast<int>(sums.size()),
                 [&](int i) { Accumulate(sums[i], powers_[i].data.get(), x, count, f, residuals); });
    };
    const int64_t span = points_.KeptValues() && !twoPhases ? count_ : chunk_;
    for (int64_t k0 = 0; k0 < count_; k0 += span) {
        const int64_t count = std::min(span, count_ - k0);
        const long double* f = points_.KeptValues();
        const long double* x = abscissae_.data();
        if (f) {
            f += k0;
            x += k0;
        } else {
            points_.EvaluateValues(k0, count, f_.data(), shared, stop_);
            ChargeEverySum(sums, FormAbscissae(k0, count, abscissae_.data(), shared));
            f = f_.data();
        }
        accumulate(x, count, f);
    }
    ChargeEverySum(sums, keptAbscissaFaults_);
}

// d = f − p at count points, split over the threads; a fault there is a fault of
// E and of ∇E alike, so it is charged to every sum.
const long double* LeastSquares::SharedResiduals(std::vector<Sum>& sums, const long double* x, int64_t count,
                                                 const long double* f)
{
    std::atomic<int> faults{0};
    Workers().RunOverParts(count, [&](int64_t begin, int64_t end) {
        for (int64_t i0 = begin; i0 < end; i0 += kBlock) {
            stop_.PollWork();
            const int size = static_cast<int>(std::min<int64_t>(kBlock, end - i0));
            Residuals(sums[0].c, x + i0, f + i0, size, residuals_.data() + i0);
        }
        faults |= TakeFaults();
    });
    ChargeEverySum(sums, faults);
    return residuals_.data();
}

void LeastSquares::ChargeEverySum(std::vector<Sum>& sums, int faults)
{
    for (Sum& sum : sums) {
        if (sum.error)
            sum.faults.error |= faults;
        if (sum.rows)
            sum.faults.gradient |= faults;
    }
}

void LeastSquares::Accumulate(Sum& sum, long double* w, const long double* abscissae, int64_t count,
                              const long double* f, const long double* residuals)
{
    long double formed[kBlock], t[kBlock], factor[kBlock];
    Faults& faults = sum.faults;
    for (int64_t i0 = 0; i0 < count; i0 += block_) {
        stop_.PollWork();  // a block is a few microseconds of work, or a point of a very high degree
        const int size = static_cast<int>(std::min<int64_t>(block_, count - i0));
        const long double* x = abscissae + i0;

        // d = f − p; a fault here is a fault of E and of ∇E alike.
        const long double* d = residuals ? residuals + i0 : formed;
        if (!residuals) {
            Residuals(sum.c, x, f + i0, size, formed);
            const int residual = TakeFaults();
            if (sum.error)
                faults.error |= residual;
            if (sum.rows)
                faults.gradient |= residual;
        }

        // E: s = d·d + s, and the gradient's factors t = d·2, in one sweep. Should both raise a
        // fault together, each again on its own: E and ∇E each answer only for their own faults.
        long double* squares = sum.error ? &sum.s : nullptr;
        long double* doubles = sum.rows ? t : nullptr;
        const long double before = sum.s;
        SquaresAndDoubles(d, size, squares, doubles);
        if (const int raised = TakeFaults(); raised && squares && doubles) {
            sum.s = before;
            SquaresAndDoubles(d, size, squares, nullptr);
            faults.error |= TakeFaults();
            SquaresAndDoubles(d, size, nullptr, doubles);
            faults.gradient |= TakeFaults();
        } else {
            (squares ? faults.error : faults.gradient) |= raised;
        }

        // ∂E/∂c_j: g[j] = g[j] − x^j·(d·2), term by term in increasing k.
        if (sum.rows) {
            AddTerms(x, t, size, *sum.rows, w, factor, sum.g);
            faults.gradient |= TakeFaults();
        }
    }
}

int LeastSquares::FormAbscissae(int64_t k0, int64_t count, long double* x, bool shared) const
{
    std::atomic<int> faults{0};
    const auto part = [&](int64_t begin, int64_t end) {
        for (int64_t i0 = begin; i0 < end; i0 += kBlock) {
            stop_.PollWork();
            const int size = static_cast<int>(std::min<int64_t>(kBlock, end - i0));
            points_.Abscissae(k0 + i0, size, x + i0);
            if (kernels_->ofT)
                for (int i = 0; i < size; ++i)
                    x[i0 + i] = basis_.axis.T(x[i0 + i]);
        }
        faults |= TakeFaults();
    };
    if (shared)
        Workers().RunOverParts(count, part);
    else
        part(0, count);
    return faults;
}

void LeastSquares::Residuals(const long double* c, const long double* x, const long double* f, int count,
                             long double* d) const
{
    kernels_->residuals(c, n_, x, f, count, d);
}

void LeastSquares::AddTerms(const long double* x, const long double* t, int count, const PowerRows& rows,
                            long double* w, long double* factor, long double* g) const
{
    kernels_->addGradientTerms(x, t, count, rows, w, block_, factor, g);
}

std::vector<LeastSquares::Sum> LeastSquares::GradientSums(const vect& c, long double* g,
                                                          bool shared)
{
    std::vector<Sum> sums;
    for (const PowerRows& rows : shared ? split_ : whole_)
        sums.push_back({c.data.get(), sums.empty(), &rows, g, 0, {}});
    return sums;
}

long double LeastSquares::SquaredError(const vect& c)
{
    std::vector<Sum> sums{ErrorSum(c)};
    RunPass(sums, false);  // one sum: nothing to share
    if (int fault = sums[0].faults.error)
        fault::Raise(fault);
    return sums[0].s;
}

void LeastSquares::SquaredErrors(const vect& a, const vect& b, SquaredErrorValue& atA,
                                 SquaredErrorValue& atB)
{
    std::vector<Sum> sums{ErrorSum(a), ErrorSum(b)};
    sharingErrors_.Run([&](bool shared) { RunPass(sums, shared); });
    atA.error_ = sums[0].s;
    atA.fault_ = sums[0].faults.error;
    atB.error_ = sums[1].s;
    atB.fault_ = sums[1].faults.error;
}

void LeastSquares::Gradient(const vect& g, const vect& c)
{
    std::vector<Sum> sums;
    sharingGradient_.Run([&](bool shared) {
        sums = GradientSums(c, g.data.get(), shared);
        RunPass(sums, shared);
    });
    int fault = 0;
    for (const Sum& sum : sums)
        fault |= sum.faults.gradient;
    if (fault)
        fault::Raise(fault);
}

void LeastSquares::Evaluate(const vect& c, Evaluation& at)
{
    VectInit(at.gradient_, Add32(n_, 1));
    std::vector<Sum> sums;
    sharingGradient_.Run([&](bool shared) {
        sums = GradientSums(c, at.gradient_.data.get(), shared);
        RunPass(sums, shared);
    });
    at.error_.error_ = sums[0].s;
    at.error_.fault_ = sums[0].faults.error;
    at.gradientFault_ = 0;
    for (const Sum& sum : sums)
        at.gradientFault_ |= sum.faults.gradient;
}

long double SquaredError(const FitPoints& points, const vect& c)
{
    return LeastSquares(points, Degree(c)).SquaredError(c);
}

void Gradient(const FitPoints& points, const vect& g, const vect& c, const FitBasis& basis, const StopToken& stop)
{
    if (Degree(c) < 0)
        return;  // no coefficient: nothing to add
    LeastSquares(points, Degree(c), kChunkPoints, basis, stop).Gradient(g, c);
}

}  // namespace kurvo
