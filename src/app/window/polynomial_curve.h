// A polynomial (the least-squares optimum, an iterate picked to look at) as a thin curve over the
// picture: a point at every sample of the plot, placed by the view as the curves' pixels are,
// joined into one line.
#pragma once

#include <QColor>
#include <QPolygonF>
#include <vector>

#include "commands/picture.h"

namespace kurvo {

inline constexpr QColor kOptimumColor(0, 150, 0);       // none of the picture's own colours
inline constexpr QColor kPickedIterateColor(200, 0, 200);  // nor this

// c in powers of x, in the view of what the picture shows: a zoom's over its box, the points'
// view over their x range, or f's at its samples. The view must have been computed (by a Draw or a Start).
QPolygonF PolynomialCurve(const std::vector<long double>& c, const PictureState& picture);

}  // namespace kurvo
