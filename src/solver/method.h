// The methods of the fit. Every method runs the same iteration from the zero start along −∇E: a
// step along the direction Dir by the method's step rule, P = X + α·Dir, then the next direction
// Dir := β·Dir − ∇E(P) with β from the method's β rule. A method is one entry of the table below:
// its names and its two rules. The fit, the window's choice, the batch option, the report, the runs
// and the lessons all take a method from there.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "poly/vect.h"

namespace kurvo {

class Evaluation;
class LeastSquares;
struct LineSearch;

enum class Method { FletcherReeves, SteepestDescent };

// β of the next direction, from E and ∇E at the new point P and at the point X the step left.
using BetaRule = long double (*)(const Evaluation& atP, const Evaluation& atX);
// The step from X along Dir, with the squared errors it took; atX holds E(X) and ∇E(X).
using StepRule = LineSearch (*)(LeastSquares& objective, const vect& X, const Evaluation& atX, const vect& Dir);

struct MethodEntry {
    Method method;
    const char* name;    // "FR": how the runs, the panel and the chart's legend name it
    const char* option;  // "fletcher-reeves": the batch option's value, the report's and the lesson's
    const char* label;   // the window's choice, a KURVO_TEXT shown translated
    BetaRule beta;
    StepRule step;
};

// Every method, in the order of the enum; the first is the default.
std::span<const MethodEntry> Methods();
const MethodEntry& MethodOf(Method method);
std::optional<Method> MethodFromOption(std::string_view option);

}  // namespace kurvo
