/*
 * Shows a canvas held in memory as a widget: a paint event copies pixels from it and draws nothing
 * anew, and mouse moves go out as a signal in widget coordinates.
 */
#include "app/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/fault.h"

namespace kurvo {

TPaintBox::TPaintBox(QWidget* parent, const QFont& font)
    : QWidget(parent), painter_(font), canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_)
{
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the canvas covers the whole surface
}

void TPaintBox::ShowNow()
{
    fault::Preserve keep;
    repaint();
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The same rectangle is source and target, so pixels are copied one to one.
    QRect area = event->rect();
    painter.drawImage(area, CanvasImage(canvas_), area);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    emit MouseMoved(at.x(), at.y());
}

}  // namespace kurvo
