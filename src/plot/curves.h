// Curves as single pixels, one per sample of [C; D] at the abscissas of ScanRange.
#pragma once

#include "plot/canvas.h"
#include "poly/vect.h"

namespace kurvo {

// f in red.
void PlotF(Canvas& canvas);

// The polynomial c[0] + c[1]·x + … + c[n]·x^n in yellow.
void PlotP(Canvas& canvas, const vect& c);

// The pixels of PlotP(c) in the window colour: with the same c and view, exactly those.
void ErasePlotP(Canvas& canvas, const vect& c);

}  // namespace kurvo
