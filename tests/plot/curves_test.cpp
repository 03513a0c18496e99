// PlotF, PlotP and ErasePlotP set one clipped pixel per sample at the world-to-pixel rule,
// ErasePlotP exactly where PlotP drew, far-off values never land on the surface, and an overflow
// of a value is reported as such.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "plot/axes.h"
#include "plot/column_runs.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "plot_test_support.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "poly/vect.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::kIdentity;
using testing::ErrorOf;
using testing::kSine;
using testing::PixelsOfColor;
using testing::PlotTest;
using testing::Point;

class CurvesTest : public PlotTest {
protected:
    // A polynomial of degree n = coefficients.size() − 1.
    static vect Polynomial(const std::vector<long double>& coefficients)
    {
        vect c;
        VectInit(c, static_cast<int32_t>(coefficients.size()));
        for (size_t k = 0; k < coefficients.size(); ++k)
            c[static_cast<int32_t>(k)] = coefficients[k];
        return c;
    }

    std::vector<uint32_t> Snapshot() const
    {
        return {canvas.Pixels(), canvas.Pixels() + canvas.Width() * canvas.Height()};
    }

    std::set<int> RowsInColumn(Color color, int column) const
    {
        std::set<int> rows;
        for (const Point& p : PixelsOfColor(canvas, color))
            if (p.first == column)
                rows.insert(p.second);
        return rows;
    }
};

TEST_F(CurvesTest, SineSetsTwoThousandRedPixelsFromColumnTenToColumn630)
{
    ScanAndComputeView({kSine, -1, 1});
    const uint64_t before = canvas.Revision();
    PlotF(canvas, picture, unwatched);
    EXPECT_EQ(canvas.Revision() - before, 2000u);

    const std::set<Point> red = PixelsOfColor(canvas, clRed);
    EXPECT_EQ(red.begin()->first, 10);
    EXPECT_EQ(red.rbegin()->first, 630);
    EXPECT_EQ(RowsInColumn(clRed, 10), std::set<int>{470});   // x = −1
    EXPECT_EQ(RowsInColumn(clRed, 630), std::set<int>{186});  // x ≈ 0.999, FMax
    EXPECT_EQ(RowsInColumn(clRed, 320), std::set<int>{328});  // x ≈ 0
}

TEST_F(CurvesTest, EraseTouchesExactlyThePixelsOfPlotP)
{
    ScanAndComputeView({kSine, -1, 1});
    DrawAxes(canvas, view);
    PlotF(canvas, picture, unwatched);
    const vect c = Polynomial({0.25L, -1.5L, 0, 2});
    const std::vector<uint32_t> drawn = Snapshot();

    PlotP(canvas, picture, c, unwatched);
    const std::set<Point> yellow = PixelsOfColor(canvas, clYellow);
    ASSERT_GT(yellow.size(), 100u);
    ErasePlotP(canvas, picture, c, unwatched);

    const std::vector<uint32_t> erased = Snapshot();
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const size_t i = static_cast<size_t>(y) * canvas.Width() + x;
            if (yellow.count({x, y}))
                EXPECT_EQ(canvas.Pixel(x, y), clBtnFace) << x << ", " << y;
            else
                EXPECT_EQ(erased[i], drawn[i]) << x << ", " << y;
        }
}

// The zero polynomial lies on the horizontal axis; erasing it breaks the axis there.
TEST_F(CurvesTest, ZeroPolynomialRunsAlongTheAxisAndErasingBreaksIt)
{
    ScanAndComputeView({kSine, -1, 1});
    DrawAxes(canvas, view);
    const vect zero = Polynomial({0, 0});
    PlotP(canvas, picture, zero, unwatched);
    std::set<Point> row;
    for (int x = 10; x <= 630; ++x)
        row.insert({x, 328});
    EXPECT_EQ(PixelsOfColor(canvas, clYellow), row);

    ErasePlotP(canvas, picture, zero, unwatched);
    for (const Point& p : row)
        EXPECT_EQ(canvas.Pixel(p.first, p.second), clBtnFace);
    EXPECT_EQ(canvas.Pixel(631, 328), clBlue);
    EXPECT_EQ(canvas.Pixel(640, 328), clBlue);
}

// C > D: each curve is the single sample at C, on column 10.
TEST_F(CurvesTest, ReversedIntervalPlotsOnePixelAtC)
{
    ScanAndComputeView({kIdentity, 3, 1});
    const vect c = Polynomial({-1, 1});  // x − 1: 2 at x = 3
    uint64_t before = canvas.Revision();
    PlotF(canvas, picture, unwatched);
    PlotP(canvas, picture, c, unwatched);
    EXPECT_EQ(canvas.Revision() - before, 2u);
    EXPECT_EQ(PixelsOfColor(canvas, clRed), (std::set<Point>{{10, 498 - 3 * 127}}));
    EXPECT_EQ(PixelsOfColor(canvas, clYellow), (std::set<Point>{{10, 498 - 2 * 127}}));

    before = canvas.Revision();
    ErasePlotP(canvas, picture, c, unwatched);
    EXPECT_EQ(canvas.Revision() - before, 1u);
}

