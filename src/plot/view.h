// The view: the range of f over [C; D], the mapping of world coordinates to the pixels of
// PaintBox1 fitted to it, and the cursor readout that maps pixels back.
//
// The mapping is the integer one (whole pixels per unit, the top value on row −10) wherever that
// holds the picture of an interval with integer ends. Where it does not (a scale truncated to 0,
// or the row of FMax or FMin off the surface), and for any interval whose ends are not integers,
// the sound mapping takes over: real scales that put [C; D] on columns 10..BoxW − 11 and
// [FMin; FMax] on rows BoxH − 11..10.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "problem/target.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

// The extended value nearest to 0.001: the step in x of scanning and plotting.
inline constexpr long double kDrawStep = 0x83126E978D4FDF3Bp-73L;

// The view keeps 10 pixels between C and the left edge, and between Round(FMax + 1) and the top
// edge counted from above it; the remainders of the scales add to the other two margins.
inline constexpr int32_t kViewMargin = 10;

// What the picture shows: the target f over [C; D]. Two are the same picture where the target's
// identity and the ends are the same.
struct PlottedTarget {
    Target target;
    Interval interval;
    bool operator==(const PlottedTarget& other) const
    {
        return target.Identity() == other.target.Identity() && interval == other.interval;
    }
};

struct ViewState {
    PlottedTarget shown;  // by the last ScanRange
    long double DrawStep = 0;
    long double FMax = 0;  // largest sample of f
    long double FMin = 0;  // smallest sample of f
    int32_t XSpan = 0;     // D − C; 0 for ends that are not integers
    int32_t YSpan = 0;     // vertical extent in whole units, never 0 once computed
    int32_t BoxW = 0;      // size of the surface in pixels
    int32_t BoxH = 0;
    int32_t KX = 0;  // pixels per unit of x
    int32_t KY = 0;  // pixels per unit of y
    int32_t X0 = 0;  // column of x = 0
    int32_t Y0 = 0;  // row of y = 0
    // The sound mapping, when Sound: column = Round(10 + (x − C)·SX), and a value y lies at
    // (y/2 − YMid/2) / YHalf of the rows between the margins above the middle row. The halves
    // keep every difference of extended values finite. The integer values above stay as
    // computed, but no longer place anything.
    bool Sound = false;
    long double SX = 0;     // pixels per unit of x
    long double YMid = 0;   // FMax/2 + FMin/2, the value on the middle row
    long double YHalf = 0;  // FMax/2 − FMin/2 (for a constant f, |YMid|): never 0 when Sound

    bool operator==(const ViewState&) const = default;
};

// What f and the view depend on; samples and pixels are kept for one such state.
struct SampleKey {
    PlottedTarget shown;
    long double DrawStep;
    bool operator==(const SampleKey&) const = default;
};

inline SampleKey SampleKeyOf(const ViewState& view)
{
    return {view.shown, view.DrawStep};
}


// Fits XSpan, YSpan, BoxW, BoxH, KX, KY, X0, Y0 to [C; D], FMax, FMin and the canvas, and takes
// the sound mapping where C < D and the integer one does not hold the picture. C = D is the error
// "Division by zero", once XSpan, YSpan, BoxW and BoxH are set; C > D keeps the integer mapping,
// mirrored. Ends that are not integers take the sound mapping, mirrored for C > D, with XSpan, KX
// and X0 left 0. Far-off values raise no fault.
void ComputeView(ViewState& view, const Canvas& canvas);

// The view v on a surface k times as wide and as high: every scale, origin and size times k, so
// that a point of the picture lands within a pixel of k times its place. The margins of the sound
// mapping and the lengths of the axes' arrowheads stay as many pixels as before.
ViewState ScaledView(const ViewState& v, int32_t k);

// Round(FMax + 1): the top value of the view, which falls on row −10.
int32_t TopValue(const ViewState& view);

// The world coordinates that the cursor readout shows for column X and row Y, before rounding. On
// the sound mapping they invert the drawing; a row beyond the extended range reads as the largest
// value of its sign.
long double ReadoutX(const ViewState& view, int32_t X);
long double ReadoutY(const ViewState& view, int32_t Y);

