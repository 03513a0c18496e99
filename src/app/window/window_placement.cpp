#include "app/window/window_placement.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/application.h"

namespace kurvo {

namespace {

constexpr QPoint kWindowPosition(252, 199);
constexpr QSize kWindowOuterSize(1110, 701);

}  // namespace

void WindowPlacement::PlaceAsLaidOut()
{
    window_.move(kWindowPosition);
    window_.resize(kWindowOuterSize);
}

void WindowPlacement::Shown()
{
    KeepOnScreen();
    FitOuterSize();
}

void WindowPlacement::Moved()
{
    FitOuterSize();
}

// The client area that the layout was made for: the outer size less the frame.
QSize WindowPlacement::LayoutClientSize() const
{
    const QMargins frame = window_.windowHandle() ? window_.windowHandle()->frameMargins() : QMargins();
    return kWindowOuterSize.shrunkBy(frame);
}

bool WindowPlacement::ScaleToFit()
{
    return scale_.Apply(FittingScale(LayoutClientSize(), window_.size(), kWindowFontPixelSize));
}

// The frame is known only once the window manager has framed the window; until then the client
// area takes the whole outer size.
void WindowPlacement::FitOuterSize()
{
    if (outerSizeFitted_ || !window_.windowHandle())
        return;
    QMargins frame = window_.windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    outerSizeFitted_ = true;
    window_.resize(kWindowOuterSize.shrunkBy(frame));
    KeepOnScreen();
}

// On a screen too small for the window at its place (a 1366 × 768 laptop), the window keeps its
// size and moves just enough to be seen whole. On one too small for its size (a large scale
// factor), it shrinks until it fits, with its contents.
void WindowPlacement::KeepOnScreen()
{
    if (!window_.screen())
        return;
    const QRect available = window_.screen()->availableGeometry();
    QRect frame(kWindowPosition, kWindowOuterSize);
    if (frame.width() > available.width() || frame.height() > available.height()) {
        const QSize border = kWindowOuterSize - LayoutClientSize();
        const double scale = FittingScale(LayoutClientSize(), available.size() - border, kWindowFontPixelSize);
        // Rounded up, so that the contents take the scale in the size: a whole number of points
        // that the scale fitted into.
        const QSize client(static_cast<int>(std::ceil(LayoutClientSize().width() * scale)),
                           static_cast<int>(std::ceil(LayoutClientSize().height() * scale)));
        window_.resize(client);
        frame.setSize(client + border);
    }
    const QPoint place = PlaceOnScreen(frame, available).topLeft();
    if (place != window_.pos())
        window_.move(place);
}

QRect PlaceOnScreen(QRect frame, QRect available)
{
    // Along each axis: moved back from the far edge, but never past the near one.
    const auto fit = [](int at, int size, int from, int extent) {
        return std::max(from, std::min(at, from + extent - size));
    };
    frame.moveTo(fit(frame.x(), frame.width(), available.x(), available.width()),
                 fit(frame.y(), frame.height(), available.y(), available.height()));
    return frame;
}

}  // namespace kurvo
