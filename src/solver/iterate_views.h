// What the views of a fit show of one iterate: its line search looked into (E along the direction
// of the step, sampled as the fit computes E, the three probes, the parabola through them and its
// vertex, the exact minimiser), and its residuals at the points of the fit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "poly/basis.h"
#include "solver/fit_insight.h"
#include "solver/fit_points.h"

namespace kurvo {

struct LineSearchProfile {
    int32_t Iter = 0;
    std::vector<long double> alphas, phi;   // φ(α) = E(X + α·Dir), at 80 bits as the fit computes E
    long double Eminus = 0, E0 = 0, Eplus = 0;  // the probes at α = −1, 0, 1
    long double vertex = 0;                 // the step taken: the vertex of the parabola through them
    std::optional<long double> exact;       // α*, once the exact sums are there

    // The parabola through the three probes, at α.
    long double Parabola(long double alpha) const;
    // The spacing of the extended numbers at the larger of E− and E+: a difference E− − E+ within a
    // few of it is rounding.
    long double Spacing() const;
    // Whether E− − E+ lies within a few spacings: the step is then set by rounding, not by E.
    bool SetByRounding() const;
};

// The line search of iteration K (from 1) of the insight's last fit, over its points. φ is sampled
// over a range that holds the three probes and both minimisers, at as many α as a budget of
// evaluations of the points allows (at least a few). Its passes answer the stop token.
LineSearchProfile ProfileOfLineSearch(const FitInsight& insight, const FitPoints& points, int32_t K,
                                      const StopToken& stop = StopToken::Unwatched());

// The residuals y_k − p(x_k) of a polynomial (coefficients a in the basis) at the points: their
// root mean square and largest magnitude over all of them, and at most kShownResiduals of them,
// evenly spread, to show.
struct ResidualsProfile {
    std::vector<long double> x, r;
    long double rms = 0, maxAbs = 0;
};
inline constexpr int64_t kShownResiduals = 4096;
ResidualsProfile ProfileOfResiduals(const FitPoints& points, const FitBasis& basis, const std::vector<long double>& a,
                                    const StopToken& stop = StopToken::Unwatched());

}  // namespace kurvo
