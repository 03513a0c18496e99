/*
 * Finds the scale at which a design fits a room and moves the form's direct children to it. Apply
 * works from the places recorded on leaving scale 1, never from the current geometry, so rounding
 * errors do not add up over repeated resizes. The font is set first, because label sizes are then
 * measured with it.
 */
#include "app/window/form_scale.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace kurvo {

// The sides of `design` and `fontPixels` are divisors, so they must be above 0.
double FittingScale(QSize design, QSize room, int fontPixels)
{
    const double fit = std::min(double(room.width()) / design.width(), double(room.height()) / design.height());
    constexpr double kSlack = 1e-9;  // a room of exactly the design's size is scale 1
    // Rounded down so that the form stays within the room: a fit of 0.8 with a 12-pixel font gives
    // 9.6, hence 9 pixels and scale 0.75.
    const int pixels = std::max(kSmallestFontPixels, static_cast<int>(std::floor(fit * fontPixels + kSlack)));
    return double(pixels) / fontPixels;
}

void FormScale::TakeLayout()
{
    layout_.clear();
    for (QWidget* control : form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Windows owned by the form are its children too, but their geometry is in screen
        // coordinates.
        if (control->isWindow())
            continue;
        auto* label = qobject_cast<QLabel*>(control);
        const bool sizedToCaption = label && !label->wordWrap() && label->size() == label->sizeHint();
        layout_.push_back({control, control->geometry(), sizedToCaption});
    }
    font_ = form_.font();
}

int FormScale::Scaled(int length) const
{
    return static_cast<int>(std::lround(length * factor_));
}

// Edges are scaled, not sizes, so that controls that meet in the layout still meet.
QRect FormScale::Scaled(const QRect& rect) const
{
    const int left = Scaled(rect.left()), top = Scaled(rect.top());
    // At factor 1.5, left 3 and width 3 give edges 5 and 9, hence width 4; scaling the width
    // itself would give 5 and overlap a neighbour at 6.
    return QRect(left, top, Scaled(rect.left() + rect.width()) - left, Scaled(rect.top() + rect.height()) - top);
}

bool FormScale::Apply(double factor)
{
    if (factor == factor_)
        return false;
    if (factor_ == 1)
        TakeLayout();
    factor_ = factor;
    QFont font = font_;
    // The form's font must be set in pixels: pixelSize() is −1 for a font set in points.
    font.setPixelSize(static_cast<int>(std::lround(font_.pixelSize() * factor)));
    form_.setFont(font);
    for (const Place& place : layout_) {
        // The control has been deleted since its place was taken.
        if (!place.control)
            continue;
        const QRect rect = Scaled(place.rect);
        auto* label = qobject_cast<QLabel*>(place.control.data());
        if (place.sizedToCaption) {
            label->move(rect.topLeft());
            label->adjustSize();
        } else if (label && label->wordWrap()) {  // a label of several lines keeps its width
            label->setGeometry(rect.x(), rect.y(), rect.width(), label->heightForWidth(rect.width()));
        } else {
            place.control->setGeometry(rect);
        }
    }
    return true;
}

}  // namespace kurvo
