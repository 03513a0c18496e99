// The problem as the user enters it: the fourteen entry texts and the values they convert to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "problem/func_y.h"
#include "problem/target.h"

namespace kurvo {

inline constexpr int kEditCount = 14;

struct ProblemState {
    std::array<std::string, kEditCount + 1> SavedText;  // SavedText[k]: the text of Edit k (1..14)
    int32_t A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0, A8 = 0, A9 = 0;
    long double eps = 0;
    int32_t N = 0;  // grid intervals
    int32_t C = 0;  // left end
    int32_t D = 0;  // right end
    int32_t n = 0;  // degree of the polynomial
    long double GridStep = 0;
    // The last data entry converted every box and computed GridStep. An entry that ended in an
    // error leaves a mixed state, on which nothing is drawn or fitted.
    bool Complete = false;
};

// The distance of the grid points: (D − C) / N in extended, D − C taken in 32 bits. A zero N is
// the error its division raises.
long double GridStepOf(int32_t C, int32_t D, int32_t N);

// f as the problem state defines it.
TargetFunction TargetOf(const ProblemState& p);

// [C; D] as the problem state defines it: its integers, exactly.
Interval IntervalOf(const ProblemState& p);

}  // namespace kurvo
