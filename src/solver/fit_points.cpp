/*
 * Provides the values of f for a fit from one of three sources: the y of the target's own points,
 * an array filled once by the constructor, or f itself at every request. The constructor picks the
 * source, and copies then share its array. A fault met while filling the array is stored instead
 * of thrown, so it surfaces only at RaiseFault.
 */
#include "solver/fit_points.h"

#include <algorithm>
#include <limits>
#include <new>

#include "runtime/command_control.h"
#include "runtime/workers.h"

namespace kurvo {

namespace {

constexpr int64_t kFSteps = 16;  // steps of a value of f, against one of a sum term
// Points between two looks for a stop.
constexpr int64_t kPolledPoints = 4096;

}  // namespace

int64_t KeptPoints()
{
    return KeepableItems(sizeof(long double));
}

FitPoints::FitPoints(const Target& f, const Grid& grid, const StopToken& stop, int64_t keptPoints)
    : f_(f), grid_(grid), count_(PointCount(f, grid))
{
    if (const std::shared_ptr<const PointsData>& points = f.Points()) {
        // The pointer aims at y but owns the whole PointsData, so y lives as long as some copy of
        // these points.
        values_ = {points, &points->y};
        return;
    }
    if (count_ > keptPoints)
        return;
    auto values = std::make_shared<std::vector<long double>>();
    try {
        values->resize(count_);
    } catch (const std::bad_alloc&) {
        return;  // evaluated at every request instead
    }
    try {
        EvaluateValues(0, count_, values->data(), WorthSharing(count_ * kFSteps), stop);
    } catch (const Error& e) {
        fault_ = std::make_shared<const Error>(e);
        return;
    }
    values_ = std::move(values);
}

void FitPoints::EvaluateValues(int64_t k0, int64_t count, long double* out, bool shared,
                               const StopToken& stop) const
{
    if (const PointsData* points = Data()) {
        std::copy_n(points->y.begin() + k0, count, out);
        return;
    }
    // i indexes out while k0 + i indexes the points: with k0 = 8192, out[0] receives f(x_8192).
    // Parts write disjoint ranges of out.
    const auto part = [&](int64_t begin, int64_t end) {
        for (int64_t i = begin; i < end; ++i) {
            out[i] = f_.Value(X(k0 + i));
            if (i % kPolledPoints == 0)
                stop.PollWork();
        }
    };
    if (shared)
        Workers().RunOverParts(count, part);
    else
        part(0, count);
}

FitPoints FitPoints::WithValuesKept() const
{
    RaiseFault();
    if (values_)
        return *this;
    return FitPoints(f_, grid_, StopToken::Unwatched(), std::numeric_limits<int64_t>::max());
}

}  // namespace kurvo
