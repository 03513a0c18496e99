// DrawAxes draws, after recomputing the view, the full axes with arrowheads and letters or the
// two edge axes, then the six labels at their exact positions; DrawFrame outlines the surface.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <set>
#include <vector>

#include "plot/axes.h"
#include "plot/view.h"
#include "plot_test_support.h"
#include "runtime/error.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::kIdentity;
using testing::kNegation;
using testing::ErrorOf;
using testing::kSine;
using testing::kSineLabels;
using testing::PixelsOfColor;
using testing::PlotTest;
using testing::Point;
using testing::Problem9;
using testing::TextRecord;

struct StrokeLine {
    Point from, to;
};

// The pixels of the strokes, each drawn as MoveTo, LineTo (whose pixels the canvas tests fix).
std::set<Point> StrokePixels(const std::vector<StrokeLine>& strokes)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    canvas.SetPenColor(clBlue);
    for (const StrokeLine& s : strokes) {
        canvas.MoveTo(s.from.first, s.from.second);
        canvas.LineTo(s.to.first, s.to.second);
    }
    return PixelsOfColor(canvas, clBlue);
}

class AxesTest : public PlotTest {
protected:
    void Draw(const Problem9& problem)
    {
        Scan(problem);
        DrawAxes(canvas, view);
    }
};

TEST_F(AxesTest, SineOnMinusOneOneDrawsTheFullAxesAndLabels)
{
    Draw({kSine, -1, 1});
    EXPECT_EQ(PixelsOfColor(canvas, clBlue), StrokePixels({
                                                  {{320, 0}, {320, 519}},
                                                  {{320, 0}, {326, 10}},
                                                  {{320, 0}, {314, 10}},
                                                  {{10, 328}, {641, 328}},
                                                  {{641, 328}, {631, 334}},
                                                  {{641, 328}, {631, 322}},
                                              }));
    EXPECT_EQ(canvas.Pixel(320, 518), clBlue);
    EXPECT_EQ(canvas.Pixel(320, 519), clBtnFace);  // the end pixel is left out
    EXPECT_EQ(canvas.Pixel(640, 328), clBlue);
    EXPECT_EQ(canvas.Pixel(9, 328), clBtnFace);
    EXPECT_EQ(painter.texts, kSineLabels);
    EXPECT_EQ(canvas.PenColor(), clBlue);
}

