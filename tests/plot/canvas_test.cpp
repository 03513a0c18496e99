// The canvas draws GDI-style one-pixel lines (end pixel left out, ties to the upper or left
// pixel), single pixels and texts, clips everything to the surface at a cost bounded by the
// surface, and keeps its pixels as opaque RGBA bytes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "plot/canvas.h"
#include "plot_test_support.h"

namespace kurvo {
namespace {

using testing::Point;
using testing::PixelsOfColor;
using testing::RecordingTextPainter;
using testing::TextRecord;

// Differs from the clBtnFace background, so collecting the pixels of this colour yields exactly
// what a test has drawn.
constexpr Color kPen = 0x123456;

// `pixels` is listed in drawing order for the reader, but it is compared as a set, so neither
// order nor repeats are checked. `to` must not appear in it, because a stroke leaves out its end
// pixel.
struct LineCase {
    const char* name;
    Point from, to;
    std::vector<Point> pixels;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineToTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, DrawsExactlyTheLinePixelsAndMovesThePen)
{
    const LineCase& c = GetParam();
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    canvas.SetPenColor(kPen);
    canvas.MoveTo(c.from.first, c.from.second);
    canvas.LineTo(c.to.first, c.to.second);
    // Equality of the whole sets catches stray pixels as well as missing ones.
    EXPECT_EQ(PixelsOfColor(canvas, kPen), std::set<Point>(c.pixels.begin(), c.pixels.end()));
    // The pen lands on the requested end even when that pixel is undrawn or off the surface:
    // WhollyOutside must leave it at (700, -1).
    EXPECT_EQ(canvas.PenX(), c.to.first);
    EXPECT_EQ(canvas.PenY(), c.to.second);
}

// In FlatTiesUp the ideal row at x = 1 is 0.5 and at x = 3 it is 1.5, and these ties go up to rows
// 0 and 1. Running backward picks the same pixels except for the end left out. Clipping must not
// shift a line: SteepFromBelow moves one column per 15 rows, so at row 528 the ideal x is 2.8,
// which gives column 3, and row 525 is its omitted end. ArrowRightLower starts in column 641, one
// past the surface, so 9 of its 10 pixels remain.
INSTANTIATE_TEST_SUITE_P(
    Strokes, LineToTest,
    ::testing::Values(
        LineCase{"Rightward", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{"Leftward", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        LineCase{"Downward", {4, 1}, {4, 5}, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        LineCase{"Upward", {4, 5}, {4, 1}, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"AntiDiagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        LineCase{"NothingToItself", {5, 5}, {5, 5}, {}},
        // A tie between two rows goes to the upper one, between two columns to the left one,
        // whichever way the line runs.
        LineCase{"FlatTiesUp", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"FlatTiesUpBackward", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        LineCase{"SteepTiesLeft", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        LineCase{"SteepTiesLeftBackward", {2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
        // The arrowheads of the axes of the sine on [-1; 1].
        LineCase{"ArrowUpRight", {320, 0}, {326, 10},
                 {{320, 0}, {321, 1}, {321, 2}, {322, 3}, {322, 4},
                  {323, 5}, {324, 6}, {324, 7}, {325, 8}, {325, 9}}},
        LineCase{"ArrowUpLeft", {320, 0}, {314, 10},
                 {{320, 0}, {319, 1}, {319, 2}, {318, 3}, {318, 4},
                  {317, 5}, {316, 6}, {316, 7}, {315, 8}, {315, 9}}},
        LineCase{"ArrowRightLower", {641, 328}, {631, 334},
                 {{640, 329}, {639, 329}, {638, 330}, {637, 330}, {636, 331},
                  {635, 332}, {634, 332}, {633, 333}, {632, 333}}},
        LineCase{"ArrowRightUpper", {641, 328}, {631, 322},
                 {{640, 327}, {639, 327}, {638, 326}, {637, 326}, {636, 325},
                  {635, 324}, {634, 324}, {633, 323}, {632, 323}}},
        LineCase{"EnteringFromTheLeft", {-3, 2}, {2, 2}, {{0, 2}, {1, 2}}},
        LineCase{"LeavingAtTheCorner", {638, 526}, {645, 533}, {{638, 526}, {639, 527}, {640, 528}}},
        LineCase{"SteepFromBelow", {-2, 600}, {3, 525}, {{3, 528}, {3, 527}, {3, 526}}},
        LineCase{"WhollyOutside", {-5, -5}, {700, -1}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines across the whole 32-bit plane cost only their pixels on the surface.
TEST(CanvasTest, ClipsLinesOfAnyLengthToTheSurface)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    canvas.SetPenColor(kPen);
    // The horizontal distance is 2^32 - 1, which overflows a 32-bit int, and a loop over each step
    // would run over four billion times.
    canvas.MoveTo(INT_MIN, 10);
    canvas.LineTo(INT_MAX, 10);
    canvas.MoveTo(INT_MIN, INT_MIN);
    canvas.LineTo(INT_MAX, INT_MAX);

    std::set<Point> expected;
    for (int x = 0; x < kPaintBoxWidth; ++x)
        expected.insert({x, 10});
    // The diagonal leaves through the bottom edge at (528, 528), since the surface is 641 wide but
    // only 529 high. Its pixel (10, 10) is already in the set from the row above.
    for (int k = 0; k < kPaintBoxHeight; ++k)
        expected.insert({k, k});
    EXPECT_EQ(PixelsOfColor(canvas, kPen), expected);
}

TEST(CanvasTest, SetPixelClipsAndReadsBackTheColour)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    // A copy of the whole buffer also reveals a write that lands on another pixel: in row-by-row
    // storage, an unclipped x of 641 would hit the start of the next row.
    const std::vector<uint32_t> before(canvas.Pixels(), canvas.Pixels() + kPaintBoxWidth * kPaintBoxHeight);
    // One step past each of the four edges, then extremes at which computing an index before
    // clipping could overflow.
    for (Point p : {Point{-1, 0}, Point{0, -1}, Point{641, 0}, Point{0, 529}, Point{INT_MIN, INT_MIN},
                    Point{INT_MAX, 5}})
        canvas.SetPixel(p.first, p.second, kPen);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), canvas.Pixels()));

    // The last valid pixel, in the bottom right corner, guards against clipping one column or row
    // too early.
    canvas.SetPixel(640, 528, kPen);
    EXPECT_EQ(canvas.Pixel(640, 528), kPen);
    EXPECT_EQ(canvas.Pixel(639, 528), clBtnFace);
    EXPECT_EQ(canvas.Pixel(641, 528), kNoPixel);
    EXPECT_EQ(canvas.Pixel(-1, 0), kNoPixel);
}

// The window shows the buffer as RGBA8888 bytes without converting it.
TEST(CanvasTest, StoresEachPixelAsOpaqueRgbaBytes)
{
    // Pixel 0 is never drawn, so its expected bytes also check that a new canvas starts filled
    // with the opaque window colour. A Color holds red in its lowest byte and no alpha here; the
    // 0xFF comes from the canvas.
    Canvas canvas(2, 1, nullptr);
    canvas.SetPixel(1, 0, 0x00332211);  // red 0x11, green 0x22, blue 0x33
    unsigned char bytes[8];
    std::memcpy(bytes, canvas.Pixels(), sizeof bytes);
    const unsigned char expected[8] = {0xF0, 0xF0, 0xF0, 0xFF, 0x11, 0x22, 0x33, 0xFF};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
}

TEST(CanvasTest, ClearFillsTheSurfaceWithTheWindowColour)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    canvas.SetPenColor(kPen);
    canvas.MoveTo(0, 0);
    // Something must be drawn first, or the test would pass with a Clear that does nothing.
    canvas.LineTo(640, 528);
    canvas.Clear();
    EXPECT_EQ(PixelsOfColor(canvas, clBtnFace).size(), size_t{kPaintBoxWidth} * kPaintBoxHeight);
}

TEST(CanvasTest, TextOutHandsTheTextToThePainterAndMovesThePenPastIt)
{
    RecordingTextPainter painter;
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, &painter);
    // The negative x reaches the painter unchanged, so clipping text is not left to the caller.
    // The pen advances by the width of the four characters and keeps its row.
    canvas.TextOut(-7, 12, "0.84");
    EXPECT_EQ(painter.texts, (std::vector<TextRecord>{{-7, 12, "0.84"}}));
    EXPECT_EQ(canvas.PenX(), -7 + 4 * RecordingTextPainter::kCharWidth);
    EXPECT_EQ(canvas.PenY(), 12);

    // Without a painter the text has no width, so the pen stops at the start of the text.
    Canvas bare(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    bare.TextOut(30, 40, "x");
    EXPECT_EQ(bare.PenX(), 30);
    EXPECT_EQ(bare.PenY(), 40);
}

TEST(CanvasTest, RevisionCountsEveryDrawingOperation)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    const uint64_t start = canvas.Revision();
    canvas.SetPenColor(kPen);
    canvas.MoveTo(1, 1);
    EXPECT_EQ(canvas.Revision(), start);
    canvas.SetPixel(-5, -5, kPen);  // clipped, still a call
    canvas.SetPixel(5, 5, kPen);
    canvas.LineTo(9, 9);
    canvas.TextOut(0, 0, "y");
    canvas.Clear();
    // The five are two SetPixel calls, LineTo, TextOut and Clear. A line counts once however many
    // pixels it covers, and text counts even without a painter. An unchanged revision therefore
    // shows that no drawing call was made, which the EqualEndsDrawNothing test of the axes relies
    // on.
    EXPECT_EQ(canvas.Revision(), start + 5);
}

}  // namespace
}  // namespace kurvo
