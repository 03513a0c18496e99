/*
 * Keeps one global choice of points together with the view of their picture. DrawPointsOn stores
 * that view, and the iterates, repairs and cursor readouts reuse it, so it has to run before them.
 */
#include "commands/points_choice.h"

namespace kurvo {

PointsChoice Choice;

void ResetPointsChoice()
{
    Choice = PointsChoice{};
}

const PointsData* FittedPoints()
{
    return Choice.fitted ? Choice.points.get() : nullptr;
}

void ChoosePoints(std::shared_ptr<const PointsData> points)
{
    // Stored before the flag, because SetPointsFitted tests the pointer; a null one leaves f
    // fitted.
    Choice.points = std::move(points);
    SetPointsFitted(true);
}

void SetPointsFitted(bool fitted)
{
    // A set flag therefore implies points that are not null.
    Choice.fitted = fitted && Choice.points;
}

void DrawPointsOn(Canvas& canvas, const PointsData& points, const std::vector<long double>& c)
{
    canvas.Clear();
    Choice.view = FitPointsView(canvas, points.x, points.y, c);
    DrawPointsPicture(canvas, Choice.view, points.x, points.y);
    if (!c.empty())
        PlotPointsFit(canvas, Choice.view, c, clYellow);
}

void PlotPointsIterate(Canvas& canvas, const std::vector<long double>& c, Color color)
{
    PlotPointsFit(canvas, Choice.view, c, color);
}

void RepairPointsPicture(Canvas& canvas, const PointsData& points)
{
    DrawPointsPicture(canvas, Choice.view, points.x, points.y);
}

long double PointsCursorX(int32_t X)
{
    return PointsReadoutX(Choice.view, X);
}

long double PointsCursorY(int32_t Y)
{
    return PointsReadoutY(Choice.view, Y);
}

}  // namespace kurvo
