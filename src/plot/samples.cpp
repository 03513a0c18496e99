#include "plot/samples.h"

#include <algorithm>

namespace kurvo {

CurveState Curves;

void ResetCurveState()
{
    Curves = CurveState{};
}

int64_t ApproximateSampleCount()
{
    const int64_t span = int64_t{View.shown.D} - View.shown.C;
    return std::max<int64_t>(span, 0) * 1000 + 1;
}

SampleKey CurrentSampleKey()
{
    return {View.shown, View.DrawStep};
}

}  // namespace kurvo
