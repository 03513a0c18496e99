/*
 * Builds the whole table as one string and returns its bytes. The two Field overloads keep the
 * columns intact: one quotes a text that would break a row, the other turns an absent number into
 * nothing between its commas.
 */
#include "app/output/run_table.h"

#include "app/output/fit_report.h"
#include "runtime/convert.h"

namespace kurvo {

namespace {

std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // A quote inside is doubled, so a"b comes out as "a""b".
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Field(const std::optional<long double>& v)
{
    return v ? SignificantText(*v) : std::string();
}

}  // namespace

QByteArray RunsCsv(const std::vector<RunSummary>& runs)
{
    // These eleven names must keep the order of the eleven values joined below.
    std::string csv = "run,data,basis,method,n,eps,iterations,stop,E,E_above_optimum,kappa\n";
    for (const RunSummary& run : runs)
        csv += std::to_string(run.number) + "," + Field(run.data) + "," + BasisOption(run.basis) + "," +
               MethodOf(run.method).option + "," + std::to_string(run.n) + "," + SignificantText(run.eps) + "," +
               std::to_string(run.iterations) + "," +
               (run.stop ? StopReasonName(*run.stop) : "") + "," + SignificantText(run.E) + "," +
               Field(run.Excess()) + "," + Field(run.kappa) + "\n";
    return QByteArray::fromStdString(csv);
}

}  // namespace kurvo
