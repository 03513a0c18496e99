// The commands, free of the window toolkit: the window and the batch mode run them on their own
// Form and canvas, and follow the fit with their own listeners.
#pragma once

#include <optional>
#include <string>

#include "commands/form.h"
#include "plot/canvas.h"
#include "runtime/text.h"
#include "solver/fit_insight.h"
#include "solver/iteration.h"

namespace kurvo {

inline constexpr const char* kNoDataWarning = KURVO_TEXT("kurvo", "Данные не введены");
inline constexpr int kPolynomialLabel = 10;  // Label10 shows p as a formula text
inline constexpr int kCursorXLabel = 11;     // Label11 shows the cursor's x
inline constexpr int kCursorYLabel = 12;     // Label12 shows the cursor's y

// Click on Button2 "рисовать": f over [C; D] with its axes, labels and frame.
void Button2Click(Form& form, Canvas& canvas);

// Click on Button3 "Пуск": the picture of Draw, then the fit of the entered problem with its
// coefficients in the basis. Its run is told to the listeners in their order (the animation among
// them); p(x) in powers of x goes into Label10 and onto the picture before they hear of the result.
void Button3Click(Form& form, Canvas& canvas, const FitListeners& listeners, Basis basis = Basis::Monomial);

// Mouse move over PaintBox1 at column X, row Y: Label11 and Label12 show the world coordinates,
// to two decimals, of the picture of f or, while they are fitted, of the points.
void PaintBox1MouseMove(Form& form, const Canvas& canvas, int32_t X, int32_t Y);

// The coefficients of the fit and of the optimum in powers of x with 21 significant digits, as two
// lines that paste into Python (numpy.polynomial.Polynomial takes the lowest degree first) and
// into Octave (polyval takes the highest first); each names both lists. A fit in t^k or T_k(t)
// adds a line with its coefficients in that basis, naming the basis and t.
std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum);

}  // namespace kurvo
