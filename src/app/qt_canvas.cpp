/*
 * Joins the canvas's pixel memory to Qt: colours are unpacked for QColor, the pixels are wrapped
 * as a QImage, and text is painted through that image straight into the canvas.
 */
#include "app/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "runtime/fault.h"

namespace kurvo {

QColor ToQColor(Color color)
{
    // Red is the low byte: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The image shares the canvas's memory and must not outlive it; a caller that keeps it takes a
// copy().
QImage CanvasImage(Canvas& canvas)
{
    // Each pixel holds the bytes R, G, B, A in memory.
    return QImage(reinterpret_cast<uchar*>(canvas.Pixels()), canvas.Width(), canvas.Height(),
                  QImage::Format_RGBA8888);
}

int QtTextPainter::DrawText(Canvas& canvas, int x, int y, const std::string& text)
{
    fault::Preserve keep;
    QString s = QString::fromStdString(text);
    QFontMetrics metrics(font_);
    int width = metrics.horizontalAdvance(s);
    QImage image = CanvasImage(canvas);
    QPainter painter(&image);
    painter.fillRect(x, y, width, metrics.height(), ToQColor(clBtnFace));
    painter.setFont(font_);
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(x, y + metrics.ascent(), s);
    return width;
}

}  // namespace kurvo