struct EdgeCase {
    const char* name;
    Problem9 problem;
    std::vector<StrokeLine> strokes;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class EdgeAxesTest : public AxesTest, public ::testing::WithParamInterface<EdgeCase> {};

// Interval and values strictly on one side of 0: two lines on the edges nearest the origin,
// no arrowheads, no letters.
TEST_P(EdgeAxesTest, DrawsTheTwoEdgesNearestTheOrigin)
{
    const EdgeCase& c = GetParam();
    Draw(c.problem);
    EXPECT_EQ(view.KX, 310);
    EXPECT_EQ(view.KY, 127);
    EXPECT_EQ(PixelsOfColor(canvas, clBlue), StrokePixels(c.strokes));
    for (const TextRecord& t : painter.texts)
        EXPECT_TRUE(t.text != "x" && t.text != "y") << t;
    EXPECT_EQ(painter.texts.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Quadrants, EdgeAxesTest,
    ::testing::Values(
        EdgeCase{"LeftAndBottom", {kIdentity, 1, 3}, {{{10, 10}, {10, 519}}, {{631, 519}, {10, 519}}}},
        EdgeCase{"RightAndBottom", {kNegation, -3, -1}, {{{631, 10}, {631, 519}}, {{631, 519}, {10, 519}}}},
        EdgeCase{"TopAndRight", {kIdentity, -3, -1}, {{{10, 10}, {631, 10}}, {{631, 10}, {631, 519}}}},
        EdgeCase{"TopAndLeft", {kNegation, 1, 3}, {{{10, 10}, {631, 10}}, {{10, 10}, {10, 519}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
    const char* name;
    Problem9 problem;
    std::vector<TextRecord> labels;  // the six, in their order
};

void PrintTo(const LabelCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelsTest : public AxesTest, public ::testing::WithParamInterface<LabelCase> {};

// Labels off the surface are still written there (the canvas clips them).
TEST_P(LabelsTest, PlacesTheSixLabels)
{
    const LabelCase& c = GetParam();
    Draw(c.problem);
    ASSERT_GE(painter.texts.size(), 6u);
    EXPECT_EQ(std::vector<TextRecord>(painter.texts.end() - 6, painter.texts.end()), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Views, LabelsTest,
    ::testing::Values(
        LabelCase{"XOnOneThree", {kIdentity, 1, 3},
                  {{-310, 117, "3"}, {-310, 371, "1"}, {-610, 508, "-1"}, {10, 508, "1"},
                   {10, 508, "1"}, {630, 508, "3"}}},
        LabelCase{"XOnMinusThreeMinusOne", {kIdentity, -3, -1},
                  {{930, 117, "-1"}, {930, 371, "-3"}, {630, 0, "-1"}, {1250, 0, "1"},
                   {10, 0, "-3"}, {630, 0, "-1"}}},
        // KY = 0 on the integer view: the sound view puts the constant on the middle row and 0 on
        // the bottom margin, and moves the labels below the axis onto the surface.
        LabelCase{"HugeConstant", {{0, 0, 0, 0, 0, 0, 0, 0, INT32_MAX}, -1, 1},
                  {{310, 264, "2147483647"}, {310, 264, "2147483647"}, {10, 513, "-1"}, {630, 513, "1"},
                   {10, 513, "-1"}, {630, 513, "1"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// C·D > 0 but the values change sign: the full axes are tried, and only the horizontal one
// meets 0.
TEST_F(AxesTest, IntervalRightOfZeroWithValuesOnBothSidesGetsOnlyTheXAxis)
{
    Draw({{0, 0, 0, 0, 0, 0, 0, 1, -2}, 1, 4});
    EXPECT_EQ(view.Y0, 371);
    EXPECT_EQ(PixelsOfColor(canvas, clBlue), StrokePixels({
                                                  {{10, 371}, {641, 371}},
                                                  {{641, 371}, {631, 377}},
                                                  {{641, 371}, {631, 365}},
                                              }));
    EXPECT_EQ(painter.texts.front(), (TextRecord{623, 351, "x"}));
    EXPECT_EQ(painter.texts.size(), 7u);
}

// C·D < 0 draws the full axes even when every value is positive.
TEST_F(AxesTest, IntervalAcrossZeroWithPositiveValuesGetsTheFullAxes)
{
    Draw({{0, 0, 0, 0, 0, 0, 1, 0, 1}, -1, 1});
    EXPECT_EQ(view.Y0, 497);
    EXPECT_EQ(canvas.Pixel(10, 497), clBlue);
    EXPECT_EQ(canvas.Pixel(320, 10), clBlue);
    EXPECT_EQ(painter.texts[0], (TextRecord{312, 10, "y"}));
    EXPECT_EQ(painter.texts[1], (TextRecord{623, 477, "x"}));
}

// FMax = 0 exactly puts the integer view of one unit over values down to about −1e9, with the
// row of FMin far below the surface: the sound view holds the curve, and both value labels are
// read on the surface, FMin's just above the bottom edge.
TEST_F(AxesTest, LabelOfAFarValueComesOntoTheSurface)
{
    Draw({{0, 0, 0, 0, 0, 0, -1000000000, 0, 0}, 0, 1});
    ASSERT_EQ(view.KY, 509);
    ASSERT_TRUE(view.Sound);
    const auto labels = std::vector<TextRecord>(painter.texts.end() - 6, painter.texts.end());
    EXPECT_EQ(labels[0], (TextRecord{0, 10, "0"}));
    EXPECT_EQ(labels[1], (TextRecord{0, kPaintBoxHeight - 16, "-998001000"}));
}

struct FarCase {
    const char* name;
    Problem9 problem;
    std::vector<TextRecord> values;  // the labels of FMax and FMin
};

void PrintTo(const FarCase& c, std::ostream* os)
{
    *os << c.name;
}

class SoundLabelsTest : public AxesTest, public ::testing::WithParamInterface<FarCase> {};

// On the sound view both value labels are read on the surface, those too large for two decimals
// in the general format.
TEST_P(SoundLabelsTest, WritesBothValuesOnTheSurface)
{
    const FarCase& c = GetParam();
    Draw(c.problem);
    ASSERT_TRUE(view.Sound);
    ASSERT_GE(painter.texts.size(), 6u);
    EXPECT_EQ(std::vector<TextRecord>(painter.texts.end() - 6, painter.texts.end() - 4), c.values);
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, SoundLabelsTest,
    ::testing::Values(
        // The README's picture: the integer view put FMin on row 537.
        FarCase{"TwoSin3xPlusXSquaredMinusX", {{2, 3, 0, 0, 0, 0, 1, -1, 0}, -1, 1},
                {{310, 10, "1.75"}, {310, kPaintBoxHeight - 16, "-1.31"}}},
        FarCase{"ExpOfTenXOnZeroToThree", {{0, 0, 0, 0, 1, 10, 0, 0, 0}, 0, 3},
                {{0, 10, "10580142382803"}, {0, kPaintBoxHeight - 16, "1"}}},
        // Beyond the 64-bit integers: written whole.
        FarCase{"NearTheTopOfTheRange", {{0, 0, 0, 0, 1, 11000, 0, 0, 0}, 0, 1},
                {{0, 10, "2.89775480629144E4772"}, {0, kPaintBoxHeight - 16, "1"}}},
        // Left of 0: the labels end at the right edge.
        FarCase{"ExpOnTheLeft", {{0, 0, 0, 0, 1, -10, 0, 0, 0}, -1000, -1},
                {{kPaintBoxWidth - 6 * 21, 10, "8.80681822566292E4342"}, {kPaintBoxWidth - 6 * 8, kPaintBoxHeight - 16, "22247.84"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AxesTest, EqualEndsDrawNothing)
{
    Scan({kSine, 0, 0});
    canvas.SetPenColor(clRed);
    const uint64_t before = canvas.Revision();
    EXPECT_EQ(ErrorOf([&] { DrawAxes(canvas, view); }), kIntDivByZero);
    EXPECT_EQ(canvas.Revision(), before);
    EXPECT_EQ(canvas.PenColor(), clRed);
}

TEST_F(AxesTest, FrameIsTheOutermostRowsAndColumns)
{
    Draw({kSine, -1, 1});
    canvas.Clear();
    DrawFrame(canvas, view);
    std::set<Point> expected;
    for (int x = 0; x < kPaintBoxWidth; ++x) {
        expected.insert({x, 0});
        expected.insert({x, kPaintBoxHeight - 1});
    }
    for (int y = 0; y < kPaintBoxHeight; ++y) {
        expected.insert({0, y});
        expected.insert({kPaintBoxWidth - 1, y});
    }
    EXPECT_EQ(PixelsOfColor(canvas, clBlack), expected);
    EXPECT_EQ(PixelsOfColor(canvas, clBtnFace).size(),
              size_t{kPaintBoxWidth} * kPaintBoxHeight - expected.size());
    EXPECT_EQ(canvas.PenColor(), clBlack);
}

}  // namespace
}  // namespace kurvo
