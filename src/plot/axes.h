// The coordinate system of the view: the blue axes with their arrowheads, letters and value
// labels, and the black frame around the surface.
#pragma once

#include "plot/canvas.h"
#include "plot/view.h"

namespace kurvo {

// Recomputes the view (ComputeView), then draws the full axes, or two axes along the edges when
// the interval and the sampled values lie strictly on one side of 0, and the six labels.
void DrawAxes(Canvas& canvas, ViewState& view);

// The axes and labels of DrawAxes in the view as it stands, without recomputing it: for a picture
// drawn again in a view scaled to a larger surface (ScaledView), or as shapes.
void DrawAxesInView(LineSurface& surface, const ViewState& view);

// A one-pixel frame on the outermost rows and columns of the view's BoxW × BoxH.
void DrawFrame(LineSurface& surface, const ViewState& view);

}  // namespace kurvo
