/*
 * Maps data coordinates to pixels of a box and back, and draws axes, point marks and a fitted
 * curve through that mapping. FitPointsView settles the ranges first; the drawing functions only
 * read the resulting view. The way to pixels goes through Share, a capped fraction of the range
 * around its middle, and the way back through ColumnX and PointsReadoutY. On a view fitted with
 * the same c, PlotPointsFit evaluates p at the x values that FitPointsView used for the y range.
 */
#include "plot/points_picture.h"

#include <algorithm>
#include <cmath>

#include "plot/view.h"
#include "runtime/convert.h"
#include "runtime/fault.h"
#include "poly/poly_kernels.h"

namespace kurvo {

namespace {

constexpr int32_t kLabelGap = 4;       // between an axis and its labels
constexpr int32_t kTextRows = 16;      // the height of a label

long double Columns(const PointsView& v)
{
    // Steps between the first and last data column, not their count: BoxW 101 and Margin 10 give
    // 80, for columns 10 to 90.
    return static_cast<long double>(v.BoxW - 1 - 2 * v.Margin);
}

long double Rows(const PointsView& v)
{
    return static_cast<long double>(v.BoxH - 1 - 2 * v.Margin);
}

// The share of the half width from the middle to v: ±1/2 at the ends, at most kFarShare either way.
long double Share(long double v, long double mid, long double half)
{
    // Both terms are halved before subtracting so that far-apart values can't overflow; this is
    // why the ends give 1/2 and not 1.
    const long double d = v / 2 - mid / 2;
    // Dividing by kFarShare tests the cap without forming d / half, which could overflow for a
    // tiny half. A NaN fails the test and is passed on.
    if (std::fabs(d) / kFarShare > half)
        return d < 0 ? -kFarShare : kFarShare;
    return d / half;
}

// The middle and half width of [low; high]; a single value gets ±1 around it (±|v|/2 when larger).
void Span(long double low, long double high, long double& mid, long double& half)
{
    // A single value 5 gives mid 5 and half 2.5, a single 0 gives half 1, so later divisions by
    // half never meet zero.
    mid = low / 2 + high / 2;
    half = high / 2 - low / 2;
    if (half == 0)
        half = std::max(1.0L, std::fabs(mid) / 2);
}

long double Evaluate(const std::vector<long double>& c, long double x)
{
    return Horner(c.data(), static_cast<int32_t>(c.size()) - 1, x);
}

// The x of column X: the inverse of PointsColumn.
long double ColumnX(const PointsView& v, long double X)
{
    const long double share = (X - static_cast<long double>(v.BoxW - 1) / 2) / Columns(v);
    return v.XMid + 2 * v.XHalf * share;
}

}  // namespace

PointsView FitPointsView(const Canvas& canvas, const std::vector<long double>& x, const std::vector<long double>& y,
                         const std::vector<long double>& c)
{
    fault::Preserve keep;  // a far-off p is a far-off value, not a fault
    PointsView v;
    v.BoxW = canvas.Width();
    v.BoxH = canvas.Height();
    // x and y must each hold at least one value, since the iterators are dereferenced unchecked.
    const auto [xLow, xHigh] = std::minmax_element(x.begin(), x.end());
    const auto [yLow, yHigh] = std::minmax_element(y.begin(), y.end());
    v.XMin = *xLow, v.XMax = *xHigh, v.YMin = *yLow, v.YMax = *yHigh;
    // The x span must be set before the loop, which calls ColumnX; the y span has to wait until p
    // has widened YMin and YMax.
    Span(v.XMin, v.XMax, v.XMid, v.XHalf);
    if (!c.empty()) {
        for (int32_t X = v.Margin; X <= v.BoxW - 1 - v.Margin; ++X) {
            const long double p = Evaluate(c, std::clamp(ColumnX(v, X), v.XMin, v.XMax));
            if (std::isfinite(p)) {
                v.YMin = std::min(v.YMin, p);
                v.YMax = std::max(v.YMax, p);
            }
        }
    }
    Span(v.YMin, v.YMax, v.YMid, v.YHalf);
    return v;
}

long double PointsExactColumn(const PointsView& v, long double x)
{
    return static_cast<long double>(v.BoxW - 1) / 2 + Share(x, v.XMid, v.XHalf) * Columns(v);
}

long double PointsExactRow(const PointsView& v, long double y)
{
    // Subtracted because rows grow downwards: YMax has share 1/2 and lands on row Margin.
    return static_cast<long double>(v.BoxH - 1) / 2 - Share(y, v.YMid, v.YHalf) * Rows(v);
}

int32_t PointsColumn(const PointsView& v, long double x)
{
    return static_cast<int32_t>(RoundInRange(PointsExactColumn(v, x)));
}

int32_t PointsRow(const PointsView& v, long double y)
{
    return static_cast<int32_t>(RoundInRange(PointsExactRow(v, y)));
}

long double PointsReadoutX(const PointsView& v, long double X)
{
    return ColumnX(v, X);
}

long double PointsReadoutY(const PointsView& v, long double Y)
{
    const long double share = (static_cast<long double>(v.BoxH - 1) / 2 - Y) / Rows(v);
    return v.YMid + 2 * v.YHalf * share;
}

void DrawBoxAxes(LineSurface& surface, const PointsView& v)
{
    fault::Preserve keep;
    const int32_t left = v.Margin, right = v.BoxW - 1 - v.Margin;
    const int32_t top = v.Margin, bottom = v.BoxH - 1 - v.Margin;
    // The axes through the origin, or along the edge nearest to it when it lies outside the view.
    const int32_t axisRow = std::clamp(PointsRow(v, 0), top, bottom);
    const int32_t axisColumn = std::clamp(PointsColumn(v, 0), left, right);
    surface.SetPenColor(clBlue);
    surface.MoveTo(left, axisRow);
    surface.LineTo(right + 1, axisRow);
    surface.MoveTo(axisColumn, top);
    surface.LineTo(axisColumn, bottom + 1);

    // Below the x axis, or above it where the axis runs along the bottom.
    const int32_t labelRow =
        axisRow + kLabelGap + kTextRows <= v.BoxH - 1 ? axisRow + kLabelGap : axisRow - kLabelGap - kTextRows + 1;
    const auto text = [&v](long double value, long double perPixel) {
        return v.Zoomed ? ReadoutText(value, perPixel) : FloatToStr(value);
    };
    // Data units per pixel. Rows are taken in reverse order since y falls as Y grows, so both are
    // positive.
    const long double column = ColumnX(v, 1) - ColumnX(v, 0), row = PointsReadoutY(v, 0) - PointsReadoutY(v, 1);
    const std::string low = text(v.XMin, column), high = text(v.XMax, column);
    surface.TextOut(left, labelRow, low);
    surface.TextOut(std::max(left, right - surface.TextWidth(high)), labelRow, high);
    const std::string yHigh = text(v.YMax, row), yLow = text(v.YMin, row);
    // The inner max keeps clamp's upper bound from dropping below 0 when the label is wider than
    // the box.
    const int32_t labelColumn = std::clamp(axisColumn + kLabelGap, 0, std::max(0, v.BoxW - 1 - surface.TextWidth(yHigh)));
    surface.TextOut(labelColumn, top, yHigh);
    int32_t yLowRow = bottom - kTextRows + 1;
    // With BoxH 101, Margin 10 and the axis on row 90, labelRow is 71 and yLowRow 75; they
    // overlap, so yLowRow becomes 55.
    if (std::abs(yLowRow - labelRow) < kTextRows)  // clear of the x labels
        yLowRow = labelRow - kTextRows;
    surface.TextOut(std::clamp(axisColumn + kLabelGap, 0, std::max(0, v.BoxW - 1 - surface.TextWidth(yLow))), yLowRow,
                   yLow);
}

void DrawBoxFrame(LineSurface& surface, const PointsView& v)
{
    surface.SetPenColor(clBlack);
    surface.MoveTo(0, 0);
    surface.LineTo(v.BoxW - 1, 0);
    surface.LineTo(v.BoxW - 1, v.BoxH - 1);
    surface.LineTo(0, v.BoxH - 1);
    surface.LineTo(0, 0);
}

void DrawPointsPicture(Canvas& canvas, const PointsView& v, const std::vector<long double>& x,
                       const std::vector<long double>& y)
{
    fault::Preserve keep;
    DrawBoxAxes(canvas, v);
    for (size_t k = 0; k < x.size(); ++k) {
        const int32_t X = PointsColumn(v, x[k]), Y = PointsRow(v, y[k]);
        for (int32_t d = -kPointMarkArm; d <= kPointMarkArm; ++d) {
            canvas.SetPixel(X + d, Y, clRed);
            canvas.SetPixel(X, Y + d, clRed);
        }
    }
    DrawBoxFrame(canvas, v);
}

void PlotPointsFit(Canvas& canvas, const PointsView& v, const std::vector<long double>& c, Color color)
{
    fault::Preserve keep;
    const int32_t left = PointsColumn(v, v.XMin), right = PointsColumn(v, v.XMax);
    int32_t previous = 0;
    for (int32_t X = left; X <= right; ++X) {
        // The clamp stops rounding in ColumnX from evaluating p just outside the points' range.
        const long double p = Evaluate(c, std::clamp(ColumnX(v, X), v.XMin, v.XMax));
        // Rows off the surface are taken just off it: a run ends where the surface does.
        const int32_t row = std::isnan(p) ? -1 : std::clamp(PointsRow(v, p), -1, v.BoxH);
        if (X == left || row == previous) {
            canvas.SetPixel(X, row, color);
        } else {
            const int32_t step = row > previous ? 1 : -1;
            // Starts one past previous, which the column before already set: from 10 to 13 it sets
            // 11, 12 and 13. Equal rows must take the branch above, as this loop would step past
            // row and miss its exit.
            for (int32_t Y = previous + step;; Y += step) {
                canvas.SetPixel(X, Y, color);
                if (Y == row)
                    break;
            }
        }
        previous = row;
    }
}

}  // namespace kurvo
