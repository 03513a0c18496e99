// Curves as single pixels, one per sample of [C; D] at the abscissas of the picture's last
// ScanRange, drawn in its view. The sampled curves poll the stop token between blocks.
#pragma once

#include "plot/canvas.h"
#include "plot/samples.h"
#include "poly/vect.h"
#include "runtime/command_control.h"

namespace kurvo {

// f in red.
void PlotF(Canvas& canvas, FunctionPicture& picture, const StopToken& stop);

// The polynomial c[0] + c[1]·x + … + c[n]·x^n in yellow.
void PlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop);

// The pixels of PlotP(c) in the window colour: with the same c and view, exactly those.
void ErasePlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop);

// f in red and p in yellow as lines from each sample to the next, for a picture drawn again on
// finer pixels (ScaledView), where single pixels of a steep curve would stand apart. They raise
// the faults of PlotF and PlotP.
void PlotFJoined(Canvas& canvas, const ViewState& view);
void PlotPJoined(Canvas& canvas, const ViewState& view, const vect& c);

}  // namespace kurvo
