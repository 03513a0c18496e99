// The picture of a session: f over [C; D] with its axes and frame, or the user's points, each in a
// view of its own, and what a finished command left on the canvas, which can be drawn again at
// another size.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plot/canvas.h"
#include "plot/points_picture.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "problem/points_file.h"

namespace kurvo {

// What the canvas shows once a command has finished it: f, or the points while they are fitted,
// each with the polynomial of a Start. It holds while the canvas has not been drawn on since.
struct PictureContent {
    bool drawn = false;
    uint64_t revision = 0;
    std::shared_ptr<const PointsData> points;  // null: f in the view of f
    std::vector<long double> polynomial;       // c0 … cn of the curve in yellow; none after a Draw
    // How the canvas shows it: at a zoom (none: the view of the command) and in lecture ink.
    std::optional<PointsView> zoomed;
    bool lecture = false;

    bool Holds(const Canvas& canvas) const { return drawn && canvas.Revision() == revision; }
};

struct PictureState {
    FunctionPicture f;  // the view of f, and what its curves keep within one command
    PointsView points;  // the view of the last picture of the points
    PictureContent content;
    // How the finished content is to be shown: the box of a zoom (none: the specified view) and
    // whether in lecture mode. The commands draw in the specified view and plain ink; the content
    // they finish is then shown this way.
    std::optional<ViewBox> zoom;
    bool lecture = false;
};

// Lecture mode's ink on a picture k times as large: lines 3·k pixels wide, f in a deep red, the
// polynomial in a deep blue and the axes in black, all far from the window colour on a projector.
Ink LectureInk(int k);

// The box the picture shows: its content's zoom, or the view the command drew in.
ViewBox ShownBox(const PictureState& picture);

// The mapping of the picture's pixels as the canvas shows them: its content's zoom, or the box
// of the command's view.
PointsView ShownView(const PictureState& picture);

// The picture of the points on a cleared surface in a view fitted to it; with c, the view takes
// in p over the points' x range and p is drawn in yellow.
void DrawPointsOn(Canvas& canvas, PointsView& view, const PointsData& points, const std::vector<long double>& c = {});

// The content drawn again on `scaled`, a canvas k times as large as the one it was drawn on, in
// the order the commands draw it, as the content is shown: at its zoom (ZoomedView on the larger
// surface, its margins k times as wide), or else f in its view scaled by k with every curve a line
// through its samples, or the points in a view fitted afresh to the larger surface; in lecture
// ink when the content is in lecture mode. Raises the faults of the drawing.
void DrawContentAgain(Canvas& scaled, const PictureState& picture, int k);

}  // namespace kurvo
