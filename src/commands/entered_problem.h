// The problem the user has entered last: written by the data entry command, read by the other
// commands and the window, which pass on what the layers below need as values.
#pragma once

#include "problem/problem_state.h"

namespace kurvo {

extern ProblemState Problem;
void ResetProblemState();

}  // namespace kurvo
