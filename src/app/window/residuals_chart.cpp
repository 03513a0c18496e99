/*
 * Plots the residuals of one iterate over those of the optimum, with a line at zero and a note of
 * their sizes. Show computes both profiles afresh on the fit's points, replaces the series, and
 * then refreshes the captions, since the legend names the iterate shown. With no points, or a K
 * past the last iteration, the series are emptied instead.
 */
#include "app/window/residuals_chart.h"

#include <QPen>

#include "app/window/insight_panel.h"
#include "runtime/fault.h"
#include "solver/iterate_views.h"

namespace kurvo {

namespace {

constexpr int kOptimumAlpha = 90;  // of 255: the optimum's residuals behind the iterate's

QList<QPointF> PointsOf(const ResidualsProfile& profile)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(profile.x.size()));
    for (size_t k = 0; k < profile.x.size(); ++k)
        points.append({static_cast<double>(profile.x[k]), static_cast<double>(profile.r[k])});
    return points;
}

}  // namespace

ResidualsChart::ResidualsChart(QWidget* owner) : IterateChart(owner, "ResidualsChart")
{
    Zero = AddLine(QPen(Qt::gray, 1));
    QColor faint(0, 150, 0);
    faint.setAlpha(kOptimumAlpha);
    // Added before Iterate, so it is drawn behind it; the larger marker, 7 against 5, leaves a rim
    // visible where the two coincide.
    Optimum = AddScatter(faint, 7);
    Iterate = AddScatter(QColor(0, 0, 200), 5);
    ShowCaptions();
}

void ResidualsChart::ShowCaptions()
{
    setWindowTitle(tr("Kurvo — остатки"));
    AxisX->setTitleText(tr("x"));
    AxisY->setTitleText(tr("y_k − p(x_k)"));
    Iterate->setName(Shown() ? tr("итерация K = %1").arg(*Shown()) : tr("итерация"));
    Optimum->setName(tr("оптимум p*"));
    Zero->setName(tr("0"));
    chart_->setTitle(tr("Остатки в точках"));
}

void ResidualsChart::ClearSeries()
{
    // The list's type is spelled out because scatter and line series share only a base class.
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{Iterate, Optimum, Zero})
        series->clear();
    ShowCaptions();
}

void ResidualsChart::Show(const FitInsight& insight, int32_t K, const StopToken& stop)
{
    fault::Preserve keep;
    const FitPoints* points = insight.Points();
    const auto& iterations = insight.Iterations();
    if (!points || K > static_cast<int32_t>(iterations.size())) {
        ClearSeries();
        return;
    }
    // K counts from the start point: K = 0 is the start, K = 3 is iterations[2], and K equal to
    // the size is the last.
    const std::vector<long double>& a = K == 0 ? insight.StartPoint() : iterations[static_cast<size_t>(K - 1)].P;
    const ResidualsProfile iterate = ProfileOfResiduals(*points, insight.BasisOfFit(), a, stop);
    Iterate->replace(PointsOf(iterate));
    // The first arg fills %1; the two-string form then fills %2 and %3 in one pass.
    QString note = tr("итерация K = %1:   RMS = %2   max|·| = %3").arg(K).arg(FourDigits(iterate.rms), FourDigits(iterate.maxAbs));
    if (const auto& optimum = insight.Optimum()) {
        // The optimum is evaluated in a default FitBasis and the iterate in the fit's own, so the
        // two coefficient lists are not interchangeable.
        const ResidualsProfile best = ProfileOfResiduals(*points, FitBasis{}, optimum->c, stop);
        Optimum->replace(PointsOf(best));
        note += "\n" + tr("оптимум p*:   RMS = %1   max|·| = %2").arg(FourDigits(best.rms), FourDigits(best.maxAbs));
    } else {
        Optimum->clear();
    }
    // The line runs from the first x to the last; front and back need a profile that is not empty.
    if (!iterate.x.empty())
        Zero->replace(QList<QPointF>{{static_cast<double>(iterate.x.front()), 0}, {static_cast<double>(iterate.x.back()), 0}});
    ShowCaptions();
    Note->setText(note);
}

}  // namespace kurvo
