// The zoom and lecture mode of a session's picture without a window: f drawn afresh at the zoom's
// mapping, finely enough for it; the cursor readout inverting it to a pixel; boxes and functions
// that do not fit refused with the picture and the zoom unchanged; the specified pixels back
// unchanged at Home and with lecture mode off.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

#include "commands/commands.h"
#include "commands/session.h"
#include "plot/canvas.h"
#include "plot/points_picture.h"
#include "plot/view.h"
#include "problem/func_y.h"
#include "runtime/error.h"
#include "support/error_of.h"
#include "support/recording_observer.h"
#include "support/session_setup.h"

namespace kurvo::testing {
namespace {

// sin x + cos x on [0; 10], N = 100, n = 9: the iteration in x^k stops at once, and near x = 0
// the misfit is a few pixels of the specified view.
constexpr ProblemSetup kSinCos = {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 0, 10, 100, 9, 1e-6L};
// exp x on [0; 1], which overflows far to the right.
constexpr ProblemSetup kExp = {{0, 0, 0, 0, 1, 1, 0, 0, 0}, 0, 1, 10, 1, 1e-6L};

long double SinCos(long double x)
{
    return std::sin(x) + std::cos(x);
}

class ZoomTest : public ::testing::Test {
protected:
    std::vector<uint32_t> Pixels() const
    {
        return {canvas.Pixels(), canvas.Pixels() + canvas.Width() * canvas.Height()};
    }
    // The rows of the column that have the colour.
    std::vector<int> RowsOf(int column, Color color) const
    {
        std::vector<int> rows;
        for (int row = 0; row < canvas.Height(); ++row)
            if (canvas.Pixel(column, row) == color)
                rows.push_back(row);
        return rows;
    }
    void Draw(const ProblemSetup& setup)
    {
        EnterProblem(session, texts, shown, setup);
        session.Draw(session.Request(), canvas, shown);
    }

