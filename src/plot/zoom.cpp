#include "plot/zoom.h"

#include <algorithm>
#include <utility>

#include "poly/vect.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr int32_t kSamplesPerColumn = 2;

// value(x) at the samples of the box's x range, as one line.
template <class Value>
void ZoomedCurve(Canvas& canvas, const PointsView& v, Color color, Value value)
{
    const int64_t count = int64_t{kSamplesPerColumn} * std::max(v.BoxW - 1 - 2 * v.Margin, 1);
    canvas.SetPenColor(color);
    for (int64_t i = 0; i <= count; ++i) {
        // From the middle, so that no sample leaves the box by a rounding of a running sum.
        const long double x = v.XMid + v.XHalf * (static_cast<long double>(2 * i - count) / count);
        const int32_t column = PointsColumn(v, x), row = PointsRow(v, value(x));
        if (i == 0)
            canvas.MoveTo(column, row);
        else
            canvas.LineTo(column, row);
    }
    canvas.SetPixel(canvas.PenX(), canvas.PenY(), color);  // a line leaves out its last point
}

}  // namespace

void DrawZoomedFunction(Canvas& canvas, const PointsView& zoom, const TargetFunction& f,
                        const std::vector<long double>& c)
{
    DrawBoxAxes(canvas, zoom);
    ZoomedCurve(canvas, zoom, clRed, [&f](long double x) { return func_y(f, x); });
    if (!c.empty()) {
        const vect p = MakeVect(c);
        ZoomedCurve(canvas, zoom, clYellow, [&p](long double x) { return fault::Checked(PolyValue(p, x)); });
    }
    DrawBoxFrame(canvas, zoom);
}

// A box beyond the extended range comes out with an infinite bound, which ZoomedView refuses.
ViewBox ZoomedAbout(const PointsView& v, long double factor, long double column, long double row)
{
    fault::Preserve keep;
    const long double x = PointsReadoutX(v, column), y = PointsReadoutY(v, row);
    // The point's share of the box from its low end stays the same.
    const long double sx = (x - v.XMin) / (v.XMax - v.XMin), sy = (y - v.YMin) / (v.YMax - v.YMin);
    const long double width = (v.XMax - v.XMin) / factor, height = (v.YMax - v.YMin) / factor;
    return {x - sx * width, x + (1 - sx) * width, y - sy * height, y + (1 - sy) * height};
}

ViewBox PannedBy(const PointsView& v, long double columns, long double rows)
{
    fault::Preserve keep;
    const long double dx = PointsReadoutX(v, 0) - PointsReadoutX(v, columns);
    const long double dy = PointsReadoutY(v, 0) - PointsReadoutY(v, rows);
    return {v.XMin + dx, v.XMax + dx, v.YMin + dy, v.YMax + dy};
}

ViewBox BoxBetween(const PointsView& v, long double column0, long double row0, long double column1,
                   long double row1)
{
    fault::Preserve keep;
    const auto [left, right] = std::minmax(column0, column1);
    const auto [top, bottom] = std::minmax(row0, row1);
    return {PointsReadoutX(v, left), PointsReadoutX(v, right), PointsReadoutY(v, bottom), PointsReadoutY(v, top)};
}

}  // namespace kurvo
