// The Draw and Start commands, free of the window toolkit: the window and the batch mode run them
// on their own Form, canvas and fit display.
#pragma once

#include "plot/canvas.h"
#include "problem/form.h"
#include "runtime/text.h"
#include "solver/basis.h"
#include "solver/fit_display.h"
#include "solver/fit_insight.h"

namespace kurvo {

inline constexpr const char* kNoDataWarning = KURVO_TEXT("kurvo", "Данные не введены");
inline constexpr int kPolynomialLabel = 10;  // Label10 shows p as a formula text

// Click on Button2 "рисовать": f over [C; D] with its axes, labels and frame.
void Button2Click(Form& form, Canvas& canvas);

// Click on Button3 "Пуск": the picture of Draw, then the animated fit in the basis, each iteration
// reported to insight and then to observer; p(x) in powers of x goes into Label10 and onto the
// picture, and insight measures the result.
void Button3Click(Form& form, Canvas& canvas, FitDisplay& display, const IterationObserver& observer = {},
                  FitInsight* insight = nullptr, Basis basis = Basis::Monomial);

}  // namespace kurvo
