/*
 * A separate window that draws an iterate of a fit as a chart with a note below it. Open makes the
 * window visible, sets its captions and then either draws iterate K or clears the chart.
 * ShowIterate remembers K, has Show fill the series and fits the axes to the points. The series
 * made by AddLine and AddScatter share one pair of axes.
 */
#include "app/window/iterate_chart.h"

#include <QChartView>
#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr QSize kChartSize(720, 540);
constexpr int kTicks = 6;
constexpr double kRoom = 0.05;  // of each axis's span, on either side

}  // namespace

// Qt::Window makes this a top-level window even though it has a parent; the owner still deletes
// it.
IterateChart::IterateChart(QWidget* owner, const char* name) : QWidget(owner, Qt::Window)
{
    setObjectName(name);
    resize(kChartSize);
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    AxisX = new QValueAxis;
    AxisY = new QValueAxis;
    for (QValueAxis* axis : {AxisX, AxisY}) {  // values of any magnitude in a label of a few digits
        axis->setLabelFormat("%.4g");
        axis->setTickCount(kTicks);
    }
    // The chart takes ownership of both axes here, and a series can be attached to them only once
    // they belong to its chart.
    chart_->addAxis(AxisX, Qt::AlignBottom);
    chart_->addAxis(AxisY, Qt::AlignLeft);
    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    Note = new QLabel(this);
    Note->setObjectName("Note");
    Note->setWordWrap(true);
    Note->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Note->setContentsMargins(8, 4, 8, 8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    layout->addWidget(Note);
}

void IterateChart::ShowIterate(const FitInsight& insight, int32_t K, const StopToken& stop)
{
    // A hidden chart costs the fit nothing, but it does not remember K either.
    if (!isVisible())
        return;
    shown_ = K;
    Show(insight, K, stop);
    FitAxes();
}

void IterateChart::Clear()
{
    shown_.reset();
    ClearSeries();
    Note->clear();
}

void IterateChart::Open(const FitInsight& insight, std::optional<int32_t> K)
{
    // Shown before the drawing, since ShowIterate returns at once while the window is hidden.
    show();
    raise();
    ShowCaptions();
    if (K)
        ShowIterate(insight, *K);
    else
        Clear();
}

void IterateChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ShowCaptions();
    QWidget::changeEvent(event);
}

QLineSeries* IterateChart::AddLine(const QPen& pen)
{
    auto* series = new QLineSeries(chart_);
    // Added first: attachAxis needs the series and the axis on the same chart.
    chart_->addSeries(series);
    series->attachAxis(AxisX);
    series->attachAxis(AxisY);
    series->setPen(pen);
    return series;
}

QScatterSeries* IterateChart::AddScatter(const QColor& color, double size)
{
    auto* series = new QScatterSeries(chart_);
    chart_->addSeries(series);
    series->attachAxis(AxisX);
    series->attachAxis(AxisY);
    series->setColor(color);
    series->setBorderColor(color);
    series->setMarkerSize(size);
    return series;
}

void IterateChart::FitAxes()
{
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    bool any = false;
    for (QAbstractSeries* abstract : chart_->series()) {
        // The cast is unchecked, so each series on this chart must be a QXYSeries, as lines and
        // scatters are.
        for (const QPointF& p : static_cast<QXYSeries*>(abstract)->points()) {
            // One infinite or NaN value would leave the axis without a usable range.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                continue;
            // The first finite point replaces the initial 0, so that values from 100 to 110 do not
            // stretch the axis down to 0.
            xLow = any ? std::min(xLow, p.x()) : p.x();
            xHigh = any ? std::max(xHigh, p.x()) : p.x();
            yLow = any ? std::min(yLow, p.y()) : p.y();
            yHigh = any ? std::max(yHigh, p.y()) : p.y();
            any = true;
        }
    }
    const auto widen = [](double& low, double& high) {
        // Points from 2 to 12 get 0.5 on either side. Where all values are equal the span is 0, so
        // the room comes from their magnitude: 40 gives 38 to 42, and 0, or no points, gives −0.05
        // to 0.05.
        const double room = high > low ? (high - low) * kRoom : std::max(std::abs(low), 1.0) * kRoom;
        low -= room;
        high += room;
    };
    widen(xLow, xHigh);
    widen(yLow, yHigh);
    AxisX->setRange(xLow, xHigh);
    AxisY->setRange(yLow, yHigh);
}

}  // namespace kurvo
