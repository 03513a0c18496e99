/*
 * Builds the JSON report from the problem, the fit's record and the run summaries. FitReport
 * assembles the top-level object, and the helpers above it each turn one source into one value,
 * down to single numbers. A fit, points, statistics or optimum that doesn't exist is written as
 * null under its usual key, so a reader can look the key up without first testing for it.
 */
#include "app/output/fit_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>

#include "app/text/utf8_text.h"
#include "problem/entry_boxes.h"
#include "runtime/convert.h"

namespace kurvo {

namespace {

QJsonValue Real(long double v)
{
    // A value such as 1e400 is beyond a double and becomes infinite here, so "value" is null while
    // "exact" still carries the digits. A value such as 1e-400 becomes 0 in "value", and only
    // "exact" tells it from a true zero.
    const double number = static_cast<double>(v);
    return QJsonObject{{"value", std::isfinite(number) ? QJsonValue(number) : QJsonValue()},
                       {"exact", QString::fromStdString(SignificantText(v))}};
}

// A figure that needs the optimum's exact sums: null without them.
QJsonValue Real(const std::optional<long double>& v)
{
    // The dereferenced value is a long double, so this calls the overload above and doesn't
    // recurse.
    return v ? Real(*v) : QJsonValue();
}

QJsonArray Reals(const std::vector<long double>& values)
{
    QJsonArray array;
    for (long double v : values)
        array.append(Real(v));
    return array;
}

QJsonObject Entries(const ProblemState& p)
{
    QJsonObject entries;
    // These are the texts as entered; State reports the numbers under the same names, so the two
    // objects can be compared key by key.
    for (const EntryBox& box : kEntryBoxes)
        entries[box.name] = FromUtf8(p.SavedText[box.number]);  // a leading BOM kept
    return entries;
}

// The values of the entries under the same names, and the grid step computed from them.
QJsonObject State(const ProblemState& p)
{
    QJsonObject state{{"GridStep", Real(p.GridStep)}};
    // box.integer points to a member of ProblemState. A box without one is reported as eps, so
    // another non-integer box in the table would need a case of its own here.
    for (const EntryBox& box : kEntryBoxes)
        state[box.name] = box.integer ? QJsonValue(p.*box.integer) : Real(p.eps);
    return state;
}

// The three errors the step's parabola went through, and the exact minimiser along its line.
QJsonObject LineSearch(const FitInsight& insight, const IterationRecord& r)
{
    return QJsonObject{{"E_minus", Real(r.Eminus)},
                       {"E_0", Real(r.E0)},
                       {"E_plus", Real(r.Eplus)},
                       {"alpha_exact", Real(insight.ExactStep(r.Iter))}};
}

QJsonArray Iterations(const FitInsight& insight)
{
    QJsonArray iterations;
    for (const IterationRecord& r : insight.Iterations())
        iterations.append(QJsonObject{{"K", r.Iter},
                                      {"alpha", Real(r.alpha)},
                                      {"beta", Real(r.beta)},
                                      {"m", Real(r.m)},
                                      {"E", Real(r.E)},
                                      {"gradient_norm", Real(r.gradientNorm)},
                                      {"residual_rms", Real(insight.ResidualRms(r))},
                                      {"line_search", LineSearch(insight, r)},
                                      {"P", Reals(r.P)}});
    return iterations;
}

QJsonValue Statistics(const std::optional<FitStatistics>& s)
{
    // The caller passes the optional on unchecked, so the missing case is settled here, before any
    // member is read.
    if (!s)
        return QJsonValue();
    return QJsonObject{{"E", Real(s->E)},
                       {"rms", Real(s->rms)},
                       {"max_deviation", Real(s->maxDeviation)},
                       {"rounded_E", Real(s->roundedE)},
                       {"E_printed", Real(s->printedE)},
                       {"P", Reals(s->P)},
                       {"P_in_basis", Reals(s->inBasis)}};
}

QJsonValue StopName(const std::optional<StopReason>& stop)
{
    return stop ? QJsonValue(StopReasonName(*stop)) : QJsonValue();
}

QJsonObject Fit(const FitInsight& insight)
{
    const std::optional<FitStatistics>& s = insight.Statistics();
    const std::optional<OptimumSummary>& o = insight.Optimum();
    QJsonObject fit{{"basis", BasisOption(insight.FittedBasis())},
                    {"method", MethodOf(insight.FittedMethod()).option},
                    {"iterations", Iterations(insight)},
                    {"stop", StopName(s ? std::optional(s->stop) : std::nullopt)},
                    {"statistics", Statistics(s)}};
    // The optimum and kappa come from one summary and are therefore both present or both null.
    if (o) {
        fit["optimum"] = QJsonObject{{"coefficients", Reals(o->c)}, {"E", Real(o->E)}, {"excess", Real(o->excess)}};
        fit["kappa"] = Real(o->kappa);
    } else {
        fit["optimum"] = QJsonValue();
        fit["kappa"] = QJsonValue();
        // The reason is given only when there are statistics but no optimum. Without statistics
        // the key is absent, and the null "statistics" already shows why.
        if (s)
            fit["optimum_missing"] = QString::fromStdString(insight.OptimumMissing());
    }
    return fit;
}

// The file the points came from: its name, how many points it gave, and the SHA-256 of its bytes.
QJsonValue Points(const PointsData* points)
{
    if (!points)
        return QJsonValue();
    // The digest is an empty text, not null, when the points carry none, as with a lesson that
    // recorded no sha256.
    return QJsonObject{{"file", FromUtf8(points->name)},
                       {"count", static_cast<qint64>(points->Count())},
                       {"sha256", QString::fromStdString(points->sha256)}};
}

// What the chart's table shows of a run, and what the run fitted.
QJsonArray Runs(const std::vector<RunSummary>& runs)
{
    // Stays an empty list when there are no runs, unlike the fit, which becomes null.
    QJsonArray array;
    for (const RunSummary& run : runs)
        array.append(QJsonObject{{"data", FromUtf8(run.data)},
                                 {"basis", BasisOption(run.basis)},
                                 {"method", MethodOf(run.method).option},
                                 {"n", run.n},
                                 {"eps", Real(run.eps)},
                                 {"iterations", run.iterations},
                                 {"stop", StopName(run.stop)},
                                 {"E", Real(run.E)},
                                 {"E_above_optimum", Real(run.Excess())},
                                 {"kappa", Real(run.kappa)}});
    return array;
}

}  // namespace

const char* StopReasonName(StopReason reason)
{
    switch (reason) {
    case StopReason::Converged: return "converged";
    case StopReason::IterationLimit: return "iteration_limit";
    case StopReason::NoChange: return "no_change";
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new reason lacks a name.
    return "";
}

QByteArray FitReport(const ProblemState& problem, const FitInsight* insight, const PointsData* points,
                     const std::vector<RunSummary>& runs)
{
    QJsonObject report{{"entries", Entries(problem)}, {"state", State(problem)}, {"points", Points(points)}};
    report["fit"] = insight ? QJsonValue(Fit(*insight)) : QJsonValue();
    report["runs"] = Runs(runs);
    // QJsonObject keeps its keys sorted, so the document lists entries, fit, points, runs, state,
    // whatever the order of insertion above.
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

}  // namespace kurvo
