// The convergence chart: log₁₀ of E − E*, of |∇E| and of m against the iteration K, filled live
// during a Start, with a mark at K = n + 1, where conjugate gradients would end in exact arithmetic.
// Every run of the session keeps its line of E − E*, each in a colour of its own and named in the
// legend by its data, basis, n and eps, so that fits in x^k and in T_k(t) can be compared; a table
// below gives each run's result. The chart saves as PNG or SVG, the table as CSV.
#pragma once

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QWidget>

#include "commands/run_history.h"
#include "solver/fit_insight.h"

namespace kurvo {

class ConvergenceChart : public QWidget {
    Q_OBJECT

public:
    explicit ConvergenceChart(QWidget* owner);  // a window of its own, destroyed with its owner

    // Empty series for the run about to be shown (number 0: none of the session's runs), the mark
    // at K = n + 1.
    void ShowStart(const RunSummary& run);
    // The next iteration of the running fit, with its E − E* when the optimum is known already.
    void ShowIteration(const IterationRecord& r, std::optional<long double> above);
    // Adds the iterations of insight not shown yet; E − E* as soon as the optimum is known.
    void Update(FitInsight& insight);
    // The session's runs: a line for each, the run on show being Excess, and a row of the table.
    void ShowRuns(const std::vector<RunSummary>& runs);
    // No run, no line, no row.
    void Clear();

    // The chart as it is drawn: SVG, or else PNG at the size of its view.
    QByteArray ChartBytes(bool svg) const;
    // Writes the chart (SVG for a name ending in ".svg", else PNG), or the table as CSV; a failure is
    // reported in a message box.
    void SaveChart(const QString& path);
    void SaveTable(const QString& path);
    // Ask for the file, then save.
    void SaveChartAs();
    void SaveTableAs();

    QLineSeries* Excess;    // log₁₀(E − E*) of the run on show, E − E* computed exactly
    QLineSeries* Gradient;  // log₁₀ |∇E| of the run on show
    QLineSeries* Change;    // log₁₀ m of the run on show
    QLineSeries* Mark;      // the vertical line at K = n + 1
    QTableWidget* Table;    // a row for each run: iterations, stop reason, E, E − E*, κ₂
    QPushButton* ClearButton;
    QPushButton* SaveChartButton;
    QPushButton* SaveTableButton;
    QLegend* Legend() const { return chart_->legend(); }
    // The line of E − E* of each run in the table, in its order.
    std::vector<QLineSeries*> RunLines() const;

signals:
    // The user asks to forget the session's runs.
    void ClearRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateButtons();
    void ShowCaptions();
    QLineSeries* AddSeries();
    void Attach(QLineSeries* series);
    void AddPoint(QLineSeries* series, int32_t K, long double v);
    void FitAxes();
    void ShowValue(QLineSeries* series, const QPointF& point, bool hovered);
    void ColourCurrentRun();
    void ShowLines();
    void ShowTable();
    QString RunTitle(const RunSummary& run) const;
    QString RunName(const RunSummary& run) const;
    QString StopText(const std::optional<StopReason>& stop) const;

    QChart* chart_;
    QChartView* view_;
    QValueAxis* axisK_;
    QValueAxis* axisLog_;
    int32_t mark_ = 1;
    RunSummary current_;                // what the run on show fits; number 0 for none of the session's
    std::vector<RunSummary> runs_;      // as last shown
    std::vector<QLineSeries*> others_;  // the lines of the runs other than the one on show
    size_t shown_ = 0;                  // iterations whose |∇E| and m are in the chart
    size_t excessShown_ = 0;            // iterations whose E − E* is
};

}  // namespace kurvo
