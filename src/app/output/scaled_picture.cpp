/*
 * Makes an enlarged QImage of the canvas: content that still holds is drawn again on a larger
 * temporary canvas, and anything else falls back to enlarged pixels.
 */
#include "app/output/scaled_picture.h"

#include "app/window/qt_canvas.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

QImage Blocks(const Canvas& canvas, int k)
{
    const QImage image = CanvasImage(const_cast<Canvas&>(canvas)).copy();
    return image.scaled(image.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage ScaledPicture(const Canvas& canvas, const PictureState& picture, int k, const QFont& font)
{
    if (k == 1)
        return CanvasImage(const_cast<Canvas&>(canvas)).copy();
    if (!picture.content.Holds(canvas))
        return Blocks(canvas, k);
    fault::Preserve keep;
    QFont large = font;
    // The font must be sized in pixels: pixelSize() is -1 for one set in points.
    large.setPixelSize(font.pixelSize() * k);
    QtTextPainter painter(large);
    Canvas scaled(canvas.Width() * k, canvas.Height() * k, &painter);
    try {
        DrawContentAgain(scaled, picture, k);
    } catch (const Error&) {
        return Blocks(canvas, k);  // the drawing reports its faults only once, in the command
    }
    // The copy owns its pixels, as `scaled` ends with this function.
    return CanvasImage(scaled).copy();
}

}  // namespace kurvo
