// A zoom of the picture of f: f, the polynomial of a fit, the axes and the labels drawn afresh in
// the mapping of a box (ZoomedView), and the boxes that the gestures over the picture ask for.
#pragma once

#include <vector>

#include "plot/canvas.h"
#include "plot/points_picture.h"
#include "plot/view.h"
#include "problem/target.h"

namespace kurvo {

// The axes with the box's bounds as labels, the target f in red, p = c[0] + … + c[n]·xⁿ in
// yellow when c is given, and the frame. The curves are lines through samples two to a column,
// so they stay thin and whole at any zoom. Raises the faults of f and p at a sample.
void DrawZoomedFunction(Canvas& canvas, const PointsView& zoom, const Target& f, const std::vector<long double>& c);

// The box of the view made `factor` times smaller (larger for a factor below 1) about the point
// under (column, row), which stays under it.
ViewBox ZoomedAbout(const PointsView& view, long double factor, long double column, long double row);

// The box of the view with the picture moved `columns` to the right and `rows` down.
ViewBox PannedBy(const PointsView& view, long double columns, long double rows);

// The box between two corners given in pixels of the view, in either order.
ViewBox BoxBetween(const PointsView& view, long double column0, long double row0, long double column1,
                   long double row1);

}  // namespace kurvo
