#include "app/window/polynomial_curve.h"

#include <algorithm>

#include "plot/view.h"
#include "runtime/fault.h"
#include "poly/vect.h"

namespace kurvo {

namespace {

// Rows this far outside the surface are clipped all the same, and keep the painter's arithmetic
// well inside its range.
constexpr double kFarRow = 1e5;

}  // namespace

QPolygonF PolynomialCurve(const std::vector<long double>& c, const PictureState& picture)
{
    const vect p = MakeVect(c);
    fault::Preserve keep;  // an overflow only puts the point far off the surface
    QPolygonF curve;
    const auto add = [&](int32_t column, int32_t row) {
        const QPointF point(column, std::clamp<double>(row, -kFarRow, kFarRow));
        if (curve.isEmpty() || curve.back() != point)
            curve.append(point);
    };
    // A point at every column of the zoom's box or of the points' x range.
    if (picture.content.zoomed || picture.content.points) {
        const PointsView& v = picture.content.zoomed ? *picture.content.zoomed : picture.points;
        for (int32_t X = PointsColumn(v, v.XMin); X <= PointsColumn(v, v.XMax); ++X)
            add(X, PointsRow(v, PolyValue(p, std::clamp(PointsReadoutX(v, X), v.XMin, v.XMax))));
        return curve;
    }
    const ViewState& v = picture.f.view;
    ForEachSample(v, [&](long double x) { add(PixelColumn(v, x), PixelRow(v, PolyValue(p, x))); });
    return curve;
}

}  // namespace kurvo
