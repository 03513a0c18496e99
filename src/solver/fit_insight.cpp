#include "solver/fit_insight.h"

#include <cmath>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/least_squares.h"

namespace kurvo {

namespace {

// max |f − p| and E of the rounded coefficients, over the points in one pass. Both are shown,
// not used: an overflow gives +∞, never an error. The fit has met f at every point without fault.
void MeasureOnPoints(const vect& P, const FitPoints& points, FitStatistics& s)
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
            points.EvaluateValues(k0, size, chunk.data(), false);
        const long double* f = kept ? kept + k0 : chunk.data();
        fault::Preserve keep;
        for (int64_t i = 0; i < size; ++i) {
            const long double x = points.X(k0 + i);
            s.maxDeviation = std::fmax(s.maxDeviation, std::fabs(f[i] - PolyValue(P, x)));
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

void FitInsight::Begin(const FitPoints& points, int32_t n, long double eps)
{
    Forget();
    points_ = points;
    eps_ = eps;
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
    exact_ = std::async(std::launch::async, [this, n, kept = std::move(*kept)]() -> std::optional<LeastSquaresOptimum> {
        try {
            return LeastSquaresOptimum(kept, n, &cancel_);
        } catch (const OptimumCancelled&) {
            return std::nullopt;
        }
    });
}

const IterationRecord& FitInsight::Observe(const Iteration& it)
{
    iterations_.push_back({it.Iter, it.alpha, it.beta, it.m, it.E, GradientNorm(it.gradient), it.P});
    return iterations_.back();
}

void FitInsight::End(const vect& P)
{
    if (iterations_.empty() || !points_)
        return;
    const IterationRecord& last = iterations_.back();
    FitStatistics s{};
    s.stop = StopReasonOf(last, eps_);
    s.iterations = last.Iter;
    s.E = last.E;
    s.P = Coefficients(P);
    {
        fault::Preserve keep;
        s.rms = std::sqrt(s.E / static_cast<long double>(points_->Count()));
    }
    MeasureOnPoints(P, *points_, s);
    statistics_ = s;
    if (wait_)
        WaitForOptimum();
    else
        CompleteOptimum();
}

void FitInsight::Summarize()
{
    const LeastSquaresOptimum& o = *ready_;
    optimum_ = OptimumSummary{o.Coefficients(), o.OptimalError(), o.Excess(statistics_->P), o.ConditionNumber()};
}

bool FitInsight::CompleteOptimum()
{
    if (OptimumPending() && ReadyOptimum())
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

const LeastSquaresOptimum* FitInsight::ReadyOptimum()
{
    if (exact_.valid() && exact_.wait_for(std::chrono::seconds::zero()) == std::future_status::ready)
        ready_ = exact_.get();
    return ready_ ? &*ready_ : nullptr;
}

}  // namespace kurvo
