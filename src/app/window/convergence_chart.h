// The convergence chart: log₁₀ of E − E*, of |∇E| and of m against the iteration K, filled live
// during a Start, with a mark at K = n + 1, where conjugate gradients would end in exact arithmetic.
// The previous Start's E − E* stays as a faint line with its basis in the legend, so that a fit in
// x^k and one in T_k(t) can be compared.
#pragma once

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <QWidget>

#include "solver/fit_insight.h"

namespace kurvo {

class ConvergenceChart : public QWidget {
    Q_OBJECT

public:
    explicit ConvergenceChart(QWidget* owner);  // a window of its own, destroyed with its owner

    // Empty series for a fit in the basis, the mark at K = n + 1; E − E* of the fit shown so far
    // becomes the previous one.
    void ShowStart(int32_t n, Basis basis);
    // The next iteration of the running fit, with its E − E* when the optimum is known already.
    void ShowIteration(const IterationRecord& r, std::optional<long double> above);
    // Adds the iterations of insight not shown yet; E − E* as soon as the optimum is known.
    void Update(FitInsight& insight);

    QLineSeries* Excess;    // log₁₀(E − E*), E − E* computed exactly
    QLineSeries* Gradient;  // log₁₀ |∇E|
    QLineSeries* Change;    // log₁₀ m
    QLineSeries* Mark;      // the vertical line at K = n + 1
    QLineSeries* Previous;  // log₁₀(E − E*) of the previous Start, faint; in the legend once it has points
    QLegend* Legend() const { return chart_->legend(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowCaptions();
    QLineSeries* AddSeries();
    void AddPoint(QLineSeries* series, int32_t K, long double v);
    void FitAxes();
    void ShowValue(QLineSeries* series, const QPointF& point, bool hovered);

    QChart* chart_;
    QValueAxis* axisK_;
    QValueAxis* axisLog_;
    int32_t mark_ = 1;
    Basis basis_ = Basis::Monomial;
    Basis previousBasis_ = Basis::Monomial;
    size_t shown_ = 0;        // iterations whose |∇E| and m are in the chart
    size_t excessShown_ = 0;  // iterations whose E − E* is
};

}  // namespace kurvo
