#include "app/window/convergence_chart.h"

#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QLegendMarker>
#include <QPen>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr QSize kChartSize(640, 420);
constexpr int kKTicks = 10;       // at most, each at a whole K
constexpr double kLogTicks = 8;  // at most, each at a whole power of ten
constexpr int kPreviousAlpha = 120;  // of 255: the previous Start's line, behind the current one

}  // namespace

ConvergenceChart::ConvergenceChart(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName("ConvergenceChart");
    resize(kChartSize);
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignBottom);
    axisK_ = new QValueAxis;
    axisK_->setLabelFormat("%d");
    axisK_->setTickType(QValueAxis::TicksDynamic);
    axisK_->setTickAnchor(0);
    axisLog_ = new QValueAxis;
    axisLog_->setLabelFormat("%d");
    axisLog_->setTickType(QValueAxis::TicksDynamic);
    axisLog_->setTickAnchor(0);
    chart_->addAxis(axisK_, Qt::AlignBottom);
    chart_->addAxis(axisLog_, Qt::AlignLeft);
    Excess = AddSeries();
    Gradient = AddSeries();
    Change = AddSeries();
    Mark = AddSeries();
    Mark->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    Previous = AddSeries();
    QColor faint = Excess->color();
    faint.setAlpha(kPreviousAlpha);
    Previous->setPen(QPen(faint, 2));
    Previous->setPointsVisible(true);  // a run of one iteration is a point
    for (QLineSeries* series : {Excess, Gradient, Change})
        series->setPointsVisible(true);
    auto* view = new QChartView(chart_, this);
    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    ShowStart(0, Basis::Monomial);
}

void ConvergenceChart::ShowCaptions()
{
    setWindowTitle(tr("Kurvo — сходимость"));
    chart_->setTitle(tr("Сходимость к оптимуму МНК"));
    axisK_->setTitleText(tr("итерация K"));
    axisLog_->setTitleText(tr("log₁₀ значения"));
    // x^k, the basis the fit has always used, goes unnamed until there is another to tell apart.
    const bool compared = basis_ != Basis::Monomial || !Previous->points().isEmpty();
    Excess->setName(compared ? tr("E − E*, %1").arg(BasisName(basis_)) : tr("E − E*"));
    Previous->setName(tr("E − E*, %1 (прошлый Пуск)").arg(BasisName(previousBasis_)));
    chart_->legend()->markers(Previous).front()->setVisible(!Previous->points().isEmpty());
    Gradient->setName(tr("|∇E|"));
    Change->setName(tr("m"));
    Mark->setName(tr("K = n + 1"));
}

void ConvergenceChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ShowCaptions();
    QWidget::changeEvent(event);
}

QLineSeries* ConvergenceChart::AddSeries()
{
    auto* series = new QLineSeries(chart_);
    chart_->addSeries(series);
    series->attachAxis(axisK_);
    series->attachAxis(axisLog_);
    connect(series, &QLineSeries::hovered, this,
            [this, series](const QPointF& point, bool state) { ShowValue(series, point, state); });
    return series;
}

void ConvergenceChart::ShowStart(int32_t n, Basis basis)
{
    if (!Excess->points().isEmpty()) {
        Previous->replace(Excess->points());
        previousBasis_ = basis_;
    }
    basis_ = basis;
    for (QLineSeries* series : {Excess, Gradient, Change, Mark})
        series->clear();
    ShowCaptions();
    mark_ = n + 1;
    shown_ = 0;
    excessShown_ = 0;
    FitAxes();
}

// A value that is 0 or not finite has no logarithm on the chart: its point is left out.
void ConvergenceChart::AddPoint(QLineSeries* series, int32_t K, long double v)
{
    if (v > 0 && std::isfinite(v))
        series->append(K, static_cast<double>(std::log10(v)));
}

void ConvergenceChart::ShowIteration(const IterationRecord& r, std::optional<long double> above)
{
    fault::Preserve keep;
    AddPoint(Gradient, r.Iter, r.gradientNorm);
    AddPoint(Change, r.Iter, r.m);
    if (above && excessShown_ == shown_) {
        AddPoint(Excess, r.Iter, *above);
        ++excessShown_;
    }
    ++shown_;
    FitAxes();
}

void ConvergenceChart::Update(FitInsight& insight)
{
    fault::Preserve keep;
    const std::vector<IterationRecord>& records = insight.Iterations();
    for (; shown_ < records.size(); ++shown_) {
        AddPoint(Gradient, records[shown_].Iter, records[shown_].gradientNorm);
        AddPoint(Change, records[shown_].Iter, records[shown_].m);
    }
    for (; excessShown_ < records.size(); ++excessShown_) {
        const std::optional<long double> above = insight.ErrorAboveOptimum(records[excessShown_]);
        if (!above)
            break;
        AddPoint(Excess, records[excessShown_].Iter, *above);
    }
    FitAxes();
}

// K from 0 to past the last iteration and the mark; the logarithms with a unit of room.
void ConvergenceChart::FitAxes()
{
    double low = 0, high = 1;
    bool any = false;
    int lastK = mark_;
    for (QLineSeries* series : {Excess, Gradient, Change, Previous})
        for (const QPointF& p : series->points()) {
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
            lastK = std::max(lastK, static_cast<int>(p.x()));
        }
    low = std::floor(low) - 1;
    high = std::ceil(high) + 1;
    axisK_->setRange(0, lastK + 1);
    axisK_->setTickInterval(std::max(1, (lastK + 1 + kKTicks - 1) / kKTicks));
    axisLog_->setRange(low, high);
    axisLog_->setTickInterval(std::max(1.0, std::ceil((high - low) / kLogTicks)));
    Mark->replace(QList<QPointF>{{double(mark_), low}, {double(mark_), high}});
}

// The values of the data point nearest to the cursor along K.
void ConvergenceChart::ShowValue(QLineSeries* series, const QPointF& point, bool hovered)
{
    const QList<QPointF> points = series->points();
    if (!hovered || series == Mark || points.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QPointF nearest = *std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - point.x()) < std::abs(b.x() - point.x());
    });
    QToolTip::showText(QCursor::pos(), tr("%1 при K = %2: %3 (log₁₀ = %4)")
                                           .arg(series->name())
                                           .arg(std::lround(nearest.x()))
                                           .arg(std::pow(10.0, nearest.y()), 0, 'g', 4)
                                           .arg(nearest.y(), 0, 'f', 2));
}

}  // namespace kurvo
