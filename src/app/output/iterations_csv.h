// The iterations of a fit as CSV, for a spreadsheet: what the batch mode's --csv writes, and what
// the window saves.
#pragma once

#include <QByteArray>

#include "solver/fit_insight.h"

namespace kurvo {

// A header line "K,alpha,beta,m,E,|∇E|,E − E*", then a line for each iteration of the insight's
// fit: each real with the 21 significant digits that give back its extended value, the decimal
// point a point whatever the locale, and E − E* empty while the optimum is not known. Null: the
// header alone.
QByteArray IterationsCsv(FitInsight* insight);

}  // namespace kurvo
