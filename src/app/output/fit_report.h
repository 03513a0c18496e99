// The batch mode's report of the last fit: one JSON document with the entries and the state they
// gave, every iteration, the stop reason, the statistics and the least-squares optimum, and a
// summary of every Start of the run. Each real
// is an object {"value": number, "exact": "%.21Lg text"}: the number for a reader in a hurry, the
// text for the exact extended value (and for values a JSON number cannot hold, whose number is null).
#pragma once

#include <QByteArray>

#include "commands/run_history.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "solver/fit_insight.h"

namespace kurvo {

// problem: as last entered; insight: the last Start's, or null when no Start ran; points: the file
// fitted in place of f, or null when f is fitted; runs: a summary of every measured Start.
QByteArray FitReport(const ProblemState& problem, const FitInsight* insight, const PointsData* points = nullptr,
                     const std::vector<RunSummary>& runs = {});

// The names of the stop reasons in the report.
const char* StopReasonName(StopReason reason);

}  // namespace kurvo
