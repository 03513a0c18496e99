// What a fit approximates: the formula f, which has a value at every x of its interval, or the
// user's points, which have values at their abscissae only. A value type: copies share the points.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "problem/func_y.h"
#include "problem/points_file.h"
#include "runtime/text.h"

namespace kurvo {

// Two targets with the same identity have the same values everywhere: the key of what the
// picture keeps of a target (its samples, its pixels).
inline constexpr const char* kNoValueBetweenPoints = KURVO_TEXT("kurvo", "The points have no value between them");

using TargetIdentity = std::variant<TargetFunction, const PointsData*>;

class Target {
public:
    // The formula f = 0 (every coefficient 0), as before any data entry, without a caption.
    Target() : Target(TargetFunction{}, nullptr, {}) {}
    // f with its coefficients, shown as `caption` (the formula as the user typed its terms).
    static Target Formula(const TargetFunction& f, std::string caption);
    // The points as read, shown by their name and count.
    static Target Points(std::shared_ptr<const PointsData> points);

    // f at x in 80-bit arithmetic, with its faults. Only a target that is evaluable between its
    // points has a value to give: asking the points is an Error.
    long double Value(long double x) const;
    const std::string& Caption() const { return caption_; }
    TargetIdentity Identity() const;
    // A formula can be evaluated anywhere, for a picture or a finer search; points cannot.
    bool EvaluableBetweenPoints() const { return formula_.has_value(); }

    // The coefficients of the formula, or null for points.
    const TargetFunction* Formula() const { return formula_ ? &*formula_ : nullptr; }
    // The points, or null for a formula.
    const std::shared_ptr<const PointsData>& Points() const { return points_; }

private:
    Target(std::optional<TargetFunction> formula, std::shared_ptr<const PointsData> points, std::string caption)
        : formula_(formula), points_(std::move(points)), caption_(std::move(caption))
    {
    }

    std::optional<TargetFunction> formula_;
    std::shared_ptr<const PointsData> points_;
    std::string caption_;
};

// The interval [C; D] of a target, with 80-bit ends. The entry boxes fill it with their integers,
// which every extended value holds exactly.
struct Interval {
    long double C = 0;
    long double D = 0;
    bool operator==(const Interval&) const = default;
};

// Whether both ends are 32-bit integers, as the entry boxes give them: the picture of such an
// interval keeps the integer mapping of whole pixels per unit.
bool HasIntegerEnds(const Interval& interval);

}  // namespace kurvo
