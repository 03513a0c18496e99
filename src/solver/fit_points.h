// The points a fit minimises over: the abscissae x_k and the values f(x_k), k = 0..Count() − 1.
// One value per Start, shared by the fit, the least-squares optimum and the statistics, so f is
// evaluated once for all of them. Copies share the values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "problem/points_file.h"
#include "problem/target.h"
#include "runtime/command_control.h"
#include "runtime/error.h"

namespace kurvo {

// The grid x_k = k·step + C for k = 0..N. Each point is computed from its index alone, the product
// and the sum each rounded to extended, so every user of the grid sees the same abscissae to the
// last bit.
struct Grid {
    long double C = 0;
    int32_t N = 0;
    long double step = 0;
};

// N + 1, none when N < 0.
inline int64_t PointCount(const Grid& grid)
{
    return grid.N < 0 ? 0 : int64_t{grid.N} + 1;
}

// The points a fit of the target minimises over: the target's own where it has no value between
// them, else the grid's.
inline int64_t PointCount(const Target& target, const Grid& grid)
{
    return target.Points() ? target.Points()->Count() : PointCount(grid);
}

// The points of f kept in memory: as many as a quarter of the memory the system can still give
// holds (16 bytes a point).
int64_t KeptPoints();

class FitPoints {
public:
    // The N + 1 points of the grid (none when N < 0) and the target f there. f is evaluated now
    // when the points number at most keptPoints, beyond that at every request. A fault of f met now
    // is kept and raised by RaiseFault, where the fit first uses f. Evaluating them answers the
    // stop token. A target without values between its points (the user's points) gives its own
    // points in place of the grid: x_k and y_k as read, every value kept.
    FitPoints(const Target& f, const Grid& grid, const StopToken& stop = StopToken::Unwatched(),
              int64_t keptPoints = KeptPoints());

    int64_t Count() const { return count_; }
    long double X(int64_t k) const
    {
        if (const PointsData* points = Data())
            return points->x[k];
        return static_cast<long double>(k) * grid_.step + grid_.C;
    }
    // The user's points with their texts as written, or null for the grid of f.
    const PointsData* Data() const { return f_.Points().get(); }
    // x_k for k = k0..k0 + count − 1.
    void Abscissae(int64_t k0, int count, long double* x) const
    {
        for (int i = 0; i < count; ++i)
            x[i] = X(k0 + i);
    }

    void RaiseFault() const
    {
        if (fault_)
            throw *fault_;
    }

    // f(x_k) for every k, when they are kept; null otherwise.
    const long double* KeptValues() const { return values_ ? values_->data() : nullptr; }
    // f at the points k0..k0 + count − 1 into out, evaluated afresh, split over the threads when
    // shared; the first fault in the order of the points is raised.
    void EvaluateValues(int64_t k0, int64_t count, long double* out, bool shared, const StopToken& stop) const;
    // The same points with every value kept, evaluated now if they were not; f's fault raised.
    FitPoints WithValuesKept() const;

private:
    Target f_;
    Grid grid_;
    int64_t count_;
    std::shared_ptr<const std::vector<long double>> values_;
    std::shared_ptr<const Error> fault_;
};

}  // namespace kurvo
