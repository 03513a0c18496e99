// The user's points as the commands see them: the file last read, whether it is fitted in place of
// f, and the view of its picture. The window reads a file and makes the choice; Draw, Start, the
// data entry and the cursor readout follow it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/points_picture.h"
#include "problem/points_file.h"

namespace kurvo {

struct PointsChoice {
    std::shared_ptr<const PointsData> points;  // the file last read, kept while f is fitted
    bool fitted = false;                       // the points take the place of f and its grid
    PointsView view;                           // of the last picture of the points
};

extern PointsChoice Choice;
void ResetPointsChoice();

// The points that the commands fit, or null when they fit f.
const PointsData* FittedPoints();

// The file just read becomes the choice and is fitted from now on.
void ChoosePoints(std::shared_ptr<const PointsData> points);
// Fits the points last read (when there are any), or f.
void SetPointsFitted(bool fitted);

// The picture of the points on a cleared surface; with c, the view takes in p over the points'
// x range and p is drawn in yellow.
void DrawPointsOn(Canvas& canvas, const PointsData& points, const std::vector<long double>& c = {});

// The fit's iterate on the picture of the points, in yellow or in the window colour; every fourth
// iteration the axes, labels and marks are put back.
void PlotPointsIterate(Canvas& canvas, const std::vector<long double>& c, Color color);
void RepairPointsPicture(Canvas& canvas, const PointsData& points);

// The world coordinates under the cursor on the picture of the points.
long double PointsCursorX(int32_t X);
long double PointsCursorY(int32_t Y);

}  // namespace kurvo
