#include "solver/fit_memory.h"

#include <algorithm>

#include "runtime/int32.h"
#include "runtime/workers.h"
#include "solver/fit_insight.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"
#include "solver/least_squares.h"

namespace kurvo {

namespace {

constexpr int64_t kExtended = sizeof(long double);
// The vects of n + 1 elements alive at once: the start's four, the iteration's work vect and the
// gradients at X and P, the line search's two trial points, the four of an Iteration (P, ∇E(P),
// X and Dir), and a few to spare.
constexpr int64_t kFitVects = 16;
// What a record of the insight keeps of every iteration: P and Dir.
constexpr int64_t kRecordedVects = 2;

}  // namespace

int64_t FitBytes(int32_t n, int64_t points, bool recorded)
{
    const int64_t coefficients = Add32(n, 1);  // wraps past the largest n, as the vects' length
    if (coefficients <= 0)
        return 0;
    const int64_t powers = int64_t{std::max(Workers().Threads(), 2)} * coefficients * PowerBlockPoints(n, points);
    const int64_t chunk = std::min(points, kChunkPoints);
    const int64_t residuals = chunk;  // of a shared gradient pass
    // f and the abscissae at every point when f is kept, or over a chunk at a time.
    const int64_t kept = std::max(std::min(points, KeptPoints()), chunk);
    int64_t bytes = (kFitVects * coefficients + powers + residuals + 2 * kept) * kExtended;
    if (recorded) {
        bytes += int64_t{kLastIteration} * kRecordedVects * coefficients * kExtended;
        if (n <= kOptimumMaxDegree && points <= kOptimumMaxPoints)
            bytes += 2 * points * kExtended;
    }
    return bytes;
}

}  // namespace kurvo
