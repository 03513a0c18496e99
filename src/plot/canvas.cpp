#include "plot/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/int32.h"

namespace kurvo {

namespace {

// ceil(a / b) for b > 0; C++ division truncates toward zero.
__int128 CeilDiv(__int128 a, __int128 b)
{
    __int128 q = a / b;
    return a % b != 0 && a > 0 ? q + 1 : q;
}

// Walks the pixels of a line of `steps` > 0 unit steps along its major axis (from `major0`, in
// the direction of the sign of `run`) that lie on the `extent` positions of the surface, and
// gives each with its minor coordinate: minor0 plus the integer nearest i·rise/steps at step i, a
// tie going to the smaller one. Steps off the surface are skipped, not walked.
template <class Visit>
void ForEachLinePixel(int64_t major0, int64_t run, int64_t minor0, int64_t rise, int64_t extent,
                      Visit visit)
{
    const int64_t steps = std::abs(run);
    const int64_t dir = run > 0 ? 1 : -1;
    // Steps i with 0 <= major0 + dir·i < extent.
    const int64_t first = std::max<int64_t>(0, dir > 0 ? -major0 : major0 - (extent - 1));
    const int64_t last = std::min<int64_t>(steps - 1, dir > 0 ? extent - 1 - major0 : major0);
    for (int64_t i = first; i <= last; ++i) {
        // nearest integer to i·rise/steps, ties down: ceil((2·i·rise − steps) / (2·steps))
        const auto offset = CeilDiv(__int128{2} * i * rise - steps, __int128{2} * steps);
        visit(major0 + dir * i, minor0 + static_cast<int64_t>(offset));
    }
}

}  // namespace

Canvas::Canvas(int width, int height, TextPainter* painter)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), painter_(painter),
      pixels_(static_cast<size_t>(width_) * height_, kOpaque | clBtnFace)
{
}

void Canvas::PutPixel(int64_t x, int64_t y, Color color)
{
    if (!ink_.Plain()) {
        InkPixel(x, y, color);
        return;
    }
    if (Inside64(x, y))
        pixels_[Index(static_cast<int>(x), static_cast<int>(y))] = kOpaque | color;
}

// A square of the ink's width centred on the pixel (one more to the right and below where even),
// in the colour the ink gives for `color`.
void Canvas::InkPixel(int64_t x, int64_t y, Color color)
{
    for (const auto& [from, to] : ink_.recolor)
        if (color == from) {
            color = to;
            break;
        }
    const int64_t low = -(ink_.width - 1) / 2, high = ink_.width / 2;
    for (int64_t dy = low; dy <= high; ++dy)
        for (int64_t dx = low; dx <= high; ++dx)
            if (Inside64(x + dx, y + dy))
                pixels_[Index(static_cast<int>(x + dx), static_cast<int>(y + dy))] = kOpaque | color;
}

void Canvas::MoveTo(int x, int y)
{
    pen_x_ = x;
    pen_y_ = y;
}

void Canvas::DrawLine(int x0, int y0, int x1, int y1)
{
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const Color color = pen_color_;
    if (dx == 0 && dy == 0)
        return;
    if (std::abs(dx) >= std::abs(dy))
        ForEachLinePixel(x0, dx, y0, dy, width_,
                         [&](int64_t x, int64_t y) { PutPixel(x, y, color); });
    else
        ForEachLinePixel(y0, dy, x0, dx, height_,
                         [&](int64_t y, int64_t x) { PutPixel(x, y, color); });
}

void Canvas::LineTo(int x, int y)
{
    ++revision_;
    DrawLine(pen_x_, pen_y_, x, y);
    MoveTo(x, y);
}

void Canvas::TextOut(int x, int y, const std::string& text)
{
    ++revision_;
    const int width = painter_ ? painter_->DrawText(*this, x, y, text) : 0;
    MoveTo(Add32(x, width), y);
}

void Canvas::Clear()
{
    ++revision_;
    std::fill(pixels_.begin(), pixels_.end(), kOpaque | clBtnFace);
}

}  // namespace kurvo
