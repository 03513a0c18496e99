#include "app/output/scaled_picture.h"

#include "app/window/qt_canvas.h"
#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "poly/vect.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

QImage Blocks(const Canvas& canvas, int k)
{
    const QImage image = CanvasImage(const_cast<Canvas&>(canvas)).copy();
    return image.scaled(image.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Restores the view on every way out of a drawing in another one.
class KeptView {
public:
    KeptView() : view_(View) {}
    ~KeptView() { View = view_; }
    KeptView(const KeptView&) = delete;
    KeptView& operator=(const KeptView&) = delete;

    const ViewState& Kept() const { return view_; }

private:
    ViewState view_;
};

// The picture of Draw and Start in the scaled view, in the order the commands draw it.
void DrawAgain(Canvas& canvas, const PictureContent& content)
{
    DrawAxesInView(canvas);
    PlotFJoined(canvas);
    DrawFrame(canvas);
    if (!content.polynomial.empty())
        PlotPJoined(canvas, MakeVect(content.polynomial));
}

}  // namespace

QImage ScaledPicture(const Canvas& canvas, const PictureContent& content, int k, const QFont& font)
{
    if (k == 1)
        return CanvasImage(const_cast<Canvas&>(canvas)).copy();
    if (!content.Holds(canvas))
        return Blocks(canvas, k);
    fault::Preserve keep;
    QFont large = font;
    large.setPixelSize(font.pixelSize() * k);
    QtTextPainter painter(large);
    Canvas scaled(canvas.Width() * k, canvas.Height() * k, &painter);
    KeptView view;
    View = ScaledView(view.Kept(), k);
    try {
        DrawAgain(scaled, content);
    } catch (const Error&) {
        return Blocks(canvas, k);  // the drawing reports its faults only once, in the command
    }
    return CanvasImage(scaled).copy();
}

}  // namespace kurvo
