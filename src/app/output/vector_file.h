// The picture of the drawing surface as SVG and as PDF, made of lines and texts rather than
// pixels, so that a handout stays sharp at any size: what the batch mode's --svg and --pdf write,
// and what the window saves.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <vector>

#include "commands/picture.h"
#include "plot/canvas.h"

namespace kurvo {

// A polynomial in powers of x shown over the picture besides its content (the optimum, an iterate
// picked to look at), with its legend, as the window shows it.
struct PictureOverlay {
    std::vector<long double> c;
    QColor color;
    QString legend;
};

// The picture as an SVG document, and as a PDF of one page of the canvas's size (a point for each
// pixel): the content that the canvas shows drawn as shapes (PictureShapes) with the texts in
// `font`, where it holds; otherwise (a picture that a command left half drawn) the canvas's pixels
// as an image. The overlays come over it, each with its legend.
QByteArray SvgBytes(const Canvas& canvas, const PictureState& picture, const std::vector<PictureOverlay>& overlays,
                    const QFont& font);
QByteArray PdfBytes(const Canvas& canvas, const PictureState& picture, const std::vector<PictureOverlay>& overlays,
                    const QFont& font);

}  // namespace kurvo
