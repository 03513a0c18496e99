// The grid of the fit: x_k = k·GridStep + C for k = 0..N. Each point is computed from its index
// alone, the product and the sum each rounded to extended, so every user of the grid sees the
// same abscissae to the last bit.
#pragma once

#include <cstdint>

#include "problem/problem_state.h"
#include "solver/basis.h"

namespace kurvo {

// N + 1, none when N < 0.
inline int64_t GridPointCount()
{
    return Problem.N < 0 ? 0 : int64_t{Problem.N} + 1;
}

inline long double GridPoint(int64_t k)
{
    return static_cast<long double>(k) * Problem.GridStep + static_cast<long double>(Problem.C);
}

// The map of [C; D] onto [−1; 1] for the bases in t.
inline ScaledAxis GridAxis()
{
    return ScaledAxis::Of(Problem.C, Problem.D);
}

}  // namespace kurvo
