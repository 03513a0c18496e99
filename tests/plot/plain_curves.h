// The curve loops as one plain loop over the samples, without threads or kept values: what the
// tests compare the program's curves with, and the benchmarks' yardstick.
#pragma once

#include <functional>

#include "plot/canvas.h"
#include "plot/view.h"
#include "runtime/fault.h"
#include "poly/vect.h"

namespace kurvo::plain {

inline void ScanRange(ViewState& v, const PlottedTarget& shown)
{
    v.shown = shown;
    v.DrawStep = kDrawStep;
    v.FMax = v.FMin = shown.target.Value(shown.interval.C);
    ForEachSample(v, [&v](long double x) {
        const long double y = v.shown.target.Value(x);
        if (y < v.FMin)
            v.FMin = y;
        if (y > v.FMax)
            v.FMax = y;
    });
}

inline void Plot(Canvas& canvas, const ViewState& v, Color color,
                 const std::function<long double(long double)>& value)
{
    ForEachSample(v, [&](long double x) {
        const long double y = value(x);
        canvas.SetPixel(PixelColumn(v, x), PixelRow(v, y), color);
    });
}

inline void PlotF(Canvas& canvas, const ViewState& v)
{
    Plot(canvas, v, clRed, [&v](long double x) { return v.shown.target.Value(x); });
}

inline void PlotPolynomial(Canvas& canvas, const ViewState& v, const vect& c, Color color)
{
    Plot(canvas, v, color, [&c](long double x) { return fault::Checked(PolyValue(c, x)); });
}

inline void PlotP(Canvas& canvas, const ViewState& v, const vect& c)
{
    PlotPolynomial(canvas, v, c, clYellow);
}

inline void ErasePlotP(Canvas& canvas, const ViewState& v, const vect& c)
{
    PlotPolynomial(canvas, v, c, clBtnFace);
}

}  // namespace kurvo::plain
