#include "plot/axes.h"

#include "plot/view.h"
#include "problem/problem_state.h"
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
void DrawEdgeAxes(Canvas& canvas)
{
    const ViewState& v = View;
    const int32_t C = Problem.C, D = Problem.D;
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

// Drawn when the integers C, C + 1, …, C + XSpan include 0: from the top edge down, arrow at the top.
void DrawVerticalAxis(Canvas& canvas)
{
    const ViewState& v = View;
    if (!(Problem.C <= 0 && 0 <= Add32(Problem.C, v.XSpan)))
        return;
    Stroke(canvas, v.X0, 0, v.X0, Sub32(v.BoxH, kViewMargin));
    canvas.TextOut(Sub32(v.X0, kYLetterLeft), kArrowLength, "y");
    Stroke(canvas, v.X0, 0, Add32(v.X0, kArrowHalfWidth), kArrowLength);
    Stroke(canvas, v.X0, 0, Sub32(v.X0, kArrowHalfWidth), kArrowLength);
}

// Drawn when the integers T, T − 1, …, T − YSpan from the top value T include 0: from column 10
// to the right edge, arrow at the right.
void DrawHorizontalAxis(Canvas& canvas)
{
    const ViewState& v = View;
    const int32_t T = TopValue();
    if (!(Sub32(T, v.YSpan) <= 0 && 0 <= T))
        return;
    const int32_t base = Sub32(v.BoxW, kArrowLength);
    Stroke(canvas, kViewMargin, v.Y0, v.BoxW, v.Y0);
    canvas.TextOut(Sub32(v.BoxW, kXLetterLeft), Sub32(v.Y0, kXLetterAbove), "x");
    Stroke(canvas, v.BoxW, v.Y0, base, Add32(v.Y0, kArrowHalfWidth));
    Stroke(canvas, v.BoxW, v.Y0, base, Sub32(v.Y0, kArrowHalfWidth));
}

// Y0 − Round(KY·value): the rounded product, where a curve point takes the rounded difference.
int32_t LabelRow(long double value)
{
    const int32_t scaled = RoundToInt32(View.KY * LimitValue(value));
    return RoundToInt32(static_cast<long double>(View.Y0) - scaled);
}

// In this order: later labels cover earlier ones (C and D lie over −1 and 1 on [−1; 1]).
void DrawLabels(Canvas& canvas)
{
    const ViewState& v = View;
    const int32_t C = Problem.C, D = Problem.D;
    const int32_t valueColumn = Sub32(v.X0, kValueLabelLeft);
    const int32_t tickRow = Add32(v.Y0, kTickLabelBelow);
    canvas.TextOut(valueColumn, LabelRow(v.FMax), FloatToStr(RoundToHundredths(v.FMax)));
    canvas.TextOut(valueColumn, LabelRow(v.FMin), FloatToStr(RoundToHundredths(v.FMin)));
    canvas.TextOut(Sub32(v.X0, v.KX), tickRow, "-1");
    canvas.TextOut(Add32(v.X0, v.KX), tickRow, "1");
    canvas.TextOut(Add32(v.X0, Mul32(C, v.KX)), tickRow, IntToStr(C));
    canvas.TextOut(Add32(v.X0, Mul32(D, v.KX)), tickRow, IntToStr(D));
}

}  // namespace

void DrawAxes(Canvas& canvas)
{
    ComputeView(canvas);
    canvas.SetPenColor(kAxisColor);
    if (Mul32(Problem.C, Problem.D) > 0 && fault::Checked(View.FMin * View.FMax) > 0) {
        DrawEdgeAxes(canvas);
    } else {
        DrawVerticalAxis(canvas);
        DrawHorizontalAxis(canvas);
    }
    DrawLabels(canvas);
}

void DrawFrame(Canvas& canvas)
{
    const int32_t right = Sub32(View.BoxW, 1), bottom = Sub32(View.BoxH, 1);
    canvas.SetPenColor(kFrameColor);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, bottom);
    canvas.LineTo(right, bottom);
    canvas.LineTo(right, 0);
    canvas.LineTo(0, 0);
}

}  // namespace kurvo
