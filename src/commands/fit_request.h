// Everything a Draw and a Start need, as one value in the problem's words: what is fitted, on
// which interval and grid, to which degree and tolerance, in which basis by which method, and how
// the run goes.
// The data entry makes it from the boxes' texts, the batch mode from its options, and a lesson
// from its file; the session's commands take it.
#pragma once

#include <cstdint>

#include "poly/basis.h"
#include "problem/target.h"
#include "solver/method.h"

namespace kurvo {

// How a Start runs: whether the fit is measured (its statistics and its distance from the
// optimum, which costs a second computation), whether it begins paused after its first
// iteration, and whether anything looks at the surface (a window, or a picture written from it):
// without, a frame that cannot fault is not drawn.
struct RunSettings {
    bool measured = true;
    bool stepping = false;
    bool seen = true;
};

struct FitRequest {
    Target target;
    Interval interval;             // [C; D]
    int32_t N = 0;                 // grid intervals
    long double GridStep = 0;      // (D − C) / N as the data entry computed it
    int32_t n = 0;                 // degree of the polynomial
    long double eps = 0;
    Basis basis = Basis::Monomial;  // of the fit's coefficients
    Method method = Methods().front().method;
    RunSettings run;
};

}  // namespace kurvo
