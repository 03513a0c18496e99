/*
 * Samples what the charts of one iterate need by going over the fit's points again. For a line
 * search it rebuilds X and Dir from the insight's records, chooses a range of α and evaluates E
 * along it in the basis of the fit. For the residuals it walks the points chunk by chunk, summing
 * over all of them but keeping only a thinned selection.
 */
#include "solver/iterate_views.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/fault.h"
#include "solver/least_squares.h"

namespace kurvo {

namespace {

// Evaluations of a point's terms (points × coefficients) that sampling φ may cost; a fit of
// N = 30000, n = 9 gets the most samples.
constexpr long double kProfileBudget = 6e7;
constexpr int kFewestSamples = 9;
constexpr int kMostSamples = 201;
constexpr long double kMargin = 0.1;  // of the range, on either side
constexpr long double kRoundingSpacings = 8;  // E− − E+ within this many spacings is rounding

// The budget divided by the cost of one sample, then clamped: 100000 points with n = 9 cost 10^6
// terms, giving 60 samples; ten times the points would give 6, raised to 9. An empty set counts as
// one point, which avoids a division by zero.
int SamplesWithinBudget(int64_t points, int32_t n)
{
    const long double terms = static_cast<long double>(std::max<int64_t>(points, 1)) * (n + 1);
    return static_cast<int>(std::clamp<long double>(kProfileBudget / terms, kFewestSamples, kMostSamples));
}

// X + α·Dir
vect PointAlong(const std::vector<long double>& X, long double alpha, const std::vector<long double>& Dir)
{
    vect c = MakeVect(X);
    for (size_t k = 0; k < X.size(); ++k)
        c[static_cast<int32_t>(k)] = alpha * Dir[k] + X[k];
    return c;
}

}  // namespace

long double LineSearchProfile::Parabola(long double alpha) const
{
    // Central differences give the coefficients. With E− = 5, E0 = 2, E+ = 3 this is 2 − α + 2α²,
    // which returns 5 at −1 and 3 at 1.
    return E0 + alpha * (Eplus - Eminus) / 2 + alpha * alpha * ((Eminus - 2 * E0) + Eplus) / 2;
}

long double LineSearchProfile::Spacing() const
{
    const long double e = std::max(std::fabs(Eminus), std::fabs(Eplus));
    // For an infinite e the subtraction gives NaN, and SetByRounding then answers false.
    return std::nextafter(e, std::numeric_limits<long double>::infinity()) - e;
}

bool LineSearchProfile::SetByRounding() const
{
    return std::fabs(Eminus - Eplus) <= kRoundingSpacings * Spacing();
}

LineSearchProfile ProfileOfLineSearch(const FitInsight& insight, const FitPoints& points, int32_t K,
                                      const StopToken& stop)
{
    fault::Preserve keep;  // a value that overflows is only a point off the chart
    const auto& iterations = insight.Iterations();
    // at() throws for a K outside the records, 0 included, before the unchecked index K − 2 below
    // is used.
    const IterationRecord& r = iterations.at(static_cast<size_t>(K - 1));
    const std::vector<long double>& X = K == 1 ? insight.StartPoint() : iterations[static_cast<size_t>(K - 2)].P;
    LineSearchProfile profile{K, {}, {}, r.Eminus, r.E0, r.Eplus, r.alpha, insight.ExactStep(K)};

    long double low = std::min(-1.0L, r.alpha), high = std::max(1.0L, r.alpha);
    // An α* that is infinite or NaN would spoil the range, so it is left out of it.
    if (profile.exact && std::isfinite(*profile.exact)) {
        low = std::min(low, *profile.exact);
        high = std::max(high, *profile.exact);
    }
    // With α = 3 and α* between the probes, the range −1..3 gets a margin of 0.4 and becomes
    // −1.4..3.4.
    const long double margin = (high - low) * kMargin;
    low -= margin;
    high += margin;

    const int32_t n = insight.FittedDegree();
    const int samples = SamplesWithinBudget(points.Count(), n);
    LeastSquares objective(points, n, kChunkPoints, insight.BasisOfFit(), stop);
    for (int i = 0; i < samples; i += 2) {  // two errors a pass
        const long double a = low + (high - low) * i / (samples - 1);
        // An odd number of samples leaves the last pass without a partner: b then repeats a, and
        // the check below drops it.
        const long double b = low + (high - low) * std::min(i + 1, samples - 1) / (samples - 1);
        SquaredErrorValue atA, atB;
        objective.SquaredErrors(PointAlong(X, a, r.Dir), PointAlong(X, b, r.Dir), atA, atB);
        profile.alphas.push_back(a);
        profile.phi.push_back(atA.AsSummed());
        if (i + 1 < samples) {
            profile.alphas.push_back(b);
            profile.phi.push_back(atB.AsSummed());
        }
    }
    return profile;
}

ResidualsProfile ProfileOfResiduals(const FitPoints& points, const FitBasis& basis, const std::vector<long double>& a,
                                    const StopToken& stop)
{
    fault::Preserve keep;
    ResidualsProfile profile;
    const int64_t count = points.Count();
    // Rounded up, so the limit holds: 10000 points give a stride of 3 and 3334 residuals shown.
    const int64_t stride = std::max<int64_t>(1, (count + kShownResiduals - 1) / kShownResiduals);
    const int32_t n = static_cast<int32_t>(a.size()) - 1;
    std::vector<long double> values;
    long double sum = 0;
    for (int64_t k0 = 0; k0 < count; k0 += kChunkPoints) {
        const int64_t size = std::min(kChunkPoints, count - k0);
        const long double* y = points.KeptValues();
        if (y) {
            y += k0;
        } else {
            values.resize(static_cast<size_t>(size));
            points.EvaluateValues(k0, size, values.data(), false, stop);
            y = values.data();
        }
        for (int64_t i = 0; i < size; ++i) {
            const long double x = points.X(k0 + i);
            // The coefficients belong to the basis, so p is evaluated at the mapped abscissa,
            // while the profile records x itself.
            const long double d = y[i] - BasisValue(basis.basis, a.data(), n, basis.Abscissa(x));
            sum += d * d;
            profile.maxAbs = std::max(profile.maxAbs, std::fabs(d));
            // Testing the index over all points, not the one within the chunk, keeps the spacing
            // even across chunk borders.
            if ((k0 + i) % stride == 0) {
                profile.x.push_back(x);
                profile.r.push_back(d);
            }
        }
        stop.Poll();
    }
    profile.rms = count > 0 ? std::sqrt(sum / static_cast<long double>(count)) : 0;
    return profile;
}

}  // namespace kurvo
