// The picture of PaintBox1 at k times its size, for a screen of more pixels per point and for
// handouts: drawn afresh at that size where the window knows what the picture shows, so that
// curves, lines and texts stay one fine pixel thin and sharp instead of k × k blocks.
#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <vector>

#include "commands/picture.h"
#include "plot/canvas.h"

namespace kurvo {

// The canvas at k times its size (k ≥ 1): for k = 1 its own pixels; for a content of the picture
// that holds, the content drawn again at that size (DrawContentAgain) with the font k times as
// large; otherwise (a picture that a command left half drawn, or a content that the drawing
// refuses) its pixels, each a k × k block. The picture is left as it was.
QImage ScaledPicture(const Canvas& canvas, const PictureState& picture, int k, const QFont& font);

}  // namespace kurvo
