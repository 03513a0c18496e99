// What a fit will take of the memory, known before it takes any: a fit that would need more than
// the system can still give is refused at once with "Out of memory", instead of growing until
// the system runs out.
#pragma once

#include <cstdint>

namespace kurvo {

// The most a fit of degree n on `points` grid points holds at once, in bytes: its vectors, the
// powers of its passes, f and the abscissae at the grid points, and, when its iterations are recorded, a copy of
// every iterate and its direction with the optimum's grid. 0 for a degree the fit refuses anyway (n + 1 not positive).
int64_t FitBytes(int32_t n, int64_t points, bool recorded);

}  // namespace kurvo
