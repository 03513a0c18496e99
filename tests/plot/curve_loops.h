// The curves of a picture drawn two ways: by the program, or by the plain loops; what the tests
// compare and the benchmarks time side by side.
#pragma once

#include <functional>

#include "plain_curves.h"
#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "poly/vect.h"
#include "runtime/command_control.h"

namespace kurvo::testing {

struct CurveLoops {
    std::function<void(FunctionPicture&, const PlottedTarget&, const Canvas&)> scanRange;
    std::function<void(Canvas&, FunctionPicture&)> plotF;
    std::function<void(Canvas&, FunctionPicture&, const vect&)> plotP, erasePlotP;
    std::function<void(FunctionPicture&)> forget;  // drops whatever is kept of the samples
};

inline const CurveLoops kProgramLoops = {
    [](FunctionPicture& picture, const PlottedTarget& shown, const Canvas& surface) {
        ScanRange(picture, shown.target, shown.interval, surface, StopToken::Unwatched());
    },
    [](Canvas& canvas, FunctionPicture& picture) { PlotF(canvas, picture, StopToken::Unwatched()); },
    [](Canvas& canvas, FunctionPicture& picture, const vect& c) { PlotP(canvas, picture, c, StopToken::Unwatched()); },
    [](Canvas& canvas, FunctionPicture& picture, const vect& c) {
        ErasePlotP(canvas, picture, c, StopToken::Unwatched());
    },
    [](FunctionPicture& picture) { picture.curves = CurveState{}; }};

// The plain loops keep nothing: they use the picture's view alone.
inline const CurveLoops kPlainLoops = {
    [](FunctionPicture& picture, const PlottedTarget& shown, const Canvas&) { plain::ScanRange(picture.view, shown); },
    [](Canvas& canvas, FunctionPicture& picture) { plain::PlotF(canvas, picture.view); },
    [](Canvas& canvas, FunctionPicture& picture, const vect& c) { plain::PlotP(canvas, picture.view, c); },
    [](Canvas& canvas, FunctionPicture& picture, const vect& c) { plain::ErasePlotP(canvas, picture.view, c); },
    [](FunctionPicture&) {}};

}  // namespace kurvo::testing
