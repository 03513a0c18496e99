// The entered problem from a struct, for every suite: the values a data entry would give,
// without the entry texts.
#pragma once

#include <cstdint>

#include "problem/problem_state.h"

namespace kurvo::testing {

// The target A1·sin(A2·x) + … + A9 on [C; D] with N intervals, degree n.
struct ProblemSetup {
    int32_t A[9];
    int32_t C, D, N, n;
    long double eps;
};

// The problem state of the setup, complete, with the grid step of a data entry (0 for the single
// point of N = 0).
inline ProblemState ProblemOf(const ProblemSetup& setup)
{
    ProblemState p;
    int32_t* coefficients[9] = {&p.A1, &p.A2, &p.A3, &p.A4, &p.A5, &p.A6, &p.A7, &p.A8, &p.A9};
    for (int k = 0; k < 9; ++k)
        *coefficients[k] = setup.A[k];
    p.C = setup.C;
    p.D = setup.D;
    p.N = setup.N;
    p.n = setup.n;
    p.eps = setup.eps;
    p.GridStep = setup.N == 0 ? 0 : GridStepOf(setup.C, setup.D, setup.N);
    p.Complete = true;
    return p;
}

}  // namespace kurvo::testing
