// The picture of the user's points: a view stretched over the data's range with real scales, the
// points as small marks in f's colour, blue axes with the extremes as labels, and the fitted
// polynomial over the points' x range, one run of pixels per column.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/canvas.h"
#include "plot/view.h"

namespace kurvo {

// [XMin; XMax] lies on columns Margin..BoxW − 1 − Margin and [YMin; YMax] on rows
// BoxH − 1 − Margin..Margin, each through its middle and half width so that no difference of
// extended values overflows. A zoom of the picture is a view of this kind too (ZoomedView).
struct PointsView {
    long double XMid = 0, XHalf = 1;  // (XMin + XMax)/2 and (XMax − XMin)/2, never 0
    long double YMid = 0, YHalf = 1;
    long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    int32_t BoxW = kPaintBoxWidth, BoxH = kPaintBoxHeight;
    int32_t Margin = kViewMargin;
    bool Zoomed = false;  // a zoom's: its labels show as many decimals as its pixels tell apart

    bool operator==(const PointsView&) const = default;
};

// The view of the points on the canvas: x from the smallest to the largest x, rows from the
// smallest to the largest of y and, when c is given, of p(x) = c[0] + … + c[n]·xⁿ over that range.
PointsView FitPointsView(const Canvas& canvas, const std::vector<long double>& x, const std::vector<long double>& y,
                         const std::vector<long double>& c = {});

// A point's mark is a plus of this many pixels each way around it.
inline constexpr int32_t kPointMarkArm = 2;

int32_t PointsColumn(const PointsView& view, long double x);
int32_t PointsRow(const PointsView& view, long double y);
// The column and row before rounding.
long double PointsExactColumn(const PointsView& view, long double x);
long double PointsExactRow(const PointsView& view, long double y);

// The world coordinates under column X and row Y, whole or not: the inverse of the mapping.
long double PointsReadoutX(const PointsView& view, long double X);
long double PointsReadoutY(const PointsView& view, long double Y);

// The axes through the origin, or along the edge nearest to it, with the extremes of the view as
// their labels: of the picture of the points, and of a zoom.
void DrawBoxAxes(LineSurface& surface, const PointsView& view);

// A one-pixel frame on the outermost rows and columns of the view's BoxW × BoxH.
void DrawBoxFrame(LineSurface& surface, const PointsView& view);

// The axes with their labels, the marks of the points and the frame; nothing is cleared first.
void DrawPointsPicture(Canvas& canvas, const PointsView& view, const std::vector<long double>& x,
                       const std::vector<long double>& y);

// p over [XMin; XMax] in the colour: at every column the row of p there, joined to the previous
// column's row by a run of pixels. The same c and view set the same pixels, so drawing in the
// window colour erases the curve.
void PlotPointsFit(Canvas& canvas, const PointsView& view, const std::vector<long double>& c, Color color);

}  // namespace kurvo
