// The points of the fit: the grid x_k = k·GridStep + C for k = 0..N with f there, or, while the
// user's points are fitted, their x_k and y_k. Each grid point is computed from its index alone,
// the product and the sum each rounded to extended, so every user of the grid sees the same
// abscissae to the last bit.
#pragma once

#include <cstdint>

#include "problem/func_y.h"
#include "problem/problem_state.h"

namespace kurvo {

// N + 1, none when N < 0; or the number of points.
inline int64_t GridPointCount()
{
    if (Problem.Points)
        return Problem.Points->Count();
    return Problem.N < 0 ? 0 : int64_t{Problem.N} + 1;
}

inline long double GridPoint(int64_t k)
{
    if (Problem.Points)
        return Problem.Points->x[k];
    return static_cast<long double>(k) * Problem.GridStep + static_cast<long double>(Problem.C);
}

// The value the fit approaches at point k: f(x_k), or the point's y.
inline long double GridValue(int64_t k)
{
    return Problem.Points ? Problem.Points->y[k] : func_y(GridPoint(k));
}

}  // namespace kurvo
