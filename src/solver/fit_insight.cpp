#include "solver/fit_insight.h"

#include <cmath>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/least_squares.h"

namespace kurvo {

namespace {

// max |f − p| of the fit's own coefficients a in its basis, and E of the coefficients P in powers
// of x rounded to hundredths, over the points in one pass. Both are shown, not used: an overflow
// gives +∞, never an error. The fit has met f at every point without fault.
void MeasureOnPoints(const FitBasis& basis, const vect& a, const vect& P, const FitPoints& points, FitStatistics& s)
{
    vect rounded;
    VectInit(rounded, P.count);
    for (int32_t k = 0; k <= Degree(P); ++k)
        rounded[k] = RoundToHundredths(P[k]);
    s.maxDeviation = 0;
    s.roundedE = 0;
    const long double* kept = points.KeptValues();
    std::vector<long double> chunk(kept ? 0 : std::min(points.Count(), kChunkPoints));
    for (int64_t k0 = 0, count = points.Count(); k0 < count; k0 += kChunkPoints) {
        const int64_t size = std::min(count - k0, kChunkPoints);
        if (!kept)
            points.EvaluateValues(k0, size, chunk.data(), false, StopToken::Unwatched());  // only a signal stops it
        const long double* f = kept ? kept + k0 : chunk.data();
        fault::Preserve keep;
        for (int64_t i = 0; i < size; ++i) {
            const long double x = points.X(k0 + i);
            const long double p = BasisValue(basis.basis, a.data.get(), Degree(a), basis.Abscissa(x));
            s.maxDeviation = std::fmax(s.maxDeviation, std::fabs(f[i] - p));
            const long double d = f[i] - PolyValue(rounded, x);
            s.roundedE = d * d + s.roundedE;
        }
    }
}

}  // namespace

long double GradientNorm(const std::vector<long double>& g)
{
    fault::Preserve keep;
    long double sum = 0;
    for (long double gk : g)
        sum = gk * gk + sum;
    return std::sqrt(sum);
}

StopReason StopReasonOf(const IterationRecord& last, long double eps)
{
    // With eps ≤ 0 a step that changes nothing does not end the fit: only the limit does.
    if (!(last.m < eps))
        return StopReason::IterationLimit;
    return last.m == 0 ? StopReason::NoChange : StopReason::Converged;
}

FitInsight::~FitInsight()
{
    Cancel();
}

void FitInsight::Cancel()
{
    fitRunning_ = false;
    if (!exact_.valid())
        return;
    cancel_ = true;
    exact_.wait();
    exact_ = {};
}

void FitInsight::Forget()
{
    Cancel();
    iterations_.clear();
    statistics_.reset();
    optimum_.reset();
    optimumMissing_.clear();
    ready_.reset();
    points_.reset();
    cancel_ = false;
}

void FitInsight::Begin(const FitPoints& points, int32_t n, long double eps, const FitBasis& basis)
{
    Forget();
    points_ = points;
    degree_ = n;
    eps_ = eps;
    basis_ = basis;
    if (n < 0 || n > kOptimumMaxDegree || points.Count() > kOptimumMaxPoints) {
        optimumMissing_ = kOptimumTooLarge;
        return;
    }
    std::optional<FitPoints> kept;
    try {
        kept = points.WithValuesKept();
    } catch (const Error&) {
        optimumMissing_ = kOptimumNoGrid;  // the fit meets the same fault of f at once
        return;
    }
    fitRunning_ = true;
    exact_ = std::async(std::launch::async, [this, n, basis, kept = std::move(*kept)]() -> std::optional<Exact> {
        try {
            std::optional<BasisNormalEquations> equations;
            if (BasisOf(basis.basis).ofT) {
                std::vector<long double> t(kept.Count());
                for (int64_t k = 0; k < kept.Count(); ++k)
                    t[k] = basis.Abscissa(kept.X(k));
                const std::vector<long double> f(kept.KeptValues(), kept.KeptValues() + kept.Count());
                equations.emplace(basis.basis, t, f, n, &cancel_);
            }
            return Exact{LeastSquaresOptimum(kept, n, {&cancel_, &fitRunning_}), std::move(equations)};
        } catch (const OptimumCancelled&) {
            return std::nullopt;
        }
    });
}

IterationRecord RecordOf(const Iteration& it)
{
    return {it.Iter, it.alpha, it.beta, it.m, it.E, GradientNorm(it.gradient), it.P};
}

const IterationRecord& FitInsight::Observe(const Iteration& it)
{
    iterations_.push_back(RecordOf(it));
    return iterations_.back();
}

void FitInsight::End(const vect& a, const vect& P)
{
    fitRunning_ = false;
    if (iterations_.empty() || !points_)
        return;
    const IterationRecord& last = iterations_.back();
    FitStatistics s{};
    s.basis = basis_.basis;
    s.stop = StopReasonOf(last, eps_);
    s.iterations = last.Iter;
    s.E = last.E;
    s.P = Coefficients(P);
    s.inBasis = Coefficients(a);
    {
        fault::Preserve keep;
        s.rms = std::sqrt(s.E / static_cast<long double>(points_->Count()));
    }
    MeasureOnPoints(basis_, a, P, *points_, s);
    statistics_ = s;
    if (wait_)
        WaitForOptimum();
    else
        CompleteOptimum();
}

void FitInsight::Summarize()
{
    // The result in a basis of t is measured as the polynomial it is: at the exact t of every
    // point, not at the 80-bit t the fit ran on, whose rounding alone can lift E far above E*.
    const LeastSquaresOptimum& o = ready_->optimum;
    const long double kappa = ready_->equations ? ready_->equations->ConditionNumber() : o.ConditionNumber();
    optimum_ = OptimumSummary{o.Coefficients(), o.OptimalError(), o.Excess(statistics_->inBasis, basis_), kappa};
}

bool FitInsight::CompleteOptimum()
{
    if (OptimumPending() && Ready())
        Summarize();
    return !OptimumPending();
}

void FitInsight::WaitForOptimum()
{
    if (exact_.valid())
        ready_ = exact_.get();  // never cancelled while the fit it belongs to runs
    if (OptimumPending())
        Summarize();
}

bool FitInsight::Ready()
{
    if (exact_.valid() && exact_.wait_for(std::chrono::seconds::zero()) == std::future_status::ready)
        ready_ = exact_.get();
    return ready_.has_value();
}

std::optional<long double> FitInsight::ErrorAboveOptimum(const IterationRecord& r)
{
    if (!Ready())
        return std::nullopt;
    return ready_->optimum.ErrorAboveOptimum(r.P, basis_);
}

}  // namespace kurvo
