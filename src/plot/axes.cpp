#include "plot/axes.h"

#include <algorithm>

#include "plot/view.h"
#include "runtime/convert.h"
#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo {

namespace {

inline constexpr Color kAxisColor = clBlue;
inline constexpr Color kFrameColor = clBlack;

// Arrowheads are two strokes back from the tip, 10 pixels along the axis and 6 to each side.
inline constexpr int32_t kArrowLength = 10;
inline constexpr int32_t kArrowHalfWidth = 6;

// "y" stands left of the vertical axis, level with its arrowhead's base; "x" above the tip of the
// horizontal one.
inline constexpr int32_t kYLetterLeft = 8;
inline constexpr int32_t kXLetterLeft = 18;
inline constexpr int32_t kXLetterAbove = 20;

// The labels of FMax and FMin start left of the vertical axis, those of −1, 1, C and D below the
// horizontal one.
inline constexpr int32_t kValueLabelLeft = 10;
inline constexpr int32_t kTickLabelBelow = 10;

void Stroke(LineSurface& surface, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    surface.MoveTo(x0, y0);
    surface.LineTo(x1, y1);
}

// The sign of C·D: for integer ends that of their 32-bit product, which wraps like the view's
// other integers.
int EndsProductSign(const Interval& ends)
{
    if (!HasIntegerEnds(ends))
        return ProductSign(ends.C, ends.D);
    const int32_t product = Mul32(IntegerEnd(ends.C), IntegerEnd(ends.D));
    return (product > 0) - (product < 0);
}

// Two lines along the edges nearest to where the origin would be.
void DrawEdgeAxes(LineSurface& surface, const ViewState& v)
{
    const long double C = v.shown.interval.C, D = v.shown.interval.D;
    const int32_t left = kViewMargin, top = kViewMargin;
    const int32_t right = Sub32(v.BoxW, kViewMargin), bottom = Sub32(v.BoxH, kViewMargin);
    if (C >= 0 && v.FMin >= 0) {
        Stroke(surface, left, top, left, bottom);
        Stroke(surface, right, bottom, left, bottom);
    } else if (D <= 0 && v.FMin >= 0) {
        Stroke(surface, right, top, right, bottom);
        Stroke(surface, right, bottom, left, bottom);
    } else if (D <= 0 && v.FMax <= 0) {
        Stroke(surface, left, top, right, top);
        Stroke(surface, right, top, right, bottom);
    } else if (C >= 0 && v.FMax <= 0) {
        Stroke(surface, left, top, right, top);
        Stroke(surface, left, top, left, bottom);
    }
}

// The vertical axis on column X0: from the top edge down, arrow at the top.
void DrawVerticalAxis(LineSurface& surface, const ViewState& v, int32_t X0)
{
    Stroke(surface, X0, 0, X0, Sub32(v.BoxH, kViewMargin));
    surface.TextOut(Sub32(X0, kYLetterLeft), kArrowLength, "y");
    Stroke(surface, X0, 0, Add32(X0, kArrowHalfWidth), kArrowLength);
    Stroke(surface, X0, 0, Sub32(X0, kArrowHalfWidth), kArrowLength);
}

// The horizontal axis on row Y0: from column 10 to the right edge, arrow at the right.
void DrawHorizontalAxis(LineSurface& surface, const ViewState& v, int32_t Y0)
{
    const int32_t base = Sub32(v.BoxW, kArrowLength);
    Stroke(surface, kViewMargin, Y0, v.BoxW, Y0);
    surface.TextOut(Sub32(v.BoxW, kXLetterLeft), Sub32(Y0, kXLetterAbove), "x");
    Stroke(surface, v.BoxW, Y0, base, Add32(Y0, kArrowHalfWidth));
    Stroke(surface, v.BoxW, Y0, base, Sub32(Y0, kArrowHalfWidth));
}

// On the integer mapping: the vertical axis when the integers C, C + 1, …, C + XSpan include 0,
// the horizontal one when the integers T, T − 1, …, T − YSpan from the top value T do.
void DrawIntegerAxes(LineSurface& surface, const ViewState& v)
{
    const int32_t C = IntegerEnd(v.shown.interval.C);
    if (C <= 0 && 0 <= Add32(C, v.XSpan))
        DrawVerticalAxis(surface, v, v.X0);
    const int32_t T = TopValue(v);
    if (Sub32(T, v.YSpan) <= 0 && 0 <= T)
        DrawHorizontalAxis(surface, v, v.Y0);
}

// On the sound mapping each axis lies where 0 is, when that is on the surface.
void DrawSoundAxes(LineSurface& surface, const ViewState& v)
{
    if (v.shown.interval.C <= 0 && 0 <= v.shown.interval.D)
        DrawVerticalAxis(surface, v, PixelColumn(v, 0));
    const int32_t row = PixelRow(v, 0);
    if (0 <= row && row < v.BoxH)
        DrawHorizontalAxis(surface, v, row);
}

// Y0 − Round(KY·value): the rounded product, where a curve point takes the rounded difference.
int32_t LabelRow(const ViewState& v, long double value)
{
    const int32_t scaled = RoundToInt32(v.KY * LimitValue(value));
    return RoundToInt32(static_cast<long double>(v.Y0) - scaled);
}

// In this order: later labels cover earlier ones (C and D lie over −1 and 1 on [−1; 1]).
void DrawIntegerLabels(LineSurface& surface, const ViewState& v)
{
    const int32_t C = IntegerEnd(v.shown.interval.C), D = IntegerEnd(v.shown.interval.D);
    const int32_t valueColumn = Sub32(v.X0, kValueLabelLeft);
    const int32_t tickRow = Add32(v.Y0, kTickLabelBelow);
    surface.TextOut(valueColumn, LabelRow(v, v.FMax), HundredthsText(v.FMax));
    surface.TextOut(valueColumn, LabelRow(v, v.FMin), HundredthsText(v.FMin));
    surface.TextOut(Sub32(v.X0, v.KX), tickRow, "-1");
    surface.TextOut(Add32(v.X0, v.KX), tickRow, "1");
    surface.TextOut(Add32(v.X0, Mul32(C, v.KX)), tickRow, IntToStr(C));
    surface.TextOut(Add32(v.X0, Mul32(D, v.KX)), tickRow, IntToStr(D));
}

// The rows a text takes below its top, with room to spare: the sound mapping keeps every text
// that it moves onto the surface that far above the bottom edge.
inline constexpr int32_t kTextRows = 16;

// The pixel nearest to `at` that keeps `size` pixels from it on the `extent` pixels of the surface.
int32_t Within(long double at, int32_t size, int32_t extent)
{
    return RoundToInt32(std::clamp<long double>(at, 0, std::max(extent - size, 0)));
}

// A tick label below the horizontal axis. Ticks between C and D are read wholly on the surface;
// −1 and 1 beyond them stand where they are, off the surface or at its edge.
void SoundTickLabel(LineSurface& surface, const ViewState& v, long double value, const std::string& text, int32_t row)
{
    const long double at = ExactColumn(v, value);
    const bool inside = v.shown.interval.C <= value && value <= v.shown.interval.D;
    surface.TextOut(inside ? Within(at, surface.TextWidth(text), v.BoxW) : RoundToInt32(at), row, text);
}

// On the sound mapping the labels of FMax and FMin, and those below the axis, are moved onto the
// surface where they would leave it. The ends are written in the general number format, which
// writes an integer end as the integer mapping does.
void DrawSoundLabels(LineSurface& surface, const ViewState& v)
{
    const long double C = v.shown.interval.C, D = v.shown.interval.D;
    const long double valueColumn = ExactColumn(v, 0) - kValueLabelLeft;
    for (long double value : {v.FMax, v.FMin}) {
        const std::string text = HundredthsText(value);
        surface.TextOut(Within(valueColumn, surface.TextWidth(text), v.BoxW),
                       Within(ExactRow(v, value), kTextRows, v.BoxH), text);
    }
    const int32_t tickRow = Within(ExactRow(v, 0) + kTickLabelBelow, kTextRows, v.BoxH);
    SoundTickLabel(surface, v, -1, "-1", tickRow);
    SoundTickLabel(surface, v, 1, "1", tickRow);
    SoundTickLabel(surface, v, C, FloatToStr(C), tickRow);
    SoundTickLabel(surface, v, D, FloatToStr(D), tickRow);
}

}  // namespace

void DrawAxes(Canvas& canvas, ViewState& view)
{
    ComputeView(view, canvas);
    DrawAxesInView(canvas, view);
}

void DrawAxesInView(LineSurface& surface, const ViewState& v)
{
    surface.SetPenColor(kAxisColor);
    if (EndsProductSign(v.shown.interval) > 0 && ProductSign(v.FMin, v.FMax) > 0)
        DrawEdgeAxes(surface, v);
    else if (v.Sound)
        DrawSoundAxes(surface, v);
    else
        DrawIntegerAxes(surface, v);
    if (v.Sound)
        DrawSoundLabels(surface, v);
    else
        DrawIntegerLabels(surface, v);
}

void DrawFrame(LineSurface& surface, const ViewState& v)
{
    const int32_t right = Sub32(v.BoxW, 1), bottom = Sub32(v.BoxH, 1);
    surface.SetPenColor(kFrameColor);
    surface.MoveTo(0, 0);
    surface.LineTo(0, bottom);
    surface.LineTo(right, bottom);
    surface.LineTo(right, 0);
    surface.LineTo(0, 0);
}

}  // namespace kurvo
