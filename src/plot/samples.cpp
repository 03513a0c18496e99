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
    const int64_t span = int64_t{Problem.D} - Problem.C;
    return std::max<int64_t>(span, 0) * 1000 + 1;
}

SampleKey CurrentSampleKey()
{
    const ProblemState& p = Problem;
    return {{p.A1, p.A2, p.A3, p.A4, p.A5, p.A6, p.A7, p.A8, p.A9}, p.C, p.D, View.DrawStep};
}

}  // namespace kurvo
