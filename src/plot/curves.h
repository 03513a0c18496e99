// Curves as single pixels, one per sample of [C; D] at the abscissas of the picture's last
// ScanRange, drawn in its view. The sampled curves poll the stop token between blocks.
#pragma once

#include <cstdint>
#include <functional>

#include "plot/canvas.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "poly/vect.h"
#include "problem/target.h"
#include "runtime/command_control.h"

namespace kurvo {

// f in red.
void PlotF(Canvas& canvas, FunctionPicture& picture, const StopToken& stop);

// The polynomial c[0] + c[1]·x + … + c[n]·x^n in yellow.
void PlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop);

// Whether PlotP(c) in the view can raise no fault: Horner's rule on |c| at the largest |x| of the
// samples bounds every value that Horner's rule forms at any sample, and it stays far within the
// extended range. A frame of the fit that nobody sees is left undrawn only then.
bool PlotPCannotFault(const ViewState& view, const vect& c);

// The pixels of PlotP(c) in the window colour: with the same c and view, exactly those.
void ErasePlotP(Canvas& canvas, FunctionPicture& picture, const vect& c, const StopToken& stop);

// What a curve drawn as lines asks of a view: the abscissas of its samples in order, and the
// pixel of a point. The view of f gives the samples of its ScanRange (LinesOfView); a box's view
// gives samples across its x range (a zoom's, zoom.cpp).
class LineMapping {
public:
    virtual void ForEachSample(const std::function<void(long double)>& visit) const = 0;
    virtual int32_t Column(long double x) const = 0;
    virtual int32_t Row(long double y) const = 0;

protected:
    ~LineMapping() = default;
};

class LinesOfView final : public LineMapping {
public:
    explicit LinesOfView(const ViewState& view) : view_(view) {}
    void ForEachSample(const std::function<void(long double)>& visit) const override
    {
        kurvo::ForEachSample(view_, visit);
    }
    int32_t Column(long double x) const override { return PixelColumn(view_, x); }
    int32_t Row(long double y) const override { return PixelRow(view_, y); }

private:
    const ViewState& view_;
};

// The target in red and p in yellow as lines from each sample to the next, for a picture drawn
// again on finer pixels (ScaledView) or at a zoom, where single pixels of a steep curve would
// stand apart. They raise the faults of PlotF and PlotP.
void PlotFJoined(Canvas& canvas, const LineMapping& lines, const Target& target);
void PlotPJoined(Canvas& canvas, const LineMapping& lines, const vect& c);

}  // namespace kurvo
