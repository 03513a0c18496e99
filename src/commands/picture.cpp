/*
 * Draws a session's picture and draws a finished one again k times as large. The content decides
 * the route: its zoom comes first, then the points, then f in its own view, and ShownBox and
 * ShownView choose in the same order, so the box they report matches what is on the canvas.
 */
#include "commands/picture.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/zoom.h"
#include "poly/vect.h"

namespace kurvo {

void DrawPointsOn(Canvas& canvas, PointsView& view, const PointsData& points, const std::vector<long double>& c)
{
    canvas.Clear();
    // Stored through the reference, so the caller keeps the mapping that the picture was drawn
    // with.
    view = FitPointsView(canvas, points.x, points.y, c);
    DrawPointsPicture(canvas, view, points.x, points.y);
    if (!c.empty())
        PlotPointsFit(canvas, view, c, clYellow);
}

Ink LectureInk(int k)
{
    // Red sits in the lowest byte of a colour and blue in the third, so 0xC80000 is a blue of 200.
    constexpr Color kDeepRed = 0x0000C8, kDeepBlue = 0xC80000;
    return {3 * k, {{clRed, kDeepRed}, {clYellow, kDeepBlue}, {clBlue, clBlack}}};
}

ViewBox ShownBox(const PictureState& picture)
{
    const PictureContent& content = picture.content;
    if (content.zoomed)
        return ShownBox(*content.zoomed);
    return content.points ? ShownBox(picture.points) : ShownBox(picture.f.view);
}

PointsView ShownView(const PictureState& picture)
{
    const PictureContent& content = picture.content;
    if (content.zoomed)
        return *content.zoomed;
    if (content.points)
        return picture.points;
    return ZoomedView(ShownBox(picture.f.view), picture.f.view.BoxW, picture.f.view.BoxH);
}

namespace {

// The ink of a canvas while an object of this class lives.
class InkOfCanvas {
public:
    // The old ink is copied before the new one is set, and the destructor puts it back on every
    // way out of the scope; a copy of this object would restore it twice, hence no copying.
    InkOfCanvas(Canvas& canvas, Ink ink) : canvas_(canvas), saved_(canvas.CurrentInk()) { canvas.SetInk(std::move(ink)); }
    ~InkOfCanvas() { canvas_.SetInk(saved_); }
    InkOfCanvas(const InkOfCanvas&) = delete;
    InkOfCanvas& operator=(const InkOfCanvas&) = delete;

private:
    Canvas& canvas_;
    Ink saved_;
};

void DrawZoomedContent(Canvas& canvas, const PictureState& picture, const PointsView& zoom)
{
    const PictureContent& content = picture.content;
    if (content.points) {
        DrawPointsPicture(canvas, zoom, content.points->x, content.points->y);
        if (!content.polynomial.empty())
            PlotPointsFit(canvas, zoom, content.polynomial, clYellow);
        return;
    }
    DrawZoomedFunction(canvas, zoom, picture.f.view.shown.target, content.polynomial);
}

}  // namespace

void DrawContentAgain(Canvas& scaled, const PictureState& picture, int k)
{
    const PictureContent& content = picture.content;
    // Outside lecture mode a default ink is set, so whatever ink the canvas had does not show in
    // the picture.
    const InkOfCanvas ink(scaled, content.lecture ? LectureInk(k) : Ink{});
    if (content.zoomed) {
        const PointsView& zoom = *content.zoomed;
        // The box stays the same and only the pixel sizes grow: 400 by 300 with k = 2 becomes 800
        // by 600.
        DrawZoomedContent(scaled, picture, ZoomedView(ShownBox(zoom), zoom.BoxW * k, zoom.BoxH * k, zoom.Margin * k));
        return;
    }
    if (content.points) {
        // A local view, so the one kept in the picture still fits the canvas of original size.
        PointsView view;
        DrawPointsOn(scaled, view, *content.points, content.polynomial);
        return;
    }
    const ViewState view = ScaledView(picture.f.view, k);
    const LinesOfView lines(view);
    DrawAxesInView(scaled, view);
    PlotFJoined(scaled, lines, view.shown.target);
    // Drawn after f and before the polynomial, which therefore lies on top.
    DrawFrame(scaled, view);
    if (!content.polynomial.empty())
        PlotPJoined(scaled, lines, MakeVect(content.polynomial));
}

}  // namespace kurvo
