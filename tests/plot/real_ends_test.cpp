// A target on an interval whose ends are not integers is drawn in the sound mapping: its curve
// lies in the box between the margins, its ends are labelled as they are, the cursor readout maps
// their columns back to them, and what the picture keeps is keyed by the target and the interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "plot_test_support.h"
#include "problem/points_file.h"
#include "problem/target.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::ErrorOf;
using testing::PixelsOfColor;
using testing::PlotTest;
using testing::Point;

struct RealEndsCase {
    const char* name;
    TargetFunction f;
    Interval interval;
};

void PrintTo(const RealEndsCase& c, std::ostream* os)
{
    *os << c.name;
}

class RealEndsTest : public PlotTest, public ::testing::WithParamInterface<RealEndsCase> {
protected:
    // What Draw does: the range, the axes with their labels, f and the frame.
    void Draw()
    {
        const RealEndsCase& c = GetParam();
        ScanRange(picture, Target::Formula(c.f, c.name), c.interval, canvas, unwatched);
        DrawAxes(canvas, view);
        PlotF(canvas, picture, unwatched);
        DrawFrame(canvas, view);
    }
};

// On the rows and columns between the margins: [C; D] from column 10 to BoxW − 11, FMax on row 10
// and FMin on row BoxH − 11.
TEST_P(RealEndsTest, CurveLiesInTheBoxBetweenTheMargins)
{
    Draw();
    ASSERT_TRUE(view.Sound);
    const auto red = PixelsOfColor(canvas, clRed);
    ASSERT_FALSE(red.empty());
    const auto [left, right] = std::minmax_element(red.begin(), red.end());
    const auto [top, bottom] = std::minmax_element(
        red.begin(), red.end(), [](const Point& a, const Point& b) { return a.second < b.second; });
    const int32_t lastColumn = kPaintBoxWidth - 1 - kViewMargin, lastRow = kPaintBoxHeight - 1 - kViewMargin;
    EXPECT_EQ(left->first, kViewMargin);
    EXPECT_GE(right->first, lastColumn - 1);  // the last sample lies below D
    EXPECT_LE(right->first, lastColumn);
    EXPECT_EQ(top->second, kViewMargin);
    EXPECT_EQ(bottom->second, lastRow);
}

// The readout inverts the drawing: the column of an end reads as that end, to a pixel's width.
TEST_P(RealEndsTest, ReadoutMapsTheColumnsOfTheEndsBackToThem)
{
    Draw();
    const long double pixelWidth = 1 / view.SX;
    for (const long double end : {GetParam().interval.C, GetParam().interval.D})
        EXPECT_LE(std::fabs(ReadoutX(view, PixelColumn(view, end)) - end), pixelWidth) << end;
}

// The labels below the axis write the ends in the general number format, on the surface.
TEST_P(RealEndsTest, EndsAreLabelledAsTheyAre)
{
    Draw();
    for (const long double end : {GetParam().interval.C, GetParam().interval.D}) {
        const std::string text = FloatToStr(end);
        const auto label = std::find_if(painter.texts.begin(), painter.texts.end(),
                                        [&](const testing::TextRecord& t) { return t.text == text; });
        ASSERT_NE(label, painter.texts.end()) << text;
        EXPECT_GE(label->x, 0);
        EXPECT_LE(label->x + painter.TextWidth(text), kPaintBoxWidth);
    }
}

constexpr TargetFunction kSineF{.A1 = 1, .A2 = 1};
constexpr TargetFunction kSquare{.A7 = 1};

INSTANTIATE_TEST_SUITE_P(
    Intervals, RealEndsTest,
    ::testing::Values(RealEndsCase{"SineOnZeroPi", kSineF, {0, std::numbers::pi_v<long double>}},
                      RealEndsCase{"SquareOnMinusHalfQuarter", kSquare, {-0.5L, 0.25L}},
                      // Wider than the surface: the samples are kept by column during the scan.
                      RealEndsCase{"SineOnAWideInterval", kSineF, {-700.5L, 800.25L}}),
    [](const auto& info) { return std::string(info.param.name); });

// f = x on [0.5; 2.5]: C·D > 0 and FMin·FMax > 0, so the axes run along the left and bottom edges.
TEST_F(PlotTest, RealEndsOnOneSideOfZeroTakeTheEdgeAxes)
{
    ScanRange(picture, Target::Formula({.A8 = 1}, "x"), {0.5L, 2.5L}, canvas, unwatched);
    DrawAxes(canvas, view);
    EXPECT_EQ(canvas.Pixel(kViewMargin, kPaintBoxHeight / 2), clBlue);
    EXPECT_EQ(canvas.Pixel(kPaintBoxWidth / 2, kPaintBoxHeight - kViewMargin), clBlue);
    EXPECT_NE(canvas.Pixel(kPaintBoxWidth - kViewMargin, kPaintBoxHeight / 2), clBlue);
}

// Equal ends leave no width to map, whether they are integers or not.
TEST_F(PlotTest, EqualRealEndsAreADivisionByZero)
{
    ScanRange(picture, Target::Formula(kSineF, "sin x"), {0.5L, 0.5L}, canvas, unwatched);
    EXPECT_EQ(ErrorOf([&] { ComputeView(view, canvas); }), kIntDivByZero);
}

TEST_F(PlotTest, PointsHaveNoCurveToScan)
{
    auto points = std::make_shared<PointsData>();
    points->x = {0, 1};
    points->y = {2, 3};
    EXPECT_EQ(ErrorOf([&] { ScanRange(picture, Target::Points(points), {0, 1}, canvas, unwatched); }),
              kNoValueBetweenPoints);
}

// The samples that ScanRange keeps serve the picture of the same target, by its identity, over the
// same interval only.
TEST_F(PlotTest, KeptSamplesAreKeyedByTheTargetsIdentityAndTheInterval)
{
    const Interval interval{0, std::numbers::pi_v<long double>};
    ScanRange(picture, Target::Formula(kSineF, "sin x"), interval, canvas, unwatched);
    ASSERT_TRUE(picture.curves.f.CurrentIn(view));
    struct Shown {
        PlottedTarget shown;
        bool current;
    };
    for (const auto& [shown, current] :
         {Shown{{Target::Formula(kSineF, "another caption"), interval}, true},
          Shown{{Target::Formula(kSquare, "sin x"), interval}, false},
          Shown{{Target::Formula(kSineF, "sin x"), {0, std::nextafter(interval.D, 4.0L)}}, false}}) {
        ViewState other = view;
        other.shown = shown;
        EXPECT_EQ(picture.curves.f.CurrentIn(other), current)
            << shown.target.Caption() << " on [0; " << static_cast<double>(shown.interval.D) << "]";
    }
}

}  // namespace
}  // namespace kurvo
