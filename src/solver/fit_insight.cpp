#include "solver/fit_insight.h"

#include <cmath>

#include "problem/func_y.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/grid.h"

namespace kurvo {

namespace {

// "name = [a, b, c]" with 21 significant digits, in the order given.
std::string ListText(const char* name, const std::vector<long double>& c, bool highestFirst)
{
    std::string text = std::string(name) + " = [";
    for (size_t k = 0; k < c.size(); ++k) {
        if (k > 0)
            text += ", ";
        text += SignificantText(highestFirst ? c[c.size() - 1 - k] : c[k]);
    }
    return text + "]";
}

// One line for one language: the lists of the fit and of the optimum, then the label.
std::string CoefficientsLine(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum,
                             bool highestFirst, const char* label)
{
    std::string line = ListText("fit", fit.P, highestFirst);
    if (optimum)
        line += "; " + ListText("optimum", optimum->c, highestFirst);
    return line + "  " + label;
}

// max |f − p| and E of the rounded coefficients, over the grid in one pass. Both are shown, not
// used: an overflow gives +∞, never an error.
void MeasureOnGrid(const vect& P, FitStatistics& s)
{
    vect rounded;
    VectInit(rounded, Problem.n + 1);
    for (int32_t k = 0; k <= Problem.n; ++k)
        rounded[k] = RoundToHundredths(P[k]);
    fault::Preserve keep;
    s.maxDeviation = 0;
    s.roundedE = 0;
    for (int64_t k = 0, count = GridPointCount(); k < count; ++k) {
        const long double x = GridPoint(k);
        const long double f = GridValue(k);
        s.maxDeviation = std::fmax(s.maxDeviation, std::fabs(f - PolyValue(P, x)));
        const long double d = f - PolyValue(rounded, x);
        s.roundedE = d * d + s.roundedE;
        std::feclearexcept(fault::kFaultFlags);  // an infinity stays; the next f must not see its flag
    }
}

}  // namespace

std::vector<long double> Coefficients(const vect& c)
{
    return std::vector<long double>(c.data.get(), c.data.get() + Problem.n + 1);
}

long double GradientNorm(const vect& g)
{
    fault::Preserve keep;
    long double sum = 0;
    for (int32_t k = 0; k <= Problem.n; ++k)
        sum = g[k] * g[k] + sum;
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

void FitInsight::Begin(std::shared_ptr<const PointsData> points)
{
    Cancel();
    iterations_.clear();
    statistics_.reset();
    optimum_.reset();
    optimumMissing_.clear();
    ready_.reset();
    cancel_ = false;
    ofPoints_ = points != nullptr;
    const int32_t n = Problem.n;
    if (n < 0 || n > kOptimumMaxDegree || GridPointCount() > kOptimumMaxPoints) {
        optimumMissing_ = kOptimumTooLarge;
        return;
    }
    if (points) {
        // The optimum of the data as written, from the decimal texts.
        StartOptimum([points, n](const std::atomic<bool>* cancel) {
            return LeastSquaresOptimum(DecimalPoints(points->xText, points->yText), n, cancel);
        });
        return;
    }
    GridSamples samples;
    try {
        samples = SampleGrid();
    } catch (const Error&) {
        optimumMissing_ = kOptimumNoGrid;  // the fit meets the same fault of f at once
        return;
    }
    StartOptimum([n, samples = std::move(samples)](const std::atomic<bool>* cancel) {
        return LeastSquaresOptimum(samples, n, cancel);
    });
}

void FitInsight::StartOptimum(std::function<LeastSquaresOptimum(const std::atomic<bool>*)> solve)
{
    exact_ = std::async(std::launch::async, [this, solve = std::move(solve)]() -> std::optional<LeastSquaresOptimum> {
        try {
            return solve(&cancel_);
        } catch (const OptimumCancelled&) {
            return std::nullopt;
        }
    });
}

const IterationRecord& FitInsight::Observe(const Iteration& it)
{
    iterations_.push_back({it.Iter, it.alpha, it.beta, it.m, it.E, GradientNorm(it.gradient), Coefficients(it.P)});
    return iterations_.back();
}

void FitInsight::End(const vect& P)
{
    if (iterations_.empty())
        return;
    const IterationRecord& last = iterations_.back();
    FitStatistics s{};
    s.stop = StopReasonOf(last, Problem.eps);
    s.iterations = last.Iter;
    s.E = last.E;
    s.P = Coefficients(P);
    {
        fault::Preserve keep;
        s.rms = std::sqrt(s.E / static_cast<long double>(GridPointCount()));
    }
    MeasureOnGrid(P, s);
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

std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum)
{
    return CoefficientsLine(fit, optimum, false, "# Python: numpy.polynomial.Polynomial(fit), lowest degree first") +
           "\n" + CoefficientsLine(fit, optimum, true, "% Octave: polyval(fit, x), highest degree first") + "\n";
}

}  // namespace kurvo
