#include "app/window/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>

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
