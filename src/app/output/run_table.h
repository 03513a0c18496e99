// The runs of a session as a CSV table: a header line, then one line per run with what the chart's
// table shows of it and what it fitted, every real to the last bit of its extended value.
#pragma once

#include <QByteArray>
#include <vector>

#include "commands/run_history.h"

namespace kurvo {

// Columns: run, data, basis, n, eps, iterations, stop, E, E_above_optimum, kappa; a value not known
// (no optimum) is an empty field. A field with a comma, a quote or a line break is quoted.
QByteArray RunsCsv(const std::vector<RunSummary>& runs);

}  // namespace kurvo
