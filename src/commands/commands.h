// What the commands show that is not theirs alone: the captions they set and the warning of a
// command run before any data, and the coefficients of a fit as a text to paste elsewhere.
#pragma once

#include <optional>
#include <string>

#include "runtime/text.h"
#include "solver/fit_insight.h"

namespace kurvo {

inline constexpr const char* kNoDataWarning = KURVO_TEXT("kurvo", "Данные не введены");

// The coefficients of the fit and of the optimum in powers of x with 21 significant digits, as two
// lines that paste into Python (numpy.polynomial.Polynomial takes the lowest degree first) and
// into Octave (polyval takes the highest first); each names both lists. A fit in another basis
// adds a line with its coefficients in that basis, naming the basis and t.
std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum);

}  // namespace kurvo
