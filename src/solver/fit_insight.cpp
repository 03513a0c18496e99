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

long double RootMeanSquare(long double E, int64_t points)
{
    fault::Preserve keep;
    return std::sqrt(E / static_cast<long double>(points));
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
    start_.clear();
    statistics_.reset();
    optimum_.reset();
    optimumMissing_.clear();
    ready_.reset();
    points_.reset();
    cancel_ = false;
}

void FitInsight::Begin(const FitPoints& points, int32_t n, const FitOptions& options)
{
    Forget();
    points_ = points;
    degree_ = n;
    options_ = options;
    options_.stop = &StopToken::Unwatched();
    const FitBasis& basis = options.basis;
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
            const OptimumControl control{&cancel_, &fitRunning_};
            std::optional<BasisNormalEquations> equations;
            std::optional<ExactNormalEquations> fitSums;
            const bool ofT = BasisOf(basis.basis).ofT;
            // The optimum sums x and f, or the user's points as written. α* of a step needs
            // sums over what the fit evaluates: t in a basis of t, and the 80-bit values of the
            // user's points.
            if (ofT || kept.Data()) {
                std::vector<long double> t(kept.Count());
                for (int64_t k = 0; k < kept.Count(); ++k)
                    t[k] = basis.Abscissa(kept.X(k));
                const std::vector<long double> f(kept.KeptValues(), kept.KeptValues() + kept.Count());
                fitSums.emplace(ExtendedPoints(t, f), n, control);
                if (ofT)
                    equations.emplace(basis.basis, *fitSums);
            }
            return Exact{LeastSquaresOptimum(kept, n, control), std::move(equations), std::move(fitSums)};
        } catch (const OptimumCancelled&) {
            return std::nullopt;
        }
    });
}

IterationRecord RecordOf(const Iteration& it)
{
    return {it.Iter, it.alpha, it.beta, it.m, it.E, GradientNorm(it.gradient), it.P, it.Eminus, it.E0, it.Eplus, it.Dir};
}

const IterationRecord& FitInsight::Observe(const Iteration& it)
{
    if (iterations_.empty())
        start_ = it.X;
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
    s.basis = options_.basis.basis;
    // A fit whose last iteration passes no test was cut short by its caller: as at the limit.
    s.stop = StopTest(options_, last.Iter, last.m).value_or(StopReason::IterationLimit);
    s.iterations = last.Iter;
    s.E = last.E;
    s.P = Coefficients(P);
    s.inBasis = Coefficients(a);
    s.rms = RootMeanSquare(s.E, points_->Count());
    MeasureOnPoints(options_.basis, a, P, *points_, s);
    statistics_ = s;
    if (wait_)
        WaitForOptimum();
    else
        CompleteOptimum();
}

void FitInsight::Summarize()
{
    const LeastSquaresOptimum& o = ready_->optimum;
    statistics_->printedE = o.SquaredError(statistics_->P);
    // The result in a basis of t is measured as the polynomial it is: at the exact t of every
    // point, not at the 80-bit t the fit ran on, whose rounding alone can lift E far above E*.
    const long double kappa = ready_->equations ? ready_->equations->ConditionNumber() : o.ConditionNumber();
    optimum_ = OptimumSummary{o.Coefficients(), o.OptimalError(), o.Excess(statistics_->inBasis, options_.basis), kappa};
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

bool FitInsight::Ready() const
{
    if (exact_.valid() && exact_.wait_for(std::chrono::seconds::zero()) == std::future_status::ready)
        ready_ = exact_.get();
    return ready_.has_value();
}

std::optional<long double> FitInsight::ErrorAboveOptimum(const IterationRecord& r)
{
    if (!Ready())
        return std::nullopt;
    return ready_->optimum.ErrorAboveOptimum(r.P, options_.basis);
}

long double FitInsight::ResidualRms(const IterationRecord& r) const
{
    return RootMeanSquare(r.E, points_->Count());
}

std::optional<long double> FitInsight::ExactStep(int32_t K) const
{
    if (K < 1 || static_cast<size_t>(K) > iterations_.size() || !Ready())
        return std::nullopt;
    const std::vector<long double>& X = K == 1 ? start_ : iterations_[K - 2].P;
    const Basis basis = options_.basis.basis;
    const mpq_class alpha = ready_->FitSums().LineMinimum(InPowersOfAbscissa(basis, X),
                                                          InPowersOfAbscissa(basis, iterations_[K - 1].Dir));
    return RoundedToExtended(alpha);
}

}  // namespace kurvo
