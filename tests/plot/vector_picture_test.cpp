// The picture as shapes: the axes, labels and frame are those of the canvas, each line through the
// centres of its pixels; a curve is one path that breaks where a value is not finite, is clipped
// to a band around the surface, and leaves out only points within a hundredth of a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "plot/axes.h"
#include "plot/vector_picture.h"
#include "plot_test_support.h"

namespace kurvo {

void PrintTo(const VectorPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

using testing::kSine;
using testing::kSineLabels;
using testing::PlotTest;
using testing::TextRecord;

using PathRun = std::vector<VectorPoint>;

std::vector<PathRun> RunsOfColor(const VectorPicture& picture, Color color)
{
    std::vector<PathRun> runs;
    for (const VectorShape& shape : picture.shapes)
        if (const auto* path = std::get_if<VectorPath>(&shape); path && path->color == color)
            runs.insert(runs.end(), path->runs.begin(), path->runs.end());
    return runs;
}

class VectorAxesTest : public PlotTest {};

// The sine on [−1; 1]: the strokes and texts of the canvas's worked example, half a pixel in.
TEST_F(VectorAxesTest, AreTheCanvasStrokesAndTextsThroughPixelCentres)
{
    ScanAndComputeView({kSine, -1, 1});
    VectorPicture picture;
    VectorSurface surface(picture, painter);
    DrawAxesInView(surface, view);
    DrawFrame(surface, view);
    const auto centre = [](int x, int y) { return VectorPoint{x + 0.5, y + 0.5}; };
    EXPECT_EQ(RunsOfColor(picture, clBlue), (std::vector<PathRun>{
                                                {centre(320, 0), centre(320, 519)},
                                                {centre(320, 0), centre(326, 10)},
                                                {centre(320, 0), centre(314, 10)},
                                                {centre(10, 328), centre(641, 328)},
                                                {centre(641, 328), centre(631, 334)},
                                                {centre(641, 328), centre(631, 322)},
                                            }));
    EXPECT_EQ(RunsOfColor(picture, clBlack), (std::vector<PathRun>{{centre(0, 0), centre(0, 528), centre(640, 528),
                                                                 centre(640, 0), centre(0, 0)}}));
    std::vector<TextRecord> texts;
    for (const VectorShape& shape : picture.shapes)
        if (const auto* text = std::get_if<VectorText>(&shape))
            texts.push_back({static_cast<int>(text->at.x), static_cast<int>(text->at.y), text->text});
    EXPECT_EQ(texts, kSineLabels);
}

struct CurveCase {
    const char* name;
    std::vector<VectorPoint> points;  // added in order
    std::vector<PathRun> runs;            // of the path
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurvePathTest : public ::testing::TestWithParam<CurveCase> {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// On a surface 100 rows high: the band of rows from −100 to 200.
TEST_P(CurvePathTest, GivesItsRuns)
{
    CurvePathBuilder builder(clRed, 1, 100);
    for (const VectorPoint& p : GetParam().points)
        builder.Add(p.x, p.y);
    const VectorPath path = builder.Finish();
    EXPECT_EQ(path.color, clRed);
    EXPECT_EQ(path.runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    VectorPicture, CurvePathTest,
    ::testing::Values(
        CurveCase{"a straight line keeps its ends", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{{0, 0}, {4, 4}}}},
        CurveCase{"a bend within a hundredth of a pixel is left out", {{0, 0}, {1, 0}, {2, 0.01}},
                  {{{0, 0}, {2, 0.01}}}},
        CurveCase{"a bend beyond it is kept", {{0, 0}, {1, 0}, {2, 0.05}}, {{{0, 0}, {1, 0}, {2, 0.05}}}},
        CurveCase{"an overflow breaks the curve", {{0, 0}, {1, 10}, {2, kNaN}, {3, 20}, {4, 50}},
                  {{{0, 0}, {1, 10}}, {{3, 20}, {4, 50}}}},
        CurveCase{"leaving and entering the band at its edge",
                  {{0, 0}, {1, 100}, {2, 300}, {3, 300}, {4, 100}},
                  {{{0, 0}, {1, 100}, {1.5, 200}}, {{3.5, 200}, {4, 100}}}},
        CurveCase{"crossing the band from far above to far below", {{0, -1e30}, {1, 1e30}},
                  {{{0.5, -100}, {0.5, 200}}}},
        CurveCase{"a single point draws nothing", {{5, 5}}, {}}));

}  // namespace
}  // namespace kurvo