// Far from 0, X0 = −C·KX + 10 wraps around; the columns wrap with it and stay right.
TEST_F(CurvesTest, IntervalFarFromZeroStillRunsFromColumnTenTo630)
{
    ScanAndComputeView({{}, 5000000, 5000001});
    ASSERT_EQ(view.KX, 621);
    ASSERT_NE(int64_t{view.X0}, -5000000LL * 621 + 10);
    PlotF(canvas, picture, unwatched);
    const std::set<Point> red = PixelsOfColor(canvas, clRed);
    EXPECT_EQ(red.begin()->first, 10);
    EXPECT_EQ(red.rbegin()->first, 630);
    EXPECT_EQ(red.size(), 621u);
}

// A polynomial running away during the fit: values of any finite size map far off the surface.
TEST_F(CurvesTest, FarOffValuesAreClippedWithoutError)
{
    ScanAndComputeView({kSine, -1, 1});
    const long double huge = std::numeric_limits<long double>::max();
    for (long double value : {huge, -huge, 1e30L, -1e30L, 2147483648.0L, -0x1p40L}) {
        const vect c = Polynomial({value});
        const std::vector<uint32_t> before = Snapshot();
        PlotP(canvas, picture, c, unwatched);
        EXPECT_TRUE(Snapshot() == before) << static_cast<double>(value);
        EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);  // no fault left for a later test
    }
}

// KY = 0 (values beyond the 32-bit range) would put every value on row −10: the sound view plots
// e^(100x) − 1 from FMin on the bottom margin up to FMax on the top one.
TEST_F(CurvesTest, ViewWithoutVerticalScalePlotsTheCurveOnTheSurface)
{
    ScanAndComputeView({{0, 0, 0, 0, 1, 100, 0, 0, -1}, -1, 1});
    ASSERT_EQ(view.KY, 0);
    ASSERT_TRUE(view.Sound);
    PlotF(canvas, picture, unwatched);
    EXPECT_EQ(RowsInColumn(clRed, 10), (std::set<int>{518}));
    EXPECT_EQ(RowsInColumn(clRed, 630), (std::set<int>{10}));
    for (const Point& p : PixelsOfColor(canvas, clRed)) {
        EXPECT_TRUE(10 <= p.first && p.first <= 630) << p.first;
        EXPECT_TRUE(10 <= p.second && p.second <= 518) << p.second;
    }
}

// A value that overflows ends the plot with "Floating point overflow"; pixels set before stay.
TEST_F(CurvesTest, OverflowingPolynomialIsReportedAsOverflow)
{
    ScanAndComputeView({kSine, -1, 1});
    const long double big = 1e4932L;  // c0 + c1·x leaves the range once x > 0.19
    const vect c = Polynomial({big, big});
    EXPECT_EQ(ErrorOf([&] { PlotP(canvas, picture, c, unwatched); }), kFloatOverflow);
    EXPECT_EQ(PixelsOfColor(canvas, clYellow), (std::set<Point>{{10, 328}}));  // x = −1: value 0
}

// A frame nobody sees is left out only where PlotP could raise no fault: the curves of a fit,
// even far off the surface, are; curves whose values or whose Horner sums overflow at some sample
// (or just might) are not, and each of those PlotP does end with an error or comes near it.
TEST_F(CurvesTest, PlotPCannotFaultOnlyWhereItRaisesNone)
{
    ScanAndComputeView({kSine, -4, 4});
    const long double big = 1e4932L, max = std::numeric_limits<long double>::max();
    struct Case {
        std::vector<long double> c;
        bool cannotFault, raises;
    };
    const Case cases[] = {
        {{1, -2, 0.5L, 3}, true, false},
        {{0}, true, false},
        {{max / 0x1p20L}, true, false},                 // far off the surface, but finite
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1e4920L}, true, false},  // 4^9·10^4920
        {{big, big}, false, true},                          // overflows once x > 0.19
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e4926L}, false, true},  // 4^11·10^4926
        {{6e4931L, -6e4931L}, false, true},                 // the product overflows at x < −2
        {{max, 0, 0, 0, -max / 64}, false, true},  // Horner's sums overflow, at x = ±4 the value too
        {{max / 0x1p8L}, false, false},                     // within the margin: drawn, raises none
    };
    for (const Case& k : cases) {
        const vect c = Polynomial(k.c);
        EXPECT_EQ(PlotPCannotFault(view, c), k.cannotFault) << static_cast<double>(k.c.back());
        EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);  // none raised by the bound
        EXPECT_EQ(ErrorOf([&] { PlotP(canvas, picture, c, unwatched); }) == kFloatOverflow, k.raises)
            << static_cast<double>(k.c.back());
        fault::Clear();
    }
    EXPECT_FALSE(PlotPCannotFault(view, Polynomial({NAN})));
    EXPECT_FALSE(PlotPCannotFault(view, Polynomial({INFINITY, 1})));
}

