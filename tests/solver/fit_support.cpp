/*
 * Runs the program's fit on a test problem, records what it does, and compares two such records
 * bit for bit. A problem state becomes points and options, the fit reports to an animation on a
 * display and to an observer, and TraceFit gathers both streams into one trace. Points set by
 * SetFittedPoints are state shared by the program's fit and the reference, read when a fit's
 * points and options are built, so they must be set before it and reset to null after it.
 */
#include "solver/fit_support.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/basis_exact.h"
#include "solver/minimize.h"
#include "solver/reference_fit.h"
#include "solver/start_fit.h"

namespace kurvo::testing {

void RecordingDisplay::PlotP(const vect&)
{
    // Counting comes before recording, so the first plot is "PlotP 1" and a Pause after it "Pause
    // 1"; a call ahead of any plot carries 0.
    ++iteration;
    calls.push_back("PlotP " + std::to_string(iteration));
}

void RecordingDisplay::Pause()
{
    calls.push_back("Pause " + std::to_string(iteration));
}

void RecordingDisplay::ErasePlotP(const vect&)
{
    calls.push_back("ErasePlotP " + std::to_string(iteration));
}

void RecordingDisplay::RepairPicture()
{
    calls.push_back("Repair " + std::to_string(iteration));
}

FitTrace TraceFit(const FitFunction& fit)
{
    FitTrace trace;
    RecordingDisplay display;
    IterationObserver observer = [&](const Iteration& it) {
        // The values are matched to TracedIteration by position, and many share a type, so a
        // changed field order would compile and mix them up.
        trace.iterations.push_back(
            {it.Iter, it.alpha, it.beta, it.m, it.E, it.P, it.gradient, it.Eminus, it.E0, it.Eplus, it.X, it.Dir});
    };
    // A fault left pending by earlier arithmetic must not be charged to this fit.
    fault::Clear();
    try {
        vect P = fit(display, observer);
        trace.result = Coefficients(P);
    } catch (const Error& e) {
        // The iterations and calls gathered before the error stay in the trace, while result stays
        // empty. Exceptions of other types pass through to the caller.
        trace.error = e.Message();
    }
    trace.calls = display.calls;
    return trace;
}

bool SameBits(long double a, long double b)
{
    // Since 0 == -0 the signs are compared as well, and since NaN differs from itself two NaNs
    // match by a case of their own, whatever their payload.
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

namespace {

std::string Show(long double v)
{
    std::ostringstream out;
    // 21 significant digits tell apart neighbouring 80-bit values; the default 6 could print two
    // different values alike.
    out.precision(21);
    out << v;
    return out.str();
}

}  // namespace

std::string DifferentBits(const std::string& what, const std::vector<long double>& a,
                          const std::vector<long double>& b)
{
    // The sizes must agree first, because the loop indexes b by the length of a.
    if (a.size() != b.size())
        return what + ": " + std::to_string(a.size()) + " against " + std::to_string(b.size()) +
               " values";
    for (size_t k = 0; k < a.size(); ++k)
        if (!SameBits(a[k], b[k]))
            return what + "[" + std::to_string(k) + "]: " + Show(a[k]) + " against " + Show(b[k]);
    return "";
}

std::string FirstDifference(const FitTrace& a, const FitTrace& b)
{
    if (a.error != b.error)
        return "error '" + a.error + "' against '" + b.error + "'";
    if (a.calls != b.calls)
        return "display calls differ";
    // Equal counts let the loop below index both traces together.
    if (a.iterations.size() != b.iterations.size())
        return std::to_string(a.iterations.size()) + " against " +
               std::to_string(b.iterations.size()) + " iterations";
    for (size_t i = 0; i < a.iterations.size(); ++i) {
        const TracedIteration& x = a.iterations[i];
        const TracedIteration& y = b.iterations[i];
        std::string at = "iteration " + std::to_string(x.Iter) + " ";
        std::string diff = DifferentBits(at + "alpha, beta, m, E", {x.alpha, x.beta, x.m, x.E},
                                         {y.alpha, y.beta, y.m, y.E});
        // Each further group is compared only while no difference is found, so the message names
        // the earliest group that differs.
        if (diff.empty())
            diff = DifferentBits(at + "E-, E0, E+", {x.Eminus, x.E0, x.Eplus}, {y.Eminus, y.E0, y.Eplus});
        if (diff.empty())
            diff = DifferentBits(at + "P", x.P, y.P);
        if (diff.empty())
            diff = DifferentBits(at + "gradient", x.gradient, y.gradient);
        if (diff.empty())
            diff = DifferentBits(at + "X", x.X, y.X);
        if (diff.empty())
            diff = DifferentBits(at + "Dir", x.Dir, y.Dir);
        // A difference in values is reported ahead of one in numbering: iterations 3 and 4 with
        // equal values give "iteration 3 numbered differently".
        if (x.Iter != y.Iter || !diff.empty())
            return diff.empty() ? at + "numbered differently" : diff;
    }
    return DifferentBits("result", a.result, b.result);
}

namespace {

// Null selects the formula. This shared ownership keeps alive the points that the reference sees
// through a plain pointer.
std::shared_ptr<const PointsData> fittedPoints;

}  // namespace

void SetFittedPoints(std::shared_ptr<const PointsData> points)
{
    fittedPoints = std::move(points);
    // The pointer is taken from fittedPoints because the parameter is empty after the move.
    reference::Points = fittedPoints.get();
}

ReferenceProblem::ReferenceProblem(const ProblemState& problem)
{
    // Only the address is kept, so the problem must outlive this object. Two such objects must not
    // overlap, as the end of either leaves the reference with no problem.
    reference::Problem = &problem;
}

ReferenceProblem::~ReferenceProblem()
{
    reference::Problem = nullptr;
}

FitPoints ProblemPoints(const ProblemState& problem, int64_t keptPoints)
{
    const Target target = fittedPoints ? Target::Points(fittedPoints) : Target::Formula(TargetOf(problem), "f");
    // The grid is passed in both cases, but the user's points keep their own count and abscissae
    // whatever it says.
    return FitPoints(target, Grid{IntervalOf(problem).C, problem.N, problem.GridStep}, StopToken::Unwatched(),
                     keptPoints);
}

FitOptions ProblemOptions(const ProblemState& problem, Basis basis, Method method)
{
    // The problem's C and D need not enclose the user's points, so the map then follows the range
    // of their x.
    const ScaledAxis axis = fittedPoints ? ScaledAxis::OfRange(fittedPoints->x) : ScaledAxis::Of(problem.C, problem.D);
    return {problem.eps, kLastIteration, FitBasis{basis, axis}, method};
}

void ProgramMinimize(const ProblemState& problem, vect& P, vect& X, vect& Dir, FitDisplay& display,
                     const IterationObserver& observer, Basis basis, const StopToken& stop)
{
    FitAnimation animation(display);
    ObservingListener observing(observer);
    const FitPoints points = ProblemPoints(problem);
    FitOptions options = ProblemOptions(problem, basis);
    // The options hold the token's address, so it must last until Minimize returns.
    options.stop = &stop;
    animation.FitStarted(points, problem.n, options);
    Minimize(P, X, Dir, points, options, {&animation, &observing});
}

vect ProgramFit(const ProblemState& problem, FitDisplay& display, const IterationObserver& observer)
{
    return ProgramFitInBasis(problem, Basis::Monomial, display, observer);
}

vect ProgramFitInBasis(const ProblemState& problem, Basis basis, FitDisplay& display,
                       const IterationObserver& observer, int64_t keptPoints, Method method)
{
    FitAnimation animation(display);
    ObservingListener observing(observer);
    const FitPoints points = ProblemPoints(problem, keptPoints);
    const FitOptions options = ProblemOptions(problem, basis, method);
    animation.FitStarted(points, problem.n, options);
    return FitPolynomial(points, problem.n, options, {&animation, &observing});
}

FitFunction ProgramFitOf(const ProblemState& problem, Basis basis, int64_t keptPoints, Method method)
{
    // The problem is captured by reference and the other arguments by value. The fitted points are
    // looked up at each call, not when the function is made.
    return [&problem, basis, keptPoints, method](FitDisplay& display, const IterationObserver& observer) {
        return ProgramFitInBasis(problem, basis, display, observer, keptPoints, method);
    };
}

void RunMeasuredFit(const ProblemState& problem, FitInsight& insight, Basis basis)
{
    FitTrace trace = TraceFit([&](FitDisplay& display, const IterationObserver& observer) {
        FitAnimation animation(display);
        ObservingListener observing(observer);
        const FitPoints points = ProblemPoints(problem);
        const FitOptions options = ProblemOptions(problem, basis);
        insight.FitStarted(points, problem.n, options);
        vect a = FitPolynomial(points, problem.n, options, {&animation, &insight, &observing});
        // The insight receives the coefficients both in the fit's basis and in powers of x. A fit
        // that throws never gets here.
        insight.FitEnded(a, InPowersOfX(options.basis, a));
        return a;
    });
    // TraceFit has turned the error into text, so it is thrown again here to keep the caller from
    // reading an insight of an unfinished fit.
    if (!trace.error.empty())
        throw std::runtime_error("the measured fit ended with " + trace.error);
}

}  // namespace kurvo::testing
