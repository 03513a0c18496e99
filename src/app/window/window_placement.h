// The window on its screen: at its place and outer size, the outer size including the frame that
// the window manager adds; moved just enough to be seen whole where the screen is too small for
// it at its place, shrunk with its contents where the screen is too small for its size; its
// contents scaled as one with its size (FormScale).
#pragma once

#include <QRect>
#include <QWidget>

#include "app/window/form_scale.h"

namespace kurvo {

// The window's frame `frame` moved just enough to lie within `available`, the screen's area
// without its panels; to its top-left corner along an axis where it is too large.
QRect PlaceOnScreen(QRect frame, QRect available);

class WindowPlacement {
public:
    WindowPlacement(QWidget& window, FormScale& scale) : window_(window), scale_(scale) {}

    // Before the window is first shown.
    void PlaceAsLaidOut();
    void Shown();
    void Moved();
    // After a resize: the contents fill as much of the client area as they can at their
    // proportions, at the layout's own size scale 1. Whether their scale changed.
    bool ScaleToFit();

private:
    QSize LayoutClientSize() const;
    void FitOuterSize();
    void KeepOnScreen();

    QWidget& window_;
    FormScale& scale_;
    bool outerSizeFitted_ = false;
};

}  // namespace kurvo
