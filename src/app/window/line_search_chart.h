// Inside the line search of an iteration: E along the direction of its step, φ(α) = E(X + α·Dir),
// as the fit computes E; the three probes at α = −1, 0, 1; the parabola through them and its vertex,
// the step the fit took; and the exact minimiser α* of φ. E is drawn less E(X), so that what the
// fit's rounding does to φ stays visible. The note says how far the vertex is from α*, and whether
// the difference E− − E+ that sets the step lies within the spacing of the numbers it is taken of.
#pragma once

#include "app/window/iterate_chart.h"
#include "solver/iterate_views.h"

namespace kurvo {

class LineSearchChart : public IterateChart {
    Q_OBJECT

public:
    explicit LineSearchChart(QWidget* owner);  // a window of its own, destroyed with its owner

    QLineSeries* Phi;        // φ(α) − E(X), at 80 bits
    QLineSeries* Parabola;   // through the probes
    QScatterSeries* Probes;  // at α = −1, 0, 1
    QLineSeries* Vertex;     // the step taken, a vertical line
    QLineSeries* Exact;      // α*, a vertical line

protected:
    void Show(const FitInsight& insight, int32_t K, const StopToken& stop) override;
    void ClearSeries() override;
    void ShowCaptions() override;

private:
    QString NoteOf(const LineSearchProfile& profile) const;
};

}  // namespace kurvo
