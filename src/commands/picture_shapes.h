// The picture of a session as shapes (VectorPicture) rather than pixels, for the files that keep it
// sharp at any size: what the canvas shows once a command has finished it, each curve one path
// through its points at their exact places in the view.
#pragma once

#include <vector>

#include "commands/picture.h"
#include "plot/vector_picture.h"

namespace kurvo {

// The content of the picture (PictureContent) in the order the commands draw it: for f, the axes
// and labels, f, the frame, and p in yellow; for the points, the axes and labels, the points'
// marks, the frame, and p. At a zoom, in the zoom's box, f through samples at every quarter of
// a column; in lecture mode, in lecture ink. The axes, labels and frame are those of the canvas; texts are measured
// by `measure`. Raises the faults of f.
VectorPicture PictureShapes(const PictureState& picture, const TextPainter& measure);

// c[0] + c[1]·x + … + c[n]·xⁿ as one path over what the picture shows: through f's samples in its
// view, or over the zoom's or the points' x range at every quarter of a column. Values that overflow break it.
VectorPath PolynomialPath(const PictureState& picture, const std::vector<long double>& c, Color color);

}  // namespace kurvo
