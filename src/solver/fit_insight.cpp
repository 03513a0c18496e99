#include "solver/fit_insight.h"

#include <cmath>
#include <limits>

#include "problem/func_y.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/grid.h"
#include "solver/minimize.h"

namespace kurvo {

namespace {

std::vector<long double> Coefficients(const vect& c)
{
    return std::vector<long double>(c.data.get(), c.data.get() + Problem.n + 1);
}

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

// max |f − p| of the fit's own coefficients a in its basis, and E of the coefficients P in powers
// of x rounded to hundredths, over the grid in one pass. Both are shown, not used: an overflow
// gives +∞, never an error.
void MeasureOnGrid(Basis basis, const vect& a, const vect& P, FitStatistics& s)
{
    vect rounded;
    VectInit(rounded, Problem.n + 1);
    for (int32_t k = 0; k <= Problem.n; ++k)
        rounded[k] = RoundToHundredths(P[k]);
    const ScaledAxis axis = GridAxis();
    fault::Preserve keep;
    s.maxDeviation = 0;
    s.roundedE = 0;
    for (int64_t k = 0, count = GridPointCount(); k < count; ++k) {
        const long double x = GridPoint(k);
        const long double f = func_y(x);
        const long double p = basis == Basis::Monomial ? PolyValue(a, x) : BasisValue(basis, a.data.get(), Problem.n, axis.T(x));
        s.maxDeviation = std::fmax(s.maxDeviation, std::fabs(f - p));
        const long double d = f - PolyValue(rounded, x);
        s.roundedE = d * d + s.roundedE;
        std::feclearexcept(fault::kFaultFlags);  // an infinity stays; the next f must not see its flag
    }
}

// The abscissae of the basis: x itself for x^k, t otherwise.
std::vector<long double> AbscissaeIn(Basis basis, std::vector<long double> x)
{
    if (basis != Basis::Monomial)
        for (long double& v : x)
            v = GridAxis().T(v);
    return x;
}

}  // namespace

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
    if (last.m == 0)
        return StopReason::NoChange;
    return last.m < eps ? StopReason::Converged : StopReason::IterationLimit;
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

void FitInsight::Begin(Basis basis)
{
    basis_ = basis;
    Cancel();
    iterations_.clear();
    statistics_.reset();
    optimum_.reset();
    optimumMissing_.clear();
    ready_.reset();
    cancel_ = false;
    const int32_t n = Problem.n;
    if (n < 0 || n > kOptimumMaxDegree || GridPointCount() > kOptimumMaxPoints) {
        optimumMissing_ = kOptimumTooLarge;
        return;
    }
    GridSamples samples;
    try {
        samples = SampleGrid();
    } catch (const Error&) {
        optimumMissing_ = kOptimumNoGrid;  // the fit meets the same fault of f at once
        return;
    }
    samples.x = AbscissaeIn(basis, std::move(samples.x));
    exact_ = std::async(std::launch::async, [this, n, basis, samples = std::move(samples)]() -> std::optional<Exact> {
        try {
            std::optional<BasisNormalEquations> equations;
            if (basis != Basis::Monomial)
                equations.emplace(basis, samples.x, samples.f, n, &cancel_);
            return Exact{LeastSquaresOptimum(samples, n, &cancel_), std::move(equations)};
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

void FitInsight::End(const vect& a)
{
    if (iterations_.empty())
        return;
    const IterationRecord& last = iterations_.back();
    FitStatistics s{};
    s.basis = basis_;
    s.stop = StopReasonOf(last, Problem.eps);
    s.iterations = last.Iter;
    s.E = last.E;
    const vect P = InPowersOfX(basis_, a);
    s.P = Coefficients(P);
    s.inBasis = Coefficients(a);
    {
        fault::Preserve keep;
        s.rms = std::sqrt(s.E / static_cast<long double>(GridPointCount()));
    }
    MeasureOnGrid(basis_, a, P, s);
    statistics_ = s;
    if (wait_)
        WaitForOptimum();
    else
        CompleteOptimum();
}

void FitInsight::Summarize()
{
    const LeastSquaresOptimum& o = ready_->optimum;
    const long double E = o.OptimalError();
    if (!ready_->equations) {
        optimum_ = OptimumSummary{o.Coefficients(), E, o.Excess(statistics_->P), o.ConditionNumber()};
        return;
    }
    // E(P) cannot lie below E*; a difference below 0 is the rounding of E* to 80 bits.
    const long double above = std::fmax(ready_->equations->ErrorAbove(statistics_->inBasis, E), 0);
    const long double excess = E != 0 ? above / E : above == 0 ? 0 : std::numeric_limits<long double>::infinity();
    optimum_ = OptimumSummary{PowersOfX(Basis::Scaled, GridAxis(), o.Coefficients()), E, excess,
                              ready_->equations->ConditionNumber()};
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
    if (!ready_->equations)
        return ready_->optimum.ErrorAboveOptimum(r.P);
    return ready_->equations->ErrorAbove(r.P, ready_->optimum.OptimalError());
}

std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum)
{
    std::string text =
        CoefficientsLine(fit, optimum, false, "# Python: numpy.polynomial.Polynomial(fit), lowest degree first") +
        "\n" + CoefficientsLine(fit, optimum, true, "% Octave: polyval(fit, x), highest degree first") + "\n";
    if (fit.basis != Basis::Monomial)
        text += ListText("fit_basis", fit.inBasis, false) + "  # the fit's coefficients of " + BasisName(fit.basis) +
                ", lowest degree first, t = (2x - C - D)/(D - C) on [" + IntToStr(Problem.C) + "; " +
                IntToStr(Problem.D) + "]\n";
    return text;
}

}  // namespace kurvo
