/*
 * Writes the iterations as CSV, one row for each record under a fixed header; a null insight gives
 * the header alone.
 */
#include "app/output/iterations_csv.h"

#include <string>

#include "runtime/convert.h"

namespace kurvo {

QByteArray IterationsCsv(FitInsight* insight)
{
    std::string csv = "K,alpha,beta,m,E,|\u2207E|,E \u2212 E*\n";
    if (insight) {
        for (const IterationRecord& r : insight->Iterations()) {
            const std::optional<long double> excess = insight->ErrorAboveOptimum(r);
            csv += std::to_string(r.Iter);
            for (long double v : {r.alpha, r.beta, r.m, r.E, r.gradientNorm})
                csv += "," + SignificantText(v);
            // Without a known excess the last field is empty, but its comma stays, so the row
            // still has seven fields.
            csv += "," + (excess ? SignificantText(*excess) : std::string()) + "\n";
        }
    }
    return QByteArray::fromStdString(csv);
}

}  // namespace kurvo
