#include "app/window/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "runtime/fault.h"

namespace kurvo {

TPaintBox::TPaintBox(QWidget* parent, const QFont& font)
    : QWidget(parent), painter_(font), canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_)
{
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
    QRect area = event->rect();
    painter.drawImage(area, CanvasImage(canvas_), area);
    PaintOverlay(painter);
}

void TPaintBox::SetOverlay(Overlay overlay)
{
    overlay_ = std::move(overlay);
    update();
}

// The curve as one line through its points, the legend in the top right corner.
void TPaintBox::PaintOverlay(QPainter& painter) const
{
    if (overlay_.curve.isEmpty())
        return;
    fault::Preserve keep;
    painter.setPen(QPen(overlay_.color, 1));
    painter.drawPolyline(overlay_.curve);
    const QFontMetrics metrics(font());
    const int sample = 20, gap = 6, margin = 8;
    const int width = sample + gap + metrics.horizontalAdvance(overlay_.legend);
    const QRect box(this->width() - margin - width - 2 * gap, margin, width + 2 * gap, metrics.height() + gap);
    painter.fillRect(box, palette().color(QPalette::Window));
    painter.setPen(Qt::black);
    painter.drawRect(box);
    const int middle = box.center().y();
    painter.setPen(QPen(overlay_.color, 1));
    painter.drawLine(box.left() + gap, middle, box.left() + gap + sample, middle);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(box.left() + 2 * gap + sample, middle + metrics.ascent() / 2 - 1), overlay_.legend);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    emit MouseMoved(at.x(), at.y());
}

}  // namespace kurvo
