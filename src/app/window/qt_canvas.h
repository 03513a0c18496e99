// The canvas of PaintBox1 in the window toolkit's terms: its colours, its pixels as an image, and
// the painter of its texts.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "plot/canvas.h"

namespace kurvo {

QColor ToQColor(Color color);

// The canvas's pixels as an image, without a copy: drawing into either changes both.
QImage CanvasImage(Canvas& canvas);

// The legend of a curve shown over the picture, in its row (from 0) of the top right corner of a
// canvas `canvasWidth` pixels wide: a box in `background` with a sample of the curve's line and
// the text.
void PaintLegend(QPainter& painter, const QFont& font, int canvasWidth, int row, const QColor& color,
                 const QString& legend, const QColor& background);

// Draws the texts of the plot in the given font, clWindowText on clBtnFace.
class QtTextPainter : public TextPainter {
public:
    explicit QtTextPainter(const QFont& font) : font_(font) {}
    int DrawText(Canvas& canvas, int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) const override;

private:
    QFont font_;
};

}  // namespace kurvo
