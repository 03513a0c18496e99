/*
 * Holds either a formula or shared points behind one type; whether formula_ is set decides how
 * Value and Identity answer.
 */
#include "problem/target.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "runtime/error.h"

namespace kurvo {

Target Target::Formula(const TargetFunction& f, std::string caption)
{
    return {f, nullptr, std::move(caption)};
}

Target Target::Points(std::shared_ptr<const PointsData> points)
{
    // Built before the next line moves the pointer away.
    std::string caption = PointsCaption(*points);
    return {std::nullopt, std::move(points), std::move(caption)};
}

long double Target::Value(long double x) const
{
    if (!formula_)
        throw Error(kNoValueBetweenPoints);
    return func_y(*formula_, x);
}

TargetIdentity Target::Identity() const
{
    if (formula_)
        return *formula_;
    // The address is the identity, so two separate reads of one file compare unequal.
    return points_.get();
}

namespace {

bool IsInt32(long double end)
{
    // A NaN fails the equality, an infinity the range.
    return std::nearbyint(end) == end && std::numeric_limits<int32_t>::min() <= end &&
           end <= std::numeric_limits<int32_t>::max();
}

}  // namespace

bool HasIntegerEnds(const Interval& interval)
{
    return IsInt32(interval.C) && IsInt32(interval.D);
}

}  // namespace kurvo
