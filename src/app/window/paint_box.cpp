#include "app/window/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "runtime/fault.h"

namespace kurvo {

TPaintBox::TPaintBox(QWidget* parent, const QFont& font, const PictureState& picture)
    : QWidget(parent), font_(font), painter_(font), canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_),
      picture_(picture)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the canvas covers the whole surface
}

void TPaintBox::ShowNow()
{
    fault::Preserve keep;
    repaint();
}

QImage TPaintBox::Picture(int k)
{
    return ScaledPicture(canvas_, picture_, k, font_);
}

// Screen pixels per canvas pixel: the window's scale times the screen's pixels per point.
double TPaintBox::ScreenPixelsPerCanvasPixel() const
{
    return devicePixelRatioF() * width() / canvas_.Width();
}

// The smallest whole scale that gives the screen at least a pixel of the picture for each of its own.
int TPaintBox::FineScale() const
{
    constexpr double kRoundingSlack = 1e-6;
    return std::max(1, static_cast<int>(std::ceil(ScreenPixelsPerCanvasPixel() - kRoundingSlack)));
}

void TPaintBox::Refine()
{
    const int k = FineScale();
    const PictureContent& content = picture_.content;
    if (k == 1 || !content.Holds(canvas_)) {
        fine_ = QImage();
        return;
    }
    if (!fine_.isNull() && fineScale_ == k && fineRevision_ == content.revision)
        return;
    fine_ = ScaledPicture(canvas_, picture_, k, font_);
    fineScale_ = k;
    fineRevision_ = content.revision;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (size() == QSize(canvas_.Width(), canvas_.Height()) && devicePixelRatioF() == 1) {
        painter.drawImage(area, CanvasImage(canvas_), area);  // pixel for pixel
    } else {
        const PictureContent& content = picture_.content;
        const bool fine = !fine_.isNull() && content.Holds(canvas_) && fineRevision_ == content.revision;
        // The fine picture is shrunk smoothly to the screen's pixels; the canvas is shown in blocks,
        // as it is, while a command draws.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, fine && fineScale_ != ScreenPixelsPerCanvasPixel());
        painter.drawImage(rect(), fine ? fine_ : CanvasImage(canvas_));
        painter.scale(double(width()) / canvas_.Width(), double(height()) / canvas_.Height());
    }
    PaintOverlays(painter);
}

std::vector<PictureOverlay> TPaintBox::ShownOverlays() const
{
    std::vector<PictureOverlay> shown;
    for (const Overlay& overlay : overlays_)
        if (!overlay.curve.isEmpty())
            shown.push_back({overlay.c, overlay.color, overlay.legend});
    return shown;
}

QByteArray TPaintBox::SvgPicture() const
{
    return SvgBytes(canvas_, picture_, ShownOverlays(), font_);
}

QByteArray TPaintBox::PdfPicture() const
{
    return PdfBytes(canvas_, picture_, ShownOverlays(), font_);
}

void TPaintBox::SetOverlay(OverlayKind kind, Overlay overlay)
{
    overlays_[static_cast<int>(kind)] = std::move(overlay);
    update();
}

void TPaintBox::PaintOverlays(QPainter& painter) const
{
    int row = 0;
    for (const Overlay& overlay : overlays_) {
        if (!overlay.curve.isEmpty())
            PaintOverlay(painter, overlay, row++);
    }
}

// The curve as one line through its points, the legend in its row of the top right corner, in the
// canvas's pixels.
void TPaintBox::PaintOverlay(QPainter& painter, const Overlay& overlay, int row) const
{
    fault::Preserve keep;
    painter.setRenderHint(QPainter::Antialiasing, painter.transform().isScaling());
    painter.setPen(QPen(overlay.color, 1));
    painter.drawPolyline(overlay.curve);
    PaintLegend(painter, font_, canvas_.Width(), row, overlay.color, overlay.legend, palette().color(QPalette::Window));
}

// The cursor's pixel of the canvas, however large the surface is shown.
void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    const int X = static_cast<int>(std::floor(at.x() * canvas_.Width() / width()));
    const int Y = static_cast<int>(std::floor(at.y() * canvas_.Height() / height()));
    emit MouseMoved(X, Y);
}

}  // namespace kurvo
