// The picture of PaintBox1 at k times its size, for a screen of more pixels per point and for
// handouts: drawn afresh at that size where the window knows what the picture shows, so that
// curves, lines and texts stay one fine pixel thin and sharp instead of k × k blocks.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <vector>

#include "plot/canvas.h"

namespace kurvo {

// What the commands left on the canvas, as far as it can be drawn again: f with its axes and
// frame after a Draw or a Start (the function and the view of the picture stay in View), and the
// polynomial of a Start. It holds while the canvas has not been drawn on since (its revision).
struct PictureContent {
    bool drawn = false;
    uint64_t revision = 0;
    std::vector<long double> polynomial;  // the coefficients c0 … cn of the curve in yellow; none after a Draw

    bool Holds(const Canvas& canvas) const { return drawn && canvas.Revision() == revision; }
};

// The canvas at k times its size (k ≥ 1): for k = 1 its own pixels; for a content that holds, the
// picture drawn again in the view scaled by k with the font k times as large, and each curve a line
// through its samples rather than a pixel at each; otherwise (a
// picture that a command left half drawn, or a content that the drawing refuses) its pixels, each
// a k × k block. The view and every other program-wide state are left as they were.
QImage ScaledPicture(const Canvas& canvas, const PictureContent& content, int k, const QFont& font);

}  // namespace kurvo
