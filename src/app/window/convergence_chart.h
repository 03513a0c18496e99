// The convergence chart: log₁₀ of E − E*, of |∇E| and of m against the iteration K, filled live
// during a Start, with a mark at K = n + 1, where conjugate gradients would end in exact arithmetic.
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

    void ShowStart(int32_t n);  // empty series, the mark at K = n + 1
    // Adds the iterations of insight not shown yet; E − E* as soon as the optimum is known.
    void Update(FitInsight& insight);

    QLineSeries* Excess;    // log₁₀(E − E*), E − E* computed exactly
    QLineSeries* Gradient;  // log₁₀ |∇E|
    QLineSeries* Change;    // log₁₀ m
    QLineSeries* Mark;      // the vertical line at K = n + 1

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
    size_t shown_ = 0;        // iterations whose |∇E| and m are in the chart
    size_t excessShown_ = 0;  // iterations whose E − E* is
};

}  // namespace kurvo