    Session session;
    EntryTexts texts = EntryTexts::Typed();
    RecordingObserver shown;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
};

// A box a hundredth wide near x = 0.5: at the 0.001 step of the specified view f would be ten
// pixels far apart; drawn afresh, every column between the margins has f within a row of where
// the zoom's mapping puts it.
TEST_F(ZoomTest, FIsDrawnAfreshAtTheZoomsMapping)
{
    Draw(kSinCos);
    const ViewBox box{0.5, 0.51, 1.355, 1.363};
    session.SetZoom(box, canvas);
    ASSERT_EQ(session.Zoom(), box);
    const PointsView zoom = ZoomedView(box, canvas.Width(), canvas.Height());
    for (int column = kViewMargin; column <= canvas.Width() - 1 - kViewMargin; ++column) {
        const int expected = PointsRow(zoom, SinCos(PointsReadoutX(zoom, column)));
        const std::vector<int> rows = RowsOf(column, clRed);
        ASSERT_FALSE(rows.empty()) << "column " << column;
        EXPECT_LE(std::abs(rows.front() - expected), 1) << "column " << column;
        EXPECT_LE(std::abs(rows.back() - expected), 1) << "column " << column;
    }
}

// The readout inverts the zoom to within a pixel, even where two decimals could not tell a
// thousand pixels apart.
TEST_F(ZoomTest, ReadoutInvertsTheZoomToAPixel)
{
    Draw(kSinCos);
    const ViewBox box{0.5, 0.5001, 1.3569, 1.3575};
    session.SetZoom(box, canvas);
    const PointsView zoom = ZoomedView(box, canvas.Width(), canvas.Height());
    for (auto [X, Y] : {std::pair{10, 10}, {320, 264}, {630, 518}, {101, 477}}) {
        session.ShowCursor(canvas, X, Y, shown);
        const long double x = std::strtold(shown.captions[CommandCaption::CursorX].c_str(), nullptr);
        const long double y = std::strtold(shown.captions[CommandCaption::CursorY].c_str(), nullptr);
        EXPECT_LE(std::abs(PointsColumn(zoom, x) - X), 1) << shown.captions[CommandCaption::CursorX];
        EXPECT_LE(std::abs(PointsRow(zoom, y) - Y), 1) << shown.captions[CommandCaption::CursorY];
    }
}

// Home gives back the very pixels that Start left, the erased iterates' marks included.
TEST_F(ZoomTest, HomeGivesBackThePixelsOfTheCommand)
{
    EnterProblem(session, texts, shown, kSinCos);
    session.Start(RequestOf(session), canvas, shown, {});
    const std::vector<uint32_t> started = Pixels();
    session.SetZoom(ViewBox{0, 1, 0, 2}, canvas);
    ASSERT_NE(Pixels(), started);
    session.SetZoom(std::nullopt, canvas);
    EXPECT_EQ(Pixels(), started);
    EXPECT_FALSE(session.Zoom());
}

// The zoom stays for the pictures of later commands: a Draw at a zoom shows what a zoom after it does.
TEST_F(ZoomTest, TheZoomStaysForTheNextCommand)
{
    const ViewBox box{-0.5, 2, 0, 1.5};
    Draw(kSinCos);
    session.SetZoom(box, canvas);
    const std::vector<uint32_t> zoomedAfter = Pixels();
    session.Draw(session.Request(), canvas, shown);
    EXPECT_EQ(Pixels(), zoomedAfter);
    EXPECT_EQ(session.Zoom(), box);
}

struct UnfitBox {
    const char* name;
    ViewBox box;
    const char* error;
};

constexpr long double kHuge = std::numeric_limits<long double>::max();

const UnfitBox kUnfitBoxes[] = {
    {"inverted x", {1, 0, 0, 1}, kZoomEmpty},
    {"empty y", {0, 1, 1, 1}, kZoomEmpty},
    {"beyond the extended range", {0, std::numeric_limits<long double>::infinity(), 0, 1}, kZoomBeyondRange},
    {"not a number", {0, 1, std::numeric_limits<long double>::quiet_NaN(), 1}, kZoomBeyondRange},
    {"1e-4000 wide at x = 1, one number", {1, 1 + 1e-4000L, 0, 1}, kZoomEmpty},
    {"eight extended steps wide at x = 1", {1, 1 + 0x1p-60L, 0, 1}, kZoomTooNarrow},
    {"one extended step tall", {0, 1, 1, std::nextafter(1.0L, 2.0L)}, kZoomTooNarrow},
    {"a pixel's extent beyond the normal numbers", {0, 1e-4940L, 0, 1}, kZoomTooNarrow},
    {"f overflowing in the box", {11350, 11360, 0, 1}, kFloatOverflow},
    {"as wide as the extended range", {-kHuge, kHuge, 0, 1}, kFloatOverflow},
};

class UnfitBoxTest : public ZoomTest, public ::testing::WithParamInterface<UnfitBox> {};

// Refused with its reason: the zoom before it and the picture stay as they were.
TEST_P(UnfitBoxTest, IsRefusedAndChangesNothing)
{
    Draw(kExp);
    const ViewBox before{0, 0.5, 1, 1.5};
    session.SetZoom(before, canvas);
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(ErrorOf([&] { session.SetZoom(GetParam().box, canvas); }), GetParam().error);
    EXPECT_EQ(session.Zoom(), before);
    EXPECT_EQ(Pixels(), pixels);
    session.SetZoom(std::nullopt, canvas);  // and the view stays usable
    EXPECT_FALSE(session.Zoom());
}

INSTANTIATE_TEST_SUITE_P(Boxes, UnfitBoxTest, ::testing::ValuesIn(kUnfitBoxes),
                         [](const auto& info) {
                             std::string name;
                             for (char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// A command whose picture cannot be drawn at the zoom kept for it reports so, drops the zoom and
// shows the specified view.
TEST_F(ZoomTest, ACommandWhoseZoomFailsShowsTheSpecifiedView)
{
    Draw(kExp);
    const std::vector<uint32_t> specified = Pixels();
    Session zoomed;
    Canvas zoomedCanvas{kPaintBoxWidth, kPaintBoxHeight, nullptr};
    zoomed.SetZoom(ViewBox{11350, 11360, 0, 1}, zoomedCanvas);  // no picture yet: kept for the next
    EnterProblem(zoomed, texts, shown, kExp);
    EXPECT_EQ(ErrorOf([&] { zoomed.Draw(zoomed.Request(), zoomedCanvas, shown); }), kFloatOverflow);
    EXPECT_FALSE(zoomed.Zoom());
    EXPECT_EQ(std::vector<uint32_t>(zoomedCanvas.Pixels(), zoomedCanvas.Pixels() + specified.size()), specified);
}

// Lecture mode draws f at least three pixels thick in its own colour, and off gives back the
// command's pixels exactly.
TEST_F(ZoomTest, LectureModeThickensTheLinesAndOffChangesNothing)
{
    Draw(kSinCos);
    const std::vector<uint32_t> plain = Pixels();
    const Color lectureRed = LectureInk(1).recolor.front().second;
    session.SetLecture(true, canvas);
    for (int column : {50, 200, 400}) {
        EXPECT_TRUE(RowsOf(column, clRed).empty()) << column;
        EXPECT_GE(RowsOf(column, lectureRed).size(), 3u) << column;
    }
    session.SetLecture(false, canvas);
    EXPECT_EQ(Pixels(), plain);
}

}  // namespace
}  // namespace kurvo::testing
