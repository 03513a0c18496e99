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

// Whether PlotP(c) in the view can raise no fault: Horner's rule on |c| at the largest |x| of the
// samples bounds every value that Horner's rule forms at any sample, and it stays far within the
// extended range. A frame of the fit that nobody sees is left undrawn only then.
bool PlotPCannotFault(const ViewState& view, const vect& c);

// The pixels of PlotP(c) in the window colour: with the same c and view, exactly those.
void ErasePlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop);

// f in red and p in yellow as lines from each sample to the next, for a picture drawn again on
// finer pixels (ScaledView), where single pixels of a steep curve would stand apart. They raise
// the faults of PlotF and PlotP.
void PlotFJoined(Canvas& canvas, const ViewState& view);
void PlotPJoined(Canvas& canvas, const ViewState& view, const vect& c);

}  // namespace kurvo
