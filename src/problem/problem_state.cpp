#include "problem/problem_state.h"

namespace kurvo {

ProblemState Problem;

void ResetProblemState()
{
    Problem = ProblemState{};
}

}  // namespace kurvo
