#include "app/window/optimum_curve.h"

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

QPolygonF OptimumCurve(const std::vector<long double>& c)
{
    const vect p = MakeVect(c);
    fault::Preserve keep;  // an overflow only puts the point far off the surface
    QPolygonF curve;
    ForEachSample([&](long double x) {
        const QPointF point(PixelColumn(x), std::clamp<double>(PixelRow(PolyValue(p, x)), -kFarRow, kFarRow));
        if (curve.isEmpty() || curve.back() != point)
            curve.append(point);
    });
    return curve;
}

}  // namespace kurvo
