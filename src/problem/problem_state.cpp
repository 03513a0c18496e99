/*
 * Turns the entered integers into the grid step, the formula and the interval.
 */
#include "problem/problem_state.h"

#include "runtime/fault.h"
#include "runtime/int32.h"

namespace kurvo {

long double GridStepOf(int32_t C, int32_t D, int32_t N)
{
    // The cast precedes the division: C = 0, D = 10, N = 4 gives 2.5, not 2.
    return fault::Checked(static_cast<long double>(Sub32(D, C)) / N);
}

TargetFunction TargetOf(const ProblemState& p)
{
    return {p.A1, p.A2, p.A3, p.A4, p.A5, p.A6, p.A7, p.A8, p.A9};
}

Interval IntervalOf(const ProblemState& p)
{
    return {static_cast<long double>(p.C), static_cast<long double>(p.D)};
}

}  // namespace kurvo
