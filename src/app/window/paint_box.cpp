#include "app/window/paint_box.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <utility>

#include "runtime/fault.h"

namespace kurvo {

TPaintBox::TPaintBox(QWidget* parent, const QFont& font, const PictureState& picture)
    : QWidget(parent), font_(font), painter_(font), canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_),
      picture_(picture)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // the canvas covers the whole surface
    QApplication::instance()->installEventFilter(this);  // + − and Home wherever they type nothing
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
    PaintBand(painter);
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
    painter.setPen(QPen(overlay.color, overlayWidth_));
    painter.drawPolyline(overlay.curve);
    PaintLegend(painter, font_, canvas_.Width(), row, overlay.color, overlay.legend, palette().color(QPalette::Window));
}

void TPaintBox::SetOverlayWidth(int width)
{
    overlayWidth_ = width;
    update();
}

QPointF TPaintBox::CanvasPoint(QPointF at) const
{
    return {at.x() * canvas_.Width() / width(), at.y() * canvas_.Height() / height()};
}

// The cursor's pixel of the canvas, however large the surface is shown.
void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = CanvasPoint(event->position());
    emit MouseMoved(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (drag_ == Drag::Pan && at != dragAt_)
        emit PanAsked(at - std::exchange(dragAt_, at));
    else if (drag_ == Drag::Band) {
        dragAt_ = at;
        update();
    }
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    drag_ = event->modifiers() & Qt::ShiftModifier ? Drag::Band : Drag::Pan;
    dragFrom_ = dragAt_ = CanvasPoint(event->position());
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Drag drag = std::exchange(drag_, Drag::None);
    if (drag == Drag::Band) {
        update();
        emit BoxAsked(QRectF(dragFrom_, CanvasPoint(event->position())).normalized());
    }
}

void TPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit HomeAsked();
}

// A notch of the wheel (120 eighths of a degree) zooms in or out this many times.
constexpr double kWheelZoom = 1.25;
constexpr double kWheelNotch = 120;

void TPaintBox::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    emit ZoomAsked(std::pow(kWheelZoom, delta / kWheelNotch), CanvasPoint(event->position()));
    event->accept();
}

// The box chosen so far, dashed, in the canvas's pixels.
void TPaintBox::PaintBand(QPainter& painter) const
{
    if (drag_ != Drag::Band)
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(dragFrom_, dragAt_).normalized());
}

namespace {

// The keys belong to a widget that types, chooses or slides with them.
bool TypesWithKeys(const QObject* receiver)
{
    return qobject_cast<const QLineEdit*>(receiver) || qobject_cast<const QAbstractSpinBox*>(receiver) ||
           qobject_cast<const QComboBox*>(receiver) || qobject_cast<const QAbstractSlider*>(receiver) ||
           qobject_cast<const QAbstractItemView*>(receiver);
}

}  // namespace

// + (or =, its key without Shift) and − zoom about the centre, Home asks for the specified view.
bool TPaintBox::ZoomKey(const QKeyEvent& key)
{
    const QPointF centre(canvas_.Width() / 2.0, canvas_.Height() / 2.0);
    switch (key.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: emit ZoomAsked(kWheelZoom, centre); return true;
    case Qt::Key_Minus: emit ZoomAsked(1 / kWheelZoom, centre); return true;
    case Qt::Key_Home: emit HomeAsked(); return true;
    default: return false;
    }
}

bool TPaintBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!widget || widget->window() != window() || TypesWithKeys(watched) ||
        (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return false;
    return ZoomKey(*key);
}

}  // namespace kurvo
