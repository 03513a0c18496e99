/*
 * Defines the shared problem state and puts it back to its initial values.
 */
#include "commands/entered_problem.h"

namespace kurvo {

ProblemState Problem;

void ResetProblemState()
{
    Problem = ProblemState{};
}

}  // namespace kurvo
