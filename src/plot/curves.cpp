#include "plot/curves.h"

#include "plot/view.h"
#include "problem/func_y.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

inline constexpr Color kFunctionColor = clRed;
inline constexpr Color kPolynomialColor = clYellow;
inline constexpr Color kErasingColor = clBtnFace;

// One evaluation and one pixel per sample; no lines join the samples. A value is checked before
// it is mapped, so that an overflow is reported as such.
template <class Value>
void PlotCurve(Canvas& canvas, Color color, Value value)
{
    ForEachSample([&](long double x) {
        const long double y = value(x);
        canvas.SetPixel(PixelColumn(x), PixelRow(y), color);
    });
}

void PlotPolynomial(Canvas& canvas, const vect& c, Color color)
{
    PlotCurve(canvas, color, [&c](long double x) { return fault::Checked(PolyValue(c, x)); });
}

}  // namespace

void PlotF(Canvas& canvas)
{
    PlotCurve(canvas, kFunctionColor, func_y);  // func_y checks its own value
}

void PlotP(Canvas& canvas, const vect& c)
{
    PlotPolynomial(canvas, c, kPolynomialColor);
}

void ErasePlotP(Canvas& canvas, const vect& c)
{
    PlotPolynomial(canvas, c, kErasingColor);
}

}  // namespace kurvo
