#include "problem/problem_state.h"

namespace kurvo {

TargetFunction TargetOf(const ProblemState& p)
{
    return {p.A1, p.A2, p.A3, p.A4, p.A5, p.A6, p.A7, p.A8, p.A9};
}

}  // namespace kurvo