// A stop asked for while f is sampled ends the sampling between blocks with CommandStopped; the
// poll sees the share of [C; D] reached, and the front end is served first.
TEST_F(CurvesTest, AStopEndsTheSamplingBetweenBlocks)
{
    Enter({kSine, -100, 100});
    StopToken stop;
    int served = 0;
    long double sampled = 0;
    stop.Begin([&](long double share) {
        sampled = share;
        if (++served == 3)
            stop.Request();
    });
    EXPECT_THROW(ScanRange(picture, shown.target, shown.interval, canvas, stop), CommandStopped);
    EXPECT_EQ(served, 3);
    EXPECT_GT(sampled, 0);
    EXPECT_LT(sampled, 0.5L);
    stop.Begin({});  // the next command starts unstopped, and runs to the end
    ScanRange(picture, shown.target, shown.interval, canvas, stop);
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
}

// Over an interval wider than the surface has columns, ScanRange keeps f's samples as runs by
// column, few per column, and PlotF draws those runs without evaluating f again: a column whose
// runs are taken away stays empty.
TEST_F(CurvesTest, AWideScanKeepsRunsByColumnThatPlotFDraws)
{
    ScanAndComputeView({{1, 1000, 0, 0, 0, 0, 1, 0, 0}, -400, 400});  // sin(1000x) + x²
    SampledColumns& kept = picture.curves.columns;
    ASSERT_TRUE(view.Sound);
    ASSERT_TRUE(kept.CurrentIn(view, canvas));
    for (const std::vector<ValueRun>& runs : kept.runs)
        EXPECT_LE(runs.size(), static_cast<size_t>(canvas.Height()));
    constexpr int kColumn = 300;
    ASSERT_FALSE(kept.runs[kColumn].empty());
    kept.runs[kColumn].clear();
    PlotF(canvas, picture, unwatched);
    EXPECT_TRUE(RowsInColumn(clRed, kColumn).empty());
    EXPECT_FALSE(RowsInColumn(clRed, kColumn + 1).empty());
}

// The runs of a column are joined once they outnumber twice the surface's rows, by the gap of the
// range so far; where the gap is too small to join them, nothing is kept.
TEST_F(CurvesTest, ColumnRunsAreJoinedByTheLatestGapOrDropped)
{
    Enter({kSine, -400, 400});
    view.shown = shown;
    constexpr int32_t kColumn = 20;
    // `count` runs in the column, one at each `first` + k·`apart`, as wide as `width`.
    const auto slotOf = [](int count, long double first, long double apart, long double width) {
        auto slot = std::make_unique<ColumnSlot>();
        slot->count = count;
        for (int k = 0; k < count; ++k) {
            slot->column[k] = kColumn;
            slot->runs[k] = {first + k * apart, first + k * apart + width};
        }
        return slot;
    };
    SampledColumns kept;
    ColumnKeeper keeper(kept, view, canvas);
    keeper.Keep(*slotOf(1000, 0, 1, 0.5L), 0.25L);  // apart by more than the gap
    EXPECT_EQ(kept.runs[kColumn].size(), 1000u);
    keeper.Keep(*slotOf(100, 2000, 2, 0), 0.5L);  // 1100 runs: joined by the new gap
    keeper.Finish();
    ASSERT_TRUE(kept.complete);
    ASSERT_EQ(kept.runs[kColumn].size(), 101u);
    EXPECT_EQ(kept.runs[kColumn][0].lo, 0);
    EXPECT_EQ(kept.runs[kColumn][0].hi, 999.5L);
    EXPECT_EQ(kept.runs[kColumn][1].lo, 2000);

    SampledColumns dropped;
    ColumnKeeper dropper(dropped, view, canvas);
    dropper.Keep(*slotOf(kSampleBlock, 0, 1, 0.5L), 0);
    dropper.Finish();
    EXPECT_FALSE(dropped.complete);
    EXPECT_TRUE(dropped.runs.empty());
}

}  // namespace
}  // namespace kurvo
