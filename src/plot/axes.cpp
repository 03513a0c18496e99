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

void Stroke(Canvas& canvas, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    canvas.MoveTo(x0, y0);
    canvas.LineTo(x1, y1);
}

// Two lines along the edges nearest to where the origin would be.
void DrawEdgeAxes(Canvas& canvas, const ViewState& v)
{
    const int32_t C = v.shown.C, D = v.shown.D;
    const int32_t left = kViewMargin, top = kViewMargin;
    const int32_t right = Sub32(v.BoxW, kViewMargin), bottom = Sub32(v.BoxH, kViewMargin);
    if (C >= 0 && v.FMin >= 0) {
        Stroke(canvas, left, top, left, bottom);
        Stroke(canvas, right, bottom, left, bottom);
    } else if (D <= 0 && v.FMin >= 0) {
        Stroke(canvas, right, top, right, bottom);
        Stroke(canvas, right, bottom, left, bottom);
    } else if (D <= 0 && v.FMax <= 0) {
        Stroke(canvas, left, top, right, top);
        Stroke(canvas, right, top, right, bottom);
    } else if (C >= 0 && v.FMax <= 0) {
        Stroke(canvas, left, top, right, top);
        Stroke(canvas, left, top, left, bottom);
    }
}

// The vertical axis on column X0: from the top edge down, arrow at the top.
void DrawVerticalAxis(Canvas& canvas, const ViewState& v, int32_t X0)
{
    Stroke(canvas, X0, 0, X0, Sub32(v.BoxH, kViewMargin));
    canvas.TextOut(Sub32(X0, kYLetterLeft), kArrowLength, "y");
    Stroke(canvas, X0, 0, Add32(X0, kArrowHalfWidth), kArrowLength);
    Stroke(canvas, X0, 0, Sub32(X0, kArrowHalfWidth), kArrowLength);
}

// The horizontal axis on row Y0: from column 10 to the right edge, arrow at the right.
void DrawHorizontalAxis(Canvas& canvas, const ViewState& v, int32_t Y0)
{
    const int32_t base = Sub32(v.BoxW, kArrowLength);
    Stroke(canvas, kViewMargin, Y0, v.BoxW, Y0);
    canvas.TextOut(Sub32(v.BoxW, kXLetterLeft), Sub32(Y0, kXLetterAbove), "x");
    Stroke(canvas, v.BoxW, Y0, base, Add32(Y0, kArrowHalfWidth));
    Stroke(canvas, v.BoxW, Y0, base, Sub32(Y0, kArrowHalfWidth));
}

// On the integer mapping: the vertical axis when the integers C, C + 1, …, C + XSpan include 0,
// the horizontal one when the integers T, T − 1, …, T − YSpan from the top value T do.
void DrawIntegerAxes(Canvas& canvas, const ViewState& v)
{
    if (v.shown.C <= 0 && 0 <= Add32(v.shown.C, v.XSpan))
        DrawVerticalAxis(canvas, v, v.X0);
    const int32_t T = TopValue(v);
    if (Sub32(T, v.YSpan) <= 0 && 0 <= T)
        DrawHorizontalAxis(canvas, v, v.Y0);
}

// On the sound mapping each axis lies where 0 is, when that is on the surface.
void DrawSoundAxes(Canvas& canvas, const ViewState& v)
{
    if (v.shown.C <= 0 && 0 <= v.shown.D)
        DrawVerticalAxis(canvas, v, PixelColumn(v, 0));
    const int32_t row = PixelRow(v, 0);
    if (0 <= row && row < v.BoxH)
        DrawHorizontalAxis(canvas, v, row);
}

// Y0 − Round(KY·value): the rounded product, where a curve point takes the rounded difference.
int32_t LabelRow(const ViewState& v, long double value)
{
    const int32_t scaled = RoundToInt32(v.KY * LimitValue(value));
    return RoundToInt32(static_cast<long double>(v.Y0) - scaled);
}

