// FitPoints asks its target for the points: a formula is taken at the N + 1 points of the grid,
// which starts at an extended C, and the user's points are their own whatever the grid.
#include <gtest/gtest.h>

#include <memory>

#include "problem/points_file.h"
#include "problem/target.h"
#include "runtime/command_control.h"
#include "solver/fit_points.h"

namespace kurvo {
namespace {

TEST(FitPointsTest, AFormulaIsTakenAtTheGridFromAnExtendedC)
{
    const Target twice = Target::Formula({.A8 = 2}, "2x");
    const Grid grid{-0.75L, 4, 0.5L};
    const FitPoints points(twice, grid);
    EXPECT_EQ(PointCount(twice, grid), 5);
    ASSERT_EQ(points.Count(), 5);
    EXPECT_EQ(points.Data(), nullptr);
    ASSERT_NE(points.KeptValues(), nullptr);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(points.X(k), -0.75L + 0.5L * k);
        EXPECT_EQ(points.KeptValues()[k], 2 * points.X(k));
    }
}

TEST(FitPointsTest, PointsAreTheirOwnWhateverTheGrid)
{
    auto data = std::make_shared<PointsData>();
    data->x = {1, 4, 9};
    data->y = {2, 3, 5};
    const Target target = Target::Points(data);
    const Grid grid{0, 100, 1};
    const FitPoints points(target, grid);
    EXPECT_EQ(PointCount(target, grid), 3);
    ASSERT_EQ(points.Count(), 3);
    EXPECT_EQ(points.Data(), data.get());
    long double values[3];
    points.EvaluateValues(0, 3, values, false, StopToken::Unwatched());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(points.X(k), data->x[k]);
        EXPECT_EQ(points.KeptValues()[k], data->y[k]);
        EXPECT_EQ(values[k], data->y[k]);
    }
}

}  // namespace
}  // namespace kurvo
