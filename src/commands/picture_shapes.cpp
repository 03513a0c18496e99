#include "commands/picture_shapes.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "plot/axes.h"
#include "plot/points_picture.h"
#include "plot/view.h"
#include "poly/vect.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr double kCurveWidth = 1;  // as the canvas's curves

// Points of the points' fit in each column of its x range.
constexpr long double kFitPointsPerColumn = 4;

// value(x) at every sample of the view.
template <class Value>
VectorPath SampledPath(const ViewState& v, Color color, Value value)
{
    CurvePathBuilder path(color, kCurveWidth, v.BoxH);
    ForEachSample(v, [&](long double x) { path.Add(ExactColumn(v, x) + 0.5L, ExactRow(v, value(x)) + 0.5L); });
    return path.Finish();
}

// value(x) over [XMin; XMax] of a box (the points' x range, or a zoom), from the middle and half
// width of the range so that nothing overflows.
template <class Value>
VectorPath BoxPath(const PointsView& v, Color color, Value value)
{
    CurvePathBuilder path(color, kCurveWidth, v.BoxH);
    const long double columns = PointsExactColumn(v, v.XMax) - PointsExactColumn(v, v.XMin);
    const int64_t steps = std::max<int64_t>(1, std::llround(std::ceil(columns * kFitPointsPerColumn)));
    for (int64_t i = 0; i <= steps; ++i) {
        const long double x = std::clamp(v.XMid + v.XHalf * (2.0L * i / steps - 1), v.XMin, v.XMax);
        path.Add(PointsExactColumn(v, x) + 0.5L, PointsExactRow(v, value(x)) + 0.5L);
    }
    return path.Finish();
}

// Each point as a plus of kPointMarkArm pixels each way, around its exact place.
VectorPath PointMarks(const PointsView& v, const PointsData& points)
{
    constexpr long double arm = kPointMarkArm + 0.5L;  // to the outer edge of the canvas's last pixel
    VectorPath marks{clRed, kCurveWidth, {}};
    for (size_t k = 0; k < points.x.size(); ++k) {
        const long double X = PointsExactColumn(v, points.x[k]), Y = PointsExactRow(v, points.y[k]);
        marks.runs.push_back({PixelCentre(X - arm, Y), PixelCentre(X + arm, Y)});
        marks.runs.push_back({PixelCentre(X, Y - arm), PixelCentre(X, Y + arm)});
    }
    return marks;
}

}  // namespace

VectorPath PolynomialPath(const PictureState& picture, const std::vector<long double>& c, Color color)
{
    fault::Preserve keep;  // an overflow only breaks the curve
    const vect p = MakeVect(c);
    const auto value = [&p](long double x) { return PolyValue(p, x); };
    if (picture.content.zoomed)
        return BoxPath(*picture.content.zoomed, color, value);
    if (picture.content.points)
        return BoxPath(picture.points, color, value);
    return SampledPath(picture.f.view, color, value);
}

namespace {

// The lines in lecture ink: wider, and in the colours that it puts for the picture's own.
void InLectureInk(VectorPicture& shapes)
{
    const Ink ink = LectureInk(1);
    for (VectorShape& shape : shapes.shapes) {
        if (auto* path = std::get_if<VectorPath>(&shape)) {
            path->width = ink.width;
            for (const auto& [from, to] : ink.recolor)
                if (path->color == from)
                    path->color = to;
        }
    }
}

}  // namespace

VectorPicture PictureShapes(const PictureState& picture, const TextPainter& measure)
{
    const PictureContent& content = picture.content;
    const bool ofPoints = content.points != nullptr;
    VectorPicture shapes;
    const PointsView& box = content.zoomed ? *content.zoomed : picture.points;
    shapes.width = content.zoomed || ofPoints ? box.BoxW : picture.f.view.BoxW;
    shapes.height = content.zoomed || ofPoints ? box.BoxH : picture.f.view.BoxH;
    VectorSurface surface(shapes, measure);
    const Target& f = picture.f.view.shown.target;
    const auto valueOfF = [&f](long double x) { return f.Value(x); };
    if (content.zoomed || ofPoints) {
        DrawBoxAxes(surface, box);
        if (ofPoints)
            shapes.shapes.push_back(PointMarks(box, *content.points));
        else
            shapes.shapes.push_back(BoxPath(box, clRed, valueOfF));
        DrawBoxFrame(surface, box);
    } else {
        const ViewState& v = picture.f.view;
        DrawAxesInView(surface, v);
        shapes.shapes.push_back(SampledPath(v, clRed, valueOfF));
        DrawFrame(surface, v);
    }
    if (!content.polynomial.empty())
        shapes.shapes.push_back(PolynomialPath(picture, content.polynomial, clYellow));
    if (content.lecture)
        InLectureInk(shapes);
    return shapes;
}

}  // namespace kurvo
