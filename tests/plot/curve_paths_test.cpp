// The threaded and cached curve paths draw what one plain loop over the samples draws: the same
// view, the same pixels in every picture of a Draw and of a fit's frames, the same error at the
// same sample, with one thread and with two, on a table of intervals.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "curve_loops.h"
#include "plain_curves.h"
#include "plot_test_support.h"
#include "problem/func_y.h"
#include "runtime/error.h"
#include "poly/vect.h"
#include "support/sharings.h"

namespace kurvo {
namespace {

using testing::CurveLoops;
using testing::kPlainLoops;
using testing::kProgramLoops;
using testing::PixelsOfColor;
using testing::PlotTest;
using testing::Point;
using testing::Problem9;

struct PictureCase {
    const char* name;
    Problem9 problem;
    std::vector<long double> p, q;  // two polynomials of the same degree
    const char* error = "";
    int width = kPaintBoxWidth;  // of the surface; a narrow one has few columns for a short [C; D]
};

// Everything a Draw and the frames of a fit show on a picture of their own, one snapshot after
// each step, and the error that ended them.
struct Pictures {
    std::vector<std::vector<uint32_t>> frames;
    std::vector<ViewState> views;
    std::string error;
};

Pictures ShowPictures(const CurveLoops& curves, const PictureCase& c, Canvas& canvas)
{
    Pictures out;
    FunctionPicture picture;
    const auto snap = [&] {
        out.frames.emplace_back(canvas.Pixels(), canvas.Pixels() + canvas.Width() * canvas.Height());
        out.views.push_back(picture.view);
    };
    vect p, q;
    VectInit(p, static_cast<int32_t>(c.p.size()));
    VectInit(q, static_cast<int32_t>(c.q.size()));
    for (size_t k = 0; k < c.p.size(); ++k)
        p[static_cast<int32_t>(k)] = c.p[k], q[static_cast<int32_t>(k)] = c.q[k];
    try {
        canvas.Clear();
        curves.scanRange(picture, testing::Shown(c.problem), canvas);
        snap();
        DrawAxes(canvas, picture.view);
        curves.plotF(canvas, picture);
        DrawFrame(canvas, picture.view);
        snap();
        curves.plotP(canvas, picture, p);  // a frame of the fit: p shown, erased, the picture repaired
        snap();
        curves.erasePlotP(canvas, picture, p);
        snap();
        DrawAxes(canvas, picture.view);
        curves.plotF(canvas, picture);
        snap();
        curves.plotP(canvas, picture, q);
        curves.erasePlotP(canvas, picture, p);  // not the last one drawn
        snap();
        curves.erasePlotP(canvas, picture, q);
        snap();
        curves.scanRange(picture, testing::Shown(c.problem), canvas);  // Draw again: f unchanged
        DrawAxes(canvas, picture.view);
        curves.plotF(canvas, picture);
        snap();
        curves.forget(picture);  // f and p evaluated afresh
        curves.plotF(canvas, picture);
        curves.erasePlotP(canvas, picture, q);
        snap();
    } catch (const Error& e) {
        out.error = e.Message();
        snap();
    }
    return out;
}

class CurvePathsTest : public PlotTest,
                       public ::testing::WithParamInterface<std::tuple<PictureCase, testing::Sharing>> {};

TEST_P(CurvePathsTest, SamePicturesAsOnePlainLoop)
{
    const PictureCase& c = std::get<0>(GetParam());
    SetWorkerSettings(std::get<1>(GetParam()).settings);
    Canvas surface(c.width, kPaintBoxHeight, &painter);
    const Pictures program = ShowPictures(kProgramLoops, c, surface);
    fault::Clear();
    const Pictures plain = ShowPictures(kPlainLoops, c, surface);
    EXPECT_EQ(program.error, c.error);
    EXPECT_EQ(plain.error, c.error);
    ASSERT_EQ(program.frames.size(), plain.frames.size());
    for (size_t i = 0; i < plain.frames.size(); ++i) {
        EXPECT_TRUE(program.views[i] == plain.views[i]) << "view after step " << i;
        EXPECT_TRUE(program.frames[i] == plain.frames[i]) << "picture after step " << i;
    }
}

constexpr int kNarrow = 161;

//                     A1..A9                               C    D
const PictureCase kCases[] = {
    {"sine", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, -1, 1}, {0.25L, -1.5L, 0, 2}, {0, 1, 0, -1}},
    {"fit_function", {{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2}, {1, 0.5L, -0.25L}, {2, -1, 0.1L}},
    {"many_rounds", {{2, 1, -3, 2, 0, 0, 0, 1, 0}, -40, 45}, {0, 1}, {3, -0.01L}},
    {"edge_axes_right_up", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 1, 3}, {0, 1.5L}, {3, 0}},
    {"edge_axes_left_down", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, -3, -1}, {-1, 0}, {0, 0.5L}},
    {"edge_axes_above", {{0, 0, 0, 0, 1, 1, 0, 0, 0}, 2, 9}, {0, 0, 100}, {500, 0, 0}},
    {"clipped_polynomials", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, -12, 12}, {0, 0, 5}, {1e30L, -1e30L, 0}},
    {"no_vertical_scale", {{0, 0, 0, 0, 1, 7, 0, 0, 0}, -1, 1}, {1, 1}, {-1, 0}},
    {"reversed", {{0, 0, 0, 0, 0, 0, 0, 1, 0}, 3, 1}, {-1, 1}, {0, 2}},
    {"far_from_zero", {{0, 0, 0, 0, 0, 0, 0, 0, 3}, 5000000, 5000001}, {1}, {2}},
    {"wide", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, -300, 300}, {0, 0.001L}, {0.5L, 0}},
    // Blocks of samples that span the whole range of f: its levels leave many rows undecided.
    {"fast_oscillation", {{1, 1000, 0, 0, 0, 0, 0, 0, 0}, -3, 3}, {0, 0.25L}, {0.5L, 0}},
    // Values near the end of the extended range, levelled in blocks of enormous ranges.
    {"near_overflow", {{0, 0, 0, 0, 1, 11350, 0, 0, 0}, 0, 1}, {0}, {1}},
    // Wider than the surface has columns: f sorted into columns while it is scanned. Steep
    // stretches whose samples leave rows out; on a surface of 161 columns, values all over the
    // range in every column; a curve along each column; a constant; values near both ends of the
    // extended range; a range too small to join values, where nothing is kept; an overflow.
    {"columns_fit_function", {{1, 3, 2, 5, 0, 0, 0, 0, 0}, -320, 320}, {1, 0.5L}, {2, -0.001L}},
    {"columns_fast_oscillation", {{1, 1000, 0, 0, 0, 0, 0, 0, 0}, -75, 75}, {0, 0.002L}, {0.5L, 0}, "", kNarrow},
    {"columns_parabola", {{0, 0, 0, 0, 0, 0, 1, 0, -7}, -70, 80}, {0, 0, 0.5L}, {1e4L, 0, 0}, "", kNarrow},
    {"columns_constant", {{0, 0, 0, 0, 0, 0, 0, 0, 3}, 0, 150}, {3, 0}, {0, 0.01L}, "", kNarrow},
    {"columns_near_overflow", {{1, 1, 0, 0, 1, 11, 0, 0, 0}, 850, 1000}, {0}, {1}, "", kNarrow},
    {"columns_tiny_values", {{0, 0, 0, 0, 1, -1, 0, 0, 0}, 11300, 11450}, {0}, {1}, "", kNarrow},
    {"columns_range_below_a_gap", {{0, 0, 0, 0, 1, -1, 0, 0, 0}, 11320, 11470}, {0}, {1}, "", kNarrow},
    {"columns_f_overflows", {{1, 2, 0, 0, 1, 20, 0, 0, 0}, 500, 650}, {0}, {0}, kFloatOverflow, kNarrow},
    // Faults: f overflows within the interval, beyond the first round of blocks; a polynomial
    // overflows part of the way along.
    {"f_overflows_late", {{0, 0, 0, 0, 1, 200, 0, 0, 0}, 0, 60}, {0}, {0}, kFloatOverflow},
    {"polynomial_overflows", {{1, 1, 0, 0, 0, 0, 0, 0, 0}, -40, 150}, {1, 0, 1e4928L}, {0, 0, 0},
     kFloatOverflow},
};

