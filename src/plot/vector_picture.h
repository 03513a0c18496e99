// A picture as shapes rather than pixels, for files that stay sharp at any size: paths of lines
// in a colour and a width, and texts at their places, in the order they are drawn.
//
// Places are real coordinates of the surface in pixels: (0, 0) is its top-left corner and the
// pixel of column c, row r covers [c; c + 1] × [r; r + 1]. A line through pixels of the canvas
// therefore runs through their centres, half a pixel right of and below their whole coordinates,
// and a text's top-left corner is that of its pixel.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "plot/canvas.h"

namespace kurvo {

struct VectorPoint {
    double x = 0;
    double y = 0;
    bool operator==(const VectorPoint&) const = default;
};

// One path: polylines (runs) that share a colour and a width.
struct VectorPath {
    Color color = clBlack;
    double width = 1;
    std::vector<std::vector<VectorPoint>> runs;
};

// A text in clWindowText on an opaque clBtnFace background, as the canvas writes it.
struct VectorText {
    VectorPoint at;  // the top-left corner
    std::string text;
};

using VectorShape = std::variant<VectorPath, VectorText>;

// The shapes on a surface of width × height pixels in the window colour.
struct VectorPicture {
    int width = kPaintBoxWidth;
    int height = kPaintBoxHeight;
    std::vector<VectorShape> shapes;
};

// The centre of the pixel (column, row).
inline VectorPoint PixelCentre(long double column, long double row)
{
    return {static_cast<double>(column + 0.5L), static_cast<double>(row + 0.5L)};
}

// The lines and texts that the axes, labels and frames draw, as shapes of a picture: the lines of
// one colour drawn one after another form one path. Texts are measured by `measure`.
class VectorSurface : public LineSurface {
public:
    VectorSurface(VectorPicture& picture, const TextPainter& measure) : picture_(picture), measure_(measure) {}

    void SetPenColor(Color color) override { pen_ = color; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) const override { return measure_.TextWidth(text); }

private:
    VectorPicture& picture_;
    const TextPainter& measure_;
    Color pen_ = clBlack;
    int x_ = 0;
    int y_ = 0;
};

// Curves closer than this to the line between the points kept may leave out the points between:
// a hundredth of a pixel, finer than any print or screen shows at a hundred times the size.
inline constexpr double kCurveTolerance = 0.01;

// A curve from its points in order, as one path: a point that is not finite (an overflow) breaks
// the curve; what lies beyond a band of the surface's height above and below it is clipped away
// (where it could only be seen as a line leaving the surface); and points within kCurveTolerance
// of the line between their neighbours are left out, so that a curve of millions of samples stays
// a file of a reasonable size.
class CurvePathBuilder {
public:
    CurvePathBuilder(Color color, double width, int surfaceHeight);

    // The next point, in the coordinates of the surface.
    void Add(long double x, long double y);
    // The path; a run of a single point draws nothing and is left out.
    VectorPath Finish();

private:
    struct Point {
        long double x, y;
    };
    void AddInBand(Point p, bool startsRun);
    void EndRun();
    bool Covers(Point to) const;

    VectorPath path_;
    long double top_, bottom_;
    bool hasPrevious_ = false;
    Point previous_{};
    // The run being built: the points kept, then the last point added and the points left out
    // before it, which still lie within the tolerance of the line from the last kept point to it.
    std::vector<Point> kept_;
    bool hasCandidate_ = false;
    Point candidate_{};
    std::vector<Point> skipped_;
};

}  // namespace kurvo