// The cursor readout's view of a surface of the canvas's size: the surface may have been resized
// since the view was computed.
void TakeSurfaceSize(ViewState& view, const Canvas& canvas);

// A box of world coordinates, shown by a zoom of the picture.
struct ViewBox {
    long double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool operator==(const ViewBox&) const = default;
};

inline constexpr const char* kZoomBeyondRange =
    KURVO_TEXT("kurvo", "Границы увеличенной области вне диапазона чисел");
inline constexpr const char* kZoomEmpty = KURVO_TEXT("kurvo", "Увеличенная область пуста или перевёрнута");
inline constexpr const char* kZoomTooNarrow =
    KURVO_TEXT("kurvo", "Увеличенная область уже, чем числа различимы на точках рисунка");

struct PointsView;

// The text of a value read off a pixel `perPixel` wide (the cursor readout, a zoom's labels):
// rounded to the decimal place that tells neighbouring pixels apart, two decimals at least, in
// the general number format.
std::string ReadoutText(long double value, long double perPixel);

// The mapping of a zoom: the box on a surface of width × height, x from xmin on column `margin`
// to xmax on column width − 1 − margin, y from ymin on row height − 1 − margin to ymax on row
// `margin`, placed and read back as the points' view is (PointsColumn, PointsRow,
// PointsReadoutX, PointsReadoutY). A box with a bound beyond the extended range, an empty or
// inverted box, and one too narrow for its pixels to hold distinct values are errors.
PointsView ZoomedView(const ViewBox& box, int32_t width, int32_t height, int32_t margin = kViewMargin);

// The box that the view shows between its margins: zooming into it keeps the picture in place.
// Errors as ZoomedView where the view has no such box (C ≥ D).
ViewBox ShownBox(const ViewState& view);
ViewBox ShownBox(const PointsView& view);

// Polls the stop token with the share of [C; D] that x has reached; may throw CommandStopped.
void PollSamplingAt(const ViewState& view, const StopToken& stop, long double x);

// Calls visit(x) for the abscissas of ScanRange and of every curve: x = C, then x + DrawStep in
// extended precision while x < D. C is always visited, D never. Curves rely on ScanRange having
// set DrawStep.
template <class Visit>
inline void ForEachSample(const ViewState& view, Visit visit)
{
    const long double d = view.shown.interval.D;
    const long double step = view.DrawStep;
    long double x = view.shown.interval.C;
    do {
        visit(x);
        x = x + step;
    } while (x < d);
}

// A run of consecutive samples: the index of its first sample, its abscissa, and how many.
struct SampleBlock {
    int64_t first;
    long double x;
    int count;
};

inline constexpr int kSampleBlock = 2048;  // samples in a block, at most

// Calls visit(block) for the samples of ForEachSample in blocks of `size` (at most kSampleBlock),
// in order. Each block starts from the running sum of the samples before it, so the abscissas do
// not depend on the size.
template <class Visit>
inline void ForEachSampleBlock(const ViewState& view, Visit visit, int size = kSampleBlock)
{
    const long double d = view.shown.interval.D;
    const long double step = view.DrawStep;
    long double x = view.shown.interval.C;
    SampleBlock block{0, x, 0};
    do {
        if (block.count == size) {
            visit(block);
            block = {block.first + size, x, 0};
        }
        ++block.count;
        x = x + step;
    } while (x < d);
    visit(block);
}

// Calls visit(x) for the abscissas of a block: the same running sum from its first sample on.
template <class Visit>
inline void ForEachSampleOf(const ViewState& view, const SampleBlock& block, Visit visit)
{
    const long double step = view.DrawStep;
    long double x = block.x;
    for (int i = 0; i < block.count; ++i) {
        visit(x);
        x = x + step;
    }
}

// The sign of the extended product a·b as it rounds (0 where it underflows); a product beyond the
// extended range keeps its sign and raises no fault.
inline int ProductSign(long double a, long double b)
{
    const long double p = fault::Unchecked([=] { return a * b; });
    return (p > 0) - (p < 0);
}

