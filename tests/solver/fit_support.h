// Test support for the fit: a display that records what the fit shows, the trace of a whole fit
// (iterations, display calls, warnings and the error that ended it), and problem set-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/fit_display.h"
#include "poly/basis.h"
#include "problem/problem_state.h"
#include "runtime/command_control.h"
#include "solver/fit_insight.h"
#include "poly/vect.h"
#include "support/error_of.h"
#include "support/problem_setup.h"

namespace kurvo::testing {

// Records every call as one line: "PlotP 3", "Pause 3", "ErasePlotP 3", "Repair 4", the number
// being the iteration the call belongs to: each PlotP begins the next.
class RecordingDisplay : public FitDisplay {
public:
    void PlotP(const vect& c) override;
    void Pause() override;
    void ErasePlotP(const vect& c) override;
    void RepairPicture() override;

    std::vector<std::string> calls;
    int32_t iteration = 0;  // the iteration being shown
};

// One iteration as the observer saw it, with P, ∇E(P), X and Dir copied.
struct TracedIteration {
    int32_t Iter;
    long double alpha, beta, m, E;
    std::vector<long double> P, gradient;
    long double Eminus, E0, Eplus;
    std::vector<long double> X, Dir;
};

// Everything observable of one fit.
struct FitTrace {
    std::vector<TracedIteration> iterations;
    std::vector<std::string> calls;
    std::string error;  // the message of the error that ended the fit, empty if none
    std::vector<long double> result;
};

using FitFunction = std::function<vect(FitDisplay&, const IterationObserver&)>;
FitTrace TraceFit(const FitFunction& fit);

// Bit-for-bit equality of extended values (the sign of zero included); a description of the
// first difference between two traces, empty when there is none.
bool SameBits(long double a, long double b);
std::string FirstDifference(const FitTrace& a, const FitTrace& b);
std::string DifferentBits(const std::string& what, const std::vector<long double>& a,
                          const std::vector<long double>& b);


// The user's points in place of f and its grid, for the program's fit and the reference alike;
// null for f.
void SetFittedPoints(std::shared_ptr<const PointsData> points);

// The reference fits the problem while this lives.
class ReferenceProblem {
public:
    explicit ReferenceProblem(const ProblemState& problem);
    ~ReferenceProblem();
    ReferenceProblem(const ReferenceProblem&) = delete;
    ReferenceProblem& operator=(const ReferenceProblem&) = delete;
};

// The points and options of the fit as the Start command takes them from the problem state, or
// the user's points while they are set.
FitPoints ProblemPoints(const ProblemState& problem, int64_t keptPoints = KeptPoints());
// eps of the entered problem, the basis with the map of [C; D], or of the points' range, and the
// method.
FitOptions ProblemOptions(const ProblemState& problem, Basis basis = Basis::Monomial,
                          Method method = Methods().front().method);

// Minimize and FitPolynomial on the problem state, animated on display, every iteration reported
// to observer; Minimize answers the stop token.
void ProgramMinimize(const ProblemState& problem, vect& P, vect& X, vect& Dir, FitDisplay& display,
                     const IterationObserver& observer = {}, Basis basis = Basis::Monomial,
                     const StopToken& stop = StopToken::Unwatched());
vect ProgramFit(const ProblemState& problem, FitDisplay& display, const IterationObserver& observer = {});
// f is kept at as many points as keptPoints, as ProblemPoints keeps it.
vect ProgramFitInBasis(const ProblemState& problem, Basis basis, FitDisplay& display,
                       const IterationObserver& observer, int64_t keptPoints = KeptPoints(),
                       Method method = Methods().front().method);
// The Start command's fit of the problem, which must outlive it, as a function to trace.
FitFunction ProgramFitOf(const ProblemState& problem, Basis basis = Basis::Monomial,
                         int64_t keptPoints = KeptPoints(), Method method = Methods().front().method);

// The Start command's fit on the problem state in the basis, measured by insight; it must end
// without an error.
void RunMeasuredFit(const ProblemState& problem, FitInsight& insight, Basis basis = Basis::Monomial);


}  // namespace kurvo::testing
