#include "app/window/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "runtime/fault.h"

namespace kurvo {

QColor ToQColor(Color color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QImage CanvasImage(Canvas& canvas)
{
    // Each pixel holds the bytes R, G, B, A in memory.
    return QImage(reinterpret_cast<uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                  QImage::Format_RGBA8888);
}

void PaintLegend(QPainter& painter, const QFont& font, int canvasWidth, int row, const QColor& color,
                 const QString& legend, const QColor& background)
{
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int sample = 20, gap = 6, margin = 8;
    const int width = sample + gap + metrics.horizontalAdvance(legend);
    const int height = metrics.height() + gap;
    const QRect box(canvasWidth - margin - width - 2 * gap, margin + row * (height + gap), width + 2 * gap, height);
    painter.fillRect(box, background);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    const int middle = box.center().y();
    painter.setPen(QPen(color, 1));
    painter.drawLine(box.left() + gap, middle, box.left() + gap + sample, middle);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(box.left() + 2 * gap + sample, middle + metrics.ascent() / 2 - 1), legend);
}

namespace {

// Whether a box of width × height at (x, y) covers a pixel of the canvas. Labels of far-off values
// stand anywhere in the 32-bit plane, where Qt's integer rectangles and the baseline would overflow.
bool Overlaps(const Canvas& canvas, int x, int y, int width, int height)
{
    return x < canvas.Width() && int64_t{x} + width > 0 && y < canvas.Height() && int64_t{y} + height > 0;
}

}  // namespace

int QtTextPainter::TextWidth(const std::string& text) const
{
    fault::Preserve keep;
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

int QtTextPainter::DrawText(Canvas& canvas, int x, int y, const std::string& text)
{
    fault::Preserve keep;
    QString s = QString::fromStdString(text);
    QFontMetrics metrics(font_);
    int width = TextWidth(text);
    if (!Overlaps(canvas, x, y, width, metrics.height()))
        return width;
    QImage image = CanvasImage(canvas);
    QPainter painter(&image);
    painter.fillRect(x, y, width, metrics.height(), ToQColor(clBtnFace));
    painter.setFont(font_);
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(x, y + metrics.ascent(), s);
    return width;
}

}  // namespace kurvo
