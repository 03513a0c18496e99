// The residuals y_k − p(x_k) of an iterate at every point of the fit (on the grid of f, or the
// user's points), with the optimum's residuals as a faint series beside them once the optimum is
// there; the note gives the RMS and the largest magnitude of each.
#pragma once

#include "app/window/iterate_chart.h"

namespace kurvo {

class ResidualsChart : public IterateChart {
    Q_OBJECT

public:
    explicit ResidualsChart(QWidget* owner);  // a window of its own, destroyed with its owner

    QScatterSeries* Iterate;
    QScatterSeries* Optimum;  // faint
    QLineSeries* Zero;

protected:
    void Show(const FitInsight& insight, int32_t K, const StopToken& stop) override;
    void ClearSeries() override;
    void ShowCaptions() override;
};

}  // namespace kurvo