// Round(v) for |v| < 2^63 without a library call: the processor's rounding to nearest, ties to
// even. Out of that range the result is undefined; the callers bound v first.
inline int64_t RoundInRange(long double v)
{
    int64_t r;
    __asm__("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// Integer values of the view that come from rounding a real. Spans, origins and coordinates are
// 32-bit; a value beyond ±(2^31 − 1) is taken as that bound, which keeps a span nonzero and of its
// sign and puts a coordinate far outside the surface, where it is clipped.
inline constexpr long double kInt32Bound = 2147483647.0L;

inline int32_t RoundToInt32(long double v)
{
    return static_cast<int32_t>(RoundInRange(std::clamp(v, -kInt32Bound, kInt32Bound)));
}

// An end of an interval with integer ends (HasIntegerEnds): the 32-bit integer that the integer
// mapping computes with.
inline int32_t IntegerEnd(long double end)
{
    return static_cast<int32_t>(end);
}

// The world-to-pixel rule: column = Round(x·KX + X0), row = Round(Y0 − y·KY). ExactColumn and
// ExactRow give the place before rounding, where a picture of shapes puts its points.

// The column of x before rounding.
inline long double ExactColumn(const ViewState& v, long double x)
{
    if (v.Sound)
        return kViewMargin + (x - v.shown.interval.C) * v.SX;
    return x * v.KX + v.X0;
}

// Between C and D, |x·KX + X0| stays below 2^42 on PaintBox1. Its rounding is taken modulo 2^32
// like the rest of the view's 32-bit arithmetic, which puts x = C on column 10 even where
// X0 = −C·KX + 10 wrapped. On the sound mapping a point of [C; D] lies between the margins.
inline int32_t PixelColumn(const ViewState& v, long double x)
{
    return static_cast<int32_t>(RoundInRange(ExactColumn(v, x)));
}

// The sound mapping's pixels per unit of x: [C; D] on the columns between the margins.
inline long double SoundScaleX(const ViewState& v)
{
    const long double width = v.shown.interval.D - v.shown.interval.C;  // exact for integer ends
    return static_cast<long double>(v.BoxW - 1 - 2 * kViewMargin) / width;
}

// The rows between the top and bottom margins, and the middle row, of the sound mapping.
inline long double SoundRows(const ViewState& v)
{
    return static_cast<long double>(v.BoxH - 1 - 2 * kViewMargin);
}

inline long double SoundMiddleRow(const ViewState& v)
{
    return static_cast<long double>(v.BoxH - 1) / 2;
}

// The sound mapping's share of the rows from the middle to y: 1/2 at FMax, −1/2 at FMin. A value
// more than kFarShare times as far is taken as that far, far outside the surface.
inline constexpr long double kFarShare = 0x1p20L;

inline long double SoundShare(const ViewState& v, long double y)
{
    const long double d = y / 2 - v.YMid / 2;
    if (std::fabs(d) / kFarShare > v.YHalf)
        return d < 0 ? -kFarShare : kFarShare;
    return d / v.YHalf;
}

// A value y beyond ±2^40 is taken as that bound before it is scaled: y·KY cannot overflow, and any
// nonzero KY still puts it far outside the surface (KY = 0 puts every value on row Y0).
inline constexpr long double kValueBound = 0x1p40L;

inline long double LimitValue(long double y)
{
    return std::clamp(y, -kValueBound, kValueBound);
}

// The row of y before rounding: within 2^20 times the surface's rows of it on the sound mapping,
// within 2^49 on the integer one.
inline long double ExactRow(const ViewState& v, long double y)
{
    if (v.Sound)
        return SoundMiddleRow(v) - SoundShare(v, y) * SoundRows(v);
    return v.Y0 - LimitValue(y) * v.KY;
}

inline int32_t PixelRow(const ViewState& v, long double y)
{
    if (v.Sound)
        return static_cast<int32_t>(RoundInRange(ExactRow(v, y)));
    return RoundToInt32(ExactRow(v, y));
}

}  // namespace kurvo
