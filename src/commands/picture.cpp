#include "commands/picture.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "poly/vect.h"

namespace kurvo {

void DrawPointsOn(Canvas& canvas, PointsView& view, const PointsData& points, const std::vector<long double>& c)
{
    canvas.Clear();
    view = FitPointsView(canvas, points.x, points.y, c);
    DrawPointsPicture(canvas, view, points.x, points.y);
    if (!c.empty())
        PlotPointsFit(canvas, view, c, clYellow);
}

void DrawContentAgain(Canvas& scaled, const PictureState& picture, int k)
{
    const PictureContent& content = picture.content;
    if (content.points) {
        PointsView view;
        DrawPointsOn(scaled, view, *content.points, content.polynomial);
        return;
    }
    const ViewState view = ScaledView(picture.f.view, k);
    DrawAxesInView(scaled, view);
    PlotFJoined(scaled, view);
    DrawFrame(scaled, view);
    if (!content.polynomial.empty())
        PlotPJoined(scaled, view, MakeVect(content.polynomial));
}

}  // namespace kurvo