// In this order: later labels cover earlier ones (C and D lie over −1 and 1 on [−1; 1]).
void DrawIntegerLabels(Canvas& canvas, const ViewState& v)
{
    const int32_t C = v.shown.C, D = v.shown.D;
    const int32_t valueColumn = Sub32(v.X0, kValueLabelLeft);
    const int32_t tickRow = Add32(v.Y0, kTickLabelBelow);
    canvas.TextOut(valueColumn, LabelRow(v, v.FMax), HundredthsText(v.FMax));
    canvas.TextOut(valueColumn, LabelRow(v, v.FMin), HundredthsText(v.FMin));
    canvas.TextOut(Sub32(v.X0, v.KX), tickRow, "-1");
    canvas.TextOut(Add32(v.X0, v.KX), tickRow, "1");
    canvas.TextOut(Add32(v.X0, Mul32(C, v.KX)), tickRow, IntToStr(C));
    canvas.TextOut(Add32(v.X0, Mul32(D, v.KX)), tickRow, IntToStr(D));
}

// The rows a text takes below its top, with room to spare: the sound mapping keeps every text
// that it moves onto the surface that far above the bottom edge.
inline constexpr int32_t kTextRows = 16;

// The pixel nearest to `at` that keeps `size` pixels from it on the `extent` pixels of the surface.
int32_t Within(long double at, int32_t size, int32_t extent)
{
    return RoundToInt32(std::clamp<long double>(at, 0, std::max(extent - size, 0)));
}

// The exact column and row of the sound mapping, before rounding.
long double SoundColumn(const ViewState& v, long double x)
{
    return kViewMargin + (x - v.shown.C) * v.SX;
}

long double SoundRow(const ViewState& v, long double y)
{
    return SoundMiddleRow(v) - SoundShare(v, y) * SoundRows(v);
}

// A tick label below the horizontal axis. Ticks between C and D are read wholly on the surface;
// −1 and 1 beyond them stand where they are, off the surface or at its edge.
void SoundTickLabel(Canvas& canvas, const ViewState& v, int32_t value, const std::string& text, int32_t row)
{
    const long double at = SoundColumn(v, value);
    const bool inside = v.shown.C <= value && value <= v.shown.D;
    canvas.TextOut(inside ? Within(at, canvas.TextWidth(text), v.BoxW) : RoundToInt32(at), row, text);
}

// On the sound mapping the labels of FMax and FMin, and those below the axis, are moved onto the
// surface where they would leave it.
void DrawSoundLabels(Canvas& canvas, const ViewState& v)
{
    const int32_t C = v.shown.C, D = v.shown.D;
    const long double valueColumn = SoundColumn(v, 0) - kValueLabelLeft;
    for (long double value : {v.FMax, v.FMin}) {
        const std::string text = HundredthsText(value);
        canvas.TextOut(Within(valueColumn, canvas.TextWidth(text), v.BoxW),
                       Within(SoundRow(v, value), kTextRows, v.BoxH), text);
    }
    const int32_t tickRow = Within(SoundRow(v, 0) + kTickLabelBelow, kTextRows, v.BoxH);
    SoundTickLabel(canvas, v, -1, "-1", tickRow);
    SoundTickLabel(canvas, v, 1, "1", tickRow);
    SoundTickLabel(canvas, v, C, IntToStr(C), tickRow);
    SoundTickLabel(canvas, v, D, IntToStr(D), tickRow);
}

}  // namespace

void DrawAxes(Canvas& canvas, ViewState& view)
{
    ComputeView(view, canvas);
    DrawAxesInView(canvas, view);
}

void DrawAxesInView(Canvas& canvas, const ViewState& v)
{
    canvas.SetPenColor(kAxisColor);
    if (Mul32(v.shown.C, v.shown.D) > 0 && ProductSign(v.FMin, v.FMax) > 0)
        DrawEdgeAxes(canvas, v);
    else if (v.Sound)
        DrawSoundAxes(canvas, v);
    else
        DrawIntegerAxes(canvas, v);
    if (v.Sound)
        DrawSoundLabels(canvas, v);
    else
        DrawIntegerLabels(canvas, v);
}

void DrawFrame(Canvas& canvas, const ViewState& v)
{
    const int32_t right = Sub32(v.BoxW, 1), bottom = Sub32(v.BoxH, 1);
    canvas.SetPenColor(kFrameColor);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, bottom);
    canvas.LineTo(right, bottom);
    canvas.LineTo(right, 0);
    canvas.LineTo(0, 0);
}

}  // namespace kurvo
