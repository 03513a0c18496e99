/*
 * Turns the computed profile of one line search into five series and a note. Show samples φ and
 * the parabola at the same steps α, draws both less E(X), and spans the two vertical lines over
 * the height of the curves. The captions depend on the iterate shown, so they are set again after
 * each drawing or clearing.
 */
#include "app/window/line_search_chart.h"

#include <QPen>
#include <cmath>

#include "app/window/insight_panel.h"
#include "runtime/convert.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

// Every digit of an extended value, so that the vertex and α* can be compared to the last.
QString FullDigits(long double v)
{
    return QString::fromStdString(SignificantText(v));
}

// A line at alpha over the height of the given points. The range starts from 0, so it reaches the
// level of E(X) in any case: heights of 3 and 7 give a line from 0 to 7. Points that are not
// finite are skipped, since one infinity would stretch the line without end; an alpha that is not
// finite gives no line.
QList<QPointF> VerticalLine(long double alpha, const QList<QPointF>& around)
{
    double low = 0, high = 0;
    for (const QPointF& p : around) {
        if (!std::isfinite(p.y()))
            continue;
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    if (!std::isfinite(alpha))
        return {};
    return {{static_cast<double>(alpha), low}, {static_cast<double>(alpha), high}};
}

}  // namespace

LineSearchChart::LineSearchChart(QWidget* owner) : IterateChart(owner, "LineSearchChart")
{
    Phi = AddLine(QPen(QColor(0, 0, 200), 1));
    Phi->setPointsVisible(true);
    Parabola = AddLine(QPen(QColor(230, 140, 0), 1, Qt::DashLine));
    Probes = AddScatter(QColor(200, 0, 0), 9);
    Probes->setPointLabelsVisible(true);
    Probes->setPointLabelsClipping(false);
    Vertex = AddLine(QPen(QColor(200, 0, 0), 2));
    Exact = AddLine(QPen(QColor(0, 150, 0), 2, Qt::DotLine));
    // Last, because it names each of the series created above. Within the constructor the call
    // reaches this class's own version.
    ShowCaptions();
}

void LineSearchChart::ShowCaptions()
{
    setWindowTitle(tr("Kurvo — поиск шага"));
    AxisX->setTitleText(tr("шаг α вдоль направления Dir"));
    AxisY->setTitleText(tr("φ(α) − E(X)"));
    Phi->setName(tr("φ(α) в 80 битах"));
    Parabola->setName(tr("парабола"));
    Probes->setName(tr("пробы"));
    Vertex->setName(tr("вершина α"));
    Exact->setName(tr("точный α*"));
    chart_->setTitle(Shown() ? tr("Поиск шага итерации K = %1").arg(*Shown()) : tr("Поиск шага"));
}

void LineSearchChart::ClearSeries()
{
    for (QXYSeries* series : std::initializer_list<QXYSeries*>{Phi, Parabola, Probes, Vertex, Exact})
        series->clear();
    ShowCaptions();
}

// Iterate 0, the start point, is where the line search of iteration 1 begins.
void LineSearchChart::Show(const FitInsight& insight, int32_t K, const StopToken& stop)
{
    fault::Preserve keep;
    const FitPoints* points = insight.Points();
    if (!points || insight.Iterations().empty()) {
        ClearSeries();
        return;
    }
    const LineSearchProfile profile = ProfileOfLineSearch(insight, *points, std::max(K, 1), stop);
    QList<QPointF> phi, parabola;
    for (size_t i = 0; i < profile.alphas.size(); ++i) {
        const long double a = profile.alphas[i];
        // Subtracted before the narrowing to double. With E(X) near 1e6, neighbouring doubles lie
        // about 1e-10 apart, so a difference of 1e-12 would vanish if each value were narrowed
        // first.
        phi.append({static_cast<double>(a), static_cast<double>(profile.phi[i] - profile.E0)});
        parabola.append({static_cast<double>(a), static_cast<double>(profile.Parabola(a) - profile.E0)});
    }
    Phi->replace(phi);
    Parabola->replace(parabola);
    // The middle probe is E(X) less itself, hence exactly 0.
    Probes->replace(QList<QPointF>{{-1, static_cast<double>(profile.Eminus - profile.E0)},
                                   {0, 0},
                                   {1, static_cast<double>(profile.Eplus - profile.E0)}});
    Probes->setPointLabelsFormat("@yPoint");
    Vertex->replace(VerticalLine(profile.vertex, phi + parabola));
    // Without an exact minimiser the series is emptied, so that no line of an earlier iterate
    // remains.
    Exact->replace(profile.exact ? VerticalLine(*profile.exact, phi + parabola) : QList<QPointF>{});
    ShowCaptions();
    Note->setText(NoteOf(profile));
}

QString LineSearchChart::NoteOf(const LineSearchProfile& p) const
{
    QString note = tr("E(X − Dir) = %1   E(X) = %2   E(X + Dir) = %3")
                       .arg(FourDigits(p.Eminus), FourDigits(p.E0), FourDigits(p.Eplus));
    note += "\n" + tr("шаг α (вершина параболы) = %1   точный минимум α* = %2")
                       .arg(FullDigits(p.vertex), p.exact ? FullDigits(*p.exact) : tr("вычисляется…"));
    // Left out while α* is unknown, and when it is 0, where the relative difference would divide
    // by zero. A vertex of 1.01 against an α* of 1 gives 0.01.
    if (p.exact && *p.exact != 0)
        note += "\n" + tr("относительная разница |α − α*|/|α*| = %1").arg(FourDigits(std::fabs((p.vertex - *p.exact) / *p.exact)));
    // The vertex is (E− − E+) / (2·(E− − 2E + E+)): probes of 5, 1 and 3 give 2/12. Rounding in
    // the difference above the bar therefore passes straight into the step, which is why it is set
    // beside the spacing of the numbers.
    note += "\n" + tr("E(X − Dir) − E(X + Dir) = %1; шаг чисел у E(X ± Dir) = %2")
                       .arg(FourDigits(p.Eminus - p.Eplus), FourDigits(p.Spacing()));
    if (p.SetByRounding())
        note += "\n" + tr("Эта разница — в пределах нескольких шагов чисел: шаг α задан округлением, а не E.");
    return note;
}

}  // namespace kurvo