INSTANTIATE_TEST_SUITE_P(Cases, CurvePathsTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::ValuesIn(testing::kSharings)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// A PlotP record survives no change that moves the curve: a new view, new coefficients.
TEST_F(PlotTest, ErasingAfterTheViewChangedPaintsTheNewCurve)
{
    ScanAndComputeView({{1, 1, 0, 0, 0, 0, 0, 0, 0}, -1, 1});
    vect c;
    VectInit(c, 2);
    c[0] = 0.5L, c[1] = 1;
    PlotP(canvas, picture, c, unwatched);
    const std::set<Point> before = PixelsOfColor(canvas, clYellow);
    view.Y0 += 7;  // as a different surface or range would move it
    ErasePlotP(canvas, picture, c, unwatched);
    Canvas moved(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    plain::PlotP(moved, view, c);
    const std::set<Point> after = PixelsOfColor(moved, clYellow);
    ASSERT_NE(before, after);
    for (const Point& p : after)
        EXPECT_EQ(canvas.Pixel(p.first, p.second), clBtnFace) << p.first << ", " << p.second;
    for (const Point& p : before)
        if (!after.count(p)) {
            EXPECT_EQ(canvas.Pixel(p.first, p.second), clYellow) << p.first << ", " << p.second;
        }
}

}  // namespace
}  // namespace kurvo
