// The picture of the user's points: the view stretched over the data, the readout inverting it,
// the marks in f's colour, and a fitted curve that is joined and erased without a trace.
#include <gtest/gtest.h>

#include "plot/points_picture.h"

namespace kurvo::testing {
namespace {

const std::vector<long double> kX{150000, 300000, 3000000}, kY{0.11019, 0.21956, 2.16844};

TEST(PointsPictureTest, DataRangeFillsTheSurfaceInsideTheMargin)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    const PointsView v = FitPointsView(canvas, kX, kY);
    EXPECT_EQ(PointsColumn(v, 150000), 10);
    EXPECT_EQ(PointsColumn(v, 3000000), kPaintBoxWidth - 11);
    EXPECT_EQ(PointsRow(v, 2.16844L), 10);
    EXPECT_EQ(PointsRow(v, 0.11019L), kPaintBoxHeight - 11);
    EXPECT_NEAR(PointsReadoutX(v, 10), 150000, 1e-9L);
    EXPECT_NEAR(PointsReadoutY(v, 10), 2.16844L, 1e-15L);
    EXPECT_NEAR(PointsReadoutX(v, kPaintBoxWidth - 11), 3000000, 1e-9L);
}

TEST(PointsPictureTest, RowsTakeInTheFittedPolynomialOverTheXRange)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    // p(x) = 3 − x/10^6 runs from 2.85 down to 0 over [150000; 3000000]: above and below the data.
    const PointsView v = FitPointsView(canvas, kX, kY, {3, -1e-6L});
    EXPECT_EQ(v.YMax, 3 - 150000 * 1e-6L);
    EXPECT_NEAR(v.YMin, 0, 1e-18L);
    EXPECT_EQ(v.XMin, 150000);
    EXPECT_EQ(v.XMax, 3000000);
}

TEST(PointsPictureTest, MarksInRedAndACurveThatIsJoinedAndErasedWhole)
{
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    const PointsView v = FitPointsView(canvas, kX, kY);
    DrawPointsPicture(canvas, v, kX, kY);
    for (size_t k = 0; k < kX.size(); ++k) {
        const int X = PointsColumn(v, kX[k]), Y = PointsRow(v, kY[k]);
        EXPECT_EQ(canvas.Pixel(X - 2, Y), clRed);
        EXPECT_EQ(canvas.Pixel(X, Y + 2), clRed);
    }
    EXPECT_EQ(canvas.Pixel(0, 0), clBlack);

    Canvas curve(kPaintBoxWidth, kPaintBoxHeight, nullptr);
    const std::vector<long double> steep{-2, 1.5e-6L};  // leaves the surface at both ends
    PlotPointsFit(curve, v, steep, clYellow);
    // Each column's run touches the previous column's: the curve has no gap.
    int low = -1, high = -1, columns = 0;
    for (int X = 10; X <= kPaintBoxWidth - 11; ++X) {
        int top = kPaintBoxHeight, bottom = -1;
        for (int Y = 0; Y < kPaintBoxHeight; ++Y) {
            if (curve.Pixel(X, Y) == clYellow) {
                top = std::min(top, Y);
                bottom = std::max(bottom, Y);
            }
        }
        if (bottom < 0)
            continue;  // off the surface here
        if (high >= 0) {
            EXPECT_TRUE(top <= high + 1 && bottom >= low - 1) << "a gap before column " << X;
        }
        low = top;
        high = bottom;
        ++columns;
    }
    EXPECT_GT(columns, 100);
    PlotPointsFit(curve, v, steep, clBtnFace);
    for (int i = 0; i < kPaintBoxWidth * kPaintBoxHeight; ++i)
        ASSERT_EQ(curve.Pixels()[i] & 0xFFFFFF, clBtnFace) << "pixel " << i;
}

}  // namespace
}  // namespace kurvo::testing
