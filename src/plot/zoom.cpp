#include "plot/zoom.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "plot/curves.h"
#include "poly/vect.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr int32_t kSamplesPerColumn = 2;

// A box's view as lines: samples across its x range, counted from the middle so that no sample
// leaves the box by a rounding of a running sum.
class LinesOfBox final : public LineMapping {
public:
    explicit LinesOfBox(const PointsView& view) : view_(view) {}
    void ForEachSample(const std::function<void(long double)>& visit) const override
    {
        const PointsView& v = view_;
        const int64_t count = int64_t{kSamplesPerColumn} * std::max(v.BoxW - 1 - 2 * v.Margin, 1);
        for (int64_t i = 0; i <= count; ++i)
            visit(v.XMid + v.XHalf * (static_cast<long double>(2 * i - count) / count));
    }
    int32_t Column(long double x) const override { return PointsColumn(view_, x); }
    int32_t Row(long double y) const override { return PointsRow(view_, y); }

private:
    const PointsView& view_;
};

}  // namespace

void DrawZoomedFunction(Canvas& canvas, const PointsView& zoom, const Target& f, const std::vector<long double>& c)
{
    const LinesOfBox lines(zoom);
    DrawBoxAxes(canvas, zoom);
    PlotFJoined(canvas, lines, f);
    if (!c.empty())
        PlotPJoined(canvas, lines, MakeVect(c));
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
