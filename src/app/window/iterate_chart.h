// A window of its own that looks at one iterate of the fit on show: a chart over two value axes,
// and a note below it with the figures the chart cannot show to their last digits. The line search
// and the residuals are its two kinds. It follows the fit's iterations while it is open, and the
// iterate that the user picks; closed, it costs the fit nothing.
#pragma once

#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QWidget>
#include <optional>

#include "solver/fit_insight.h"

namespace kurvo {

class IterateChart : public QWidget {
    Q_OBJECT

public:
    // Iterate K (0: the start point) of the insight's last fit; its stop token is polled while the
    // figures are computed.
    void ShowIterate(const FitInsight& insight, int32_t K, const StopToken& stop = StopToken::Unwatched());
    // Nothing to show: a new fit begins, or the last no longer describes the picture.
    void Clear();
    // Open: the iterate shown, once it is there, and the window raised.
    void Open(const FitInsight& insight, std::optional<int32_t> K);

    std::optional<int32_t> Shown() const { return shown_; }
    QLabel* Note;
    QValueAxis* AxisX;
    QValueAxis* AxisY;

protected:
    IterateChart(QWidget* owner, const char* name);
    virtual void Show(const FitInsight& insight, int32_t K, const StopToken& stop) = 0;
    virtual void ClearSeries() = 0;
    virtual void ShowCaptions() = 0;
    void changeEvent(QEvent* event) override;

    QLineSeries* AddLine(const QPen& pen);
    QScatterSeries* AddScatter(const QColor& color, double size);
    // Both axes around every point of the series, with a little room.
    void FitAxes();

    QChart* chart_;

private:
    std::optional<int32_t> shown_;
};

}  // namespace kurvo
