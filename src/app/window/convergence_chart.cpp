/*
 * Draws a run's convergence while it is computed and keeps other runs beside it for comparison.
 * ShowStart empties the series and places the mark, ShowIteration adds the points of a new
 * iteration, and Update catches up on whatever was not available then, going on from the counters
 * shown_ and excessShown_. ShowRuns replaces the kept runs and rebuilds their lines and the table.
 * These calls all end in FitAxes, which derives the ranges from the points now in the chart.
 */
#include "app/window/convergence_chart.h"

#include <QBuffer>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLegendMarker>
#include <QPainter>
#include <QPen>
#include <QSplitter>
#include <QSvgGenerator>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/output/error_report.h"
#include "app/output/picture_file.h"
#include "app/output/run_table.h"
#include "app/window/insight_panel.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr QSize kChartSize(1100, 720);
constexpr int kKTicks = 10;       // at most, each at a whole K
constexpr double kLogTicks = 8;  // at most, each at a whole power of ten
constexpr qreal kEarlierRunMarker = 7;  // pixels; the run on show has Qt's own, smaller
constexpr int kChartStretch = 3;  // the chart takes three parts of the height, the table one

// A qualitative palette, as many colours as runs are kept, each told apart from the others and from
// the grey of the mark on a light background.
constexpr std::array<QRgb, RunHistory::kLimit> kRunColours = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                                              0x8c564b, 0xe377c2, 0x17becf, 0xbcbd22, 0x000000};

// Run 1 takes entry 0 and, with ten colours, run 11 takes entry 0 again. Number 0 is handled apart
// because 0 - 1 wraps around in an unsigned type; it shares the colour of run 1.
QColor RunColour(uint64_t number)
{
    return QColor(kRunColours[(number == 0 ? 0 : number - 1) % kRunColours.size()]);
}

// The order must match the header labels in ShowCaptions, which are assigned by position.
// ColumnCount stays last so that it equals the number of columns.
enum Column { RunColumn, IterationsColumn, StopColumn, EColumn, ExcessColumn, KappaColumn, ColumnCount };

QString Figure(const std::optional<long double>& v)
{
    return v ? FourDigits(*v) : QString("—");
}

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

ConvergenceChart::ConvergenceChart(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName("ConvergenceChart");
    resize(kChartSize);
    chart_ = new QChart;
    chart_->legend()->setAlignment(Qt::AlignRight);  // one entry per row: a run's name is long
    chart_->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);  // solid, dashed or dotted
    axisK_ = new QValueAxis;
    axisK_->setLabelFormat("%d");
    // Dynamic ticks stand at the anchor plus multiples of the interval. With anchor 0 and the
    // whole intervals set by FitAxes they fall on whole numbers, as the "%d" labels need.
    axisK_->setTickType(QValueAxis::TicksDynamic);
    axisK_->setTickAnchor(0);
    axisLog_ = new QValueAxis;
    axisLog_->setLabelFormat("%d");
    axisLog_->setTickType(QValueAxis::TicksDynamic);
    axisLog_->setTickAnchor(0);
    chart_->addAxis(axisK_, Qt::AlignBottom);
    chart_->addAxis(axisLog_, Qt::AlignLeft);
    // The axes must be in the chart by now, since AddSeries attaches the new series to both of
    // them.
    Gradient = AddSeries();
    Change = AddSeries();
    Mark = AddSeries();
    Mark->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    Excess = AddSeries();
    for (QLineSeries* series : {Excess, Gradient, Change})
        series->setPointsVisible(true);  // a run of one iteration is a point
    view_ = new QChartView(chart_);
    view_->setRenderHint(QPainter::Antialiasing);
    Table = new QTableWidget(0, ColumnCount);
    Table->setObjectName("RunsTable");
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(view_);
    splitter->addWidget(Table);
    splitter->setStretchFactor(0, kChartStretch);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kChartSize.height() * kChartStretch, kChartSize.height()});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // CreateButtons adds to the layout made above, and ShowStart sets captions on the buttons, so
    // this order has to stay.
    CreateButtons();
    ShowStart(RunSummary{});
}

void ConvergenceChart::CreateButtons()
{
    ClearButton = new QPushButton;
    SaveChartButton = new QPushButton;
    SaveTableButton = new QPushButton;
    connect(ClearButton, &QPushButton::clicked, this, &ConvergenceChart::ClearRequested);
    connect(SaveChartButton, &QPushButton::clicked, this, &ConvergenceChart::SaveChartAs);
    connect(SaveTableButton, &QPushButton::clicked, this, &ConvergenceChart::SaveTableAs);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 6);
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(SaveChartButton);
    buttons->addWidget(SaveTableButton);
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
}

// Ends by rebuilding the lines and the table, because run names and stop reasons contain
// translated words too.
void ConvergenceChart::ShowCaptions()
{
    setWindowTitle(tr("Kurvo — сходимость"));
    chart_->setTitle(tr("Сходимость к оптимуму МНК"));
    axisK_->setTitleText(tr("итерация K"));
    axisLog_->setTitleText(tr("log₁₀ значения"));
    Gradient->setName(tr("|∇E|"));
    Change->setName(tr("m"));
    Mark->setName(tr("K = n + 1"));
    ClearButton->setText(tr("Очистить"));
    ClearButton->setToolTip(tr("Забыть все Пуски этого сеанса"));
    SaveChartButton->setText(tr("Сохранить график…"));
    SaveTableButton->setText(tr("Сохранить таблицу…"));
    Table->setHorizontalHeaderLabels({tr("Пуск"), tr("итераций"), tr("остановка"), tr("E"), tr("E − E*"), tr("κ₂")});
    ShowLines();
    ShowTable();
}

void ConvergenceChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ShowCaptions();
    QWidget::changeEvent(event);
}

// "BASIS, METHOD, n = N, eps = EPS: DATA", what tells the runs apart first.
QString ConvergenceChart::RunTitle(const RunSummary& run) const
{
    // The data's name goes in with the last arg call, which replaces its two placeholders at once.
    // A "%1" inside that name therefore stays as it is instead of being filled in.
    return tr("%1, %2, n = %3, eps = %4: %5")
        .arg(BasisName(run.basis), MethodOf(run.method).name)
        .arg(run.n)
        .arg(FourDigits(run.eps), QString::fromStdString(run.data).trimmed());
}

// Its entry in the legend: "E − E*, " and the run's title; for none of the session's runs, "E − E*".
QString ConvergenceChart::RunName(const RunSummary& run) const
{
    return run.number == 0 ? tr("E − E*") : tr("E − E*, %1").arg(RunTitle(run));
}

QLineSeries* ConvergenceChart::AddSeries()
{
    auto* series = new QLineSeries(chart_);
    Attach(series);
    connect(series, &QLineSeries::hovered, this,
            [this, series](const QPointF& point, bool state) { ShowValue(series, point, state); });
    return series;
}

// ShowLines also uses this to put Excess back: removing a series from the chart detaches its axes,
// so both have to be attached anew.
void ConvergenceChart::Attach(QLineSeries* series)
{
    chart_->addSeries(series);
    series->attachAxis(axisK_);
    series->attachAxis(axisLog_);
}

// The run on show in its colour: E − E* solid, |∇E| dashed, m dotted.
void ConvergenceChart::ColourCurrentRun()
{
    const QColor colour = RunColour(current_.number);
    Excess->setPen(QPen(colour, 2));
    Gradient->setPen(QPen(colour, 1, Qt::DashLine));
    Change->setPen(QPen(colour, 1, Qt::DotLine));
}

// current_ is set before ShowCaptions, whose ShowLines compares run numbers with it, and the
// series are emptied before FitAxes, so that old points do not stretch the ranges. With n = 5 the
// mark stands at K = 6.
void ConvergenceChart::ShowStart(const RunSummary& run)
{
    current_ = run;
    for (QLineSeries* series : {Excess, Gradient, Change, Mark})
        series->clear();
    mark_ = run.n + 1;
    shown_ = 0;
    excessShown_ = 0;
    ShowCaptions();
    FitAxes();
}

void ConvergenceChart::ShowRuns(const std::vector<RunSummary>& runs)
{
    runs_ = runs;
    ShowLines();
    ShowTable();
    FitAxes();
}

void ConvergenceChart::Clear()
{
    ShowStart(RunSummary{});
    ShowRuns({});
}

// The runs in their order in the legend; the one on show is Excess, which comes last while its fit
// is not among them.
void ConvergenceChart::ShowLines()
{
    fault::Preserve keep;
    // The legend follows the order in which series are added, so Excess is taken out and put back
    // at its run's place. removeSeries hands ownership to the caller, hence the delete for the
    // other lines; Excess lives on with its points.
    chart_->removeSeries(Excess);
    for (QLineSeries* line : others_) {
        chart_->removeSeries(line);
        delete line;
    }
    others_.clear();
    for (const RunSummary& run : runs_) {
        if (run.number == current_.number) {
            Attach(Excess);
            continue;
        }
        QLineSeries* line = AddSeries();
        line->setPen(QPen(RunColour(run.number), 2));
        line->setPointsVisible(true);
        line->setMarkerSize(kEarlierRunMarker);  // a ring around the run on show where they meet
        line->setName(RunName(run));
        for (size_t k = 0; k < run.excess.size(); ++k)
            AddPoint(line, static_cast<int32_t>(k + 1), run.excess[k]);
        others_.push_back(line);
    }
    // Still without a chart here means that the loop met no run with the number of current_.
    if (!Excess->chart())
        Attach(Excess);
    Excess->setName(RunName(current_));
    ColourCurrentRun();
}

void ConvergenceChart::ShowTable()
{
    Table->setRowCount(static_cast<int>(runs_.size()));
    for (int row = 0; row < Table->rowCount(); ++row) {
        const RunSummary& run = runs_[row];
        QTableWidgetItem* name = Cell(RunTitle(run));
        name->setData(Qt::DecorationRole, RunColour(run.number));
        Table->setItem(row, RunColumn, name);
        Table->setItem(row, IterationsColumn, Cell(QString::number(run.iterations)));
        Table->setItem(row, StopColumn, Cell(StopText(run.stop)));
        Table->setItem(row, EColumn, Cell(FourDigits(run.E)));
        Table->setItem(row, ExcessColumn, Cell(Figure(run.Excess())));
        Table->setItem(row, KappaColumn, Cell(Figure(run.kappa)));
    }
}

QString ConvergenceChart::StopText(const std::optional<StopReason>& stop) const
{
    if (!stop)
        return QString("—");
    switch (*stop) {
    case StopReason::Converged: return tr("m < eps");
    case StopReason::IterationLimit: return tr("%1 итерация, m ≥ eps").arg(kLastIteration);
    case StopReason::NoChange: return tr("шаг ничего не меняет");
    }
    return {};
}

// others_ keeps the order of runs_ with the run on show skipped, so one iterator pairs them up:
// for runs 1, 2, 3 with 2 on show the result is others_[0], Excess, others_[1]. This relies on
// ShowLines having run after the last change of runs_ or current_.
std::vector<QLineSeries*> ConvergenceChart::RunLines() const
{
    std::vector<QLineSeries*> lines;
    auto other = others_.begin();
    for (const RunSummary& run : runs_)
        lines.push_back(run.number == current_.number ? Excess : *other++);
    return lines;
}

// A value that is 0 or not finite has no logarithm on the chart: its point is left out.
void ConvergenceChart::AddPoint(QLineSeries* series, int32_t K, long double v)
{
    // NaN fails the first test and infinity the second. The logarithm is taken before narrowing:
    // where long double has the wider range, 1e-400 would turn into 0 as a double, while its
    // logarithm -400 fits.
    if (v > 0 && std::isfinite(v))
        series->append(K, static_cast<double>(std::log10(v)));
}

void ConvergenceChart::ShowIteration(const IterationRecord& r, std::optional<long double> above)
{
    fault::Preserve keep;
    AddPoint(Gradient, r.Iter, r.gradientNorm);
    AddPoint(Change, r.Iter, r.m);
    // The excess is added only while it keeps pace with the other series. If the optimum becomes
    // known at iteration 4, excessShown_ is 0 and shown_ is 3, so the value is left to Update,
    // which fills in iterations 1 to 4 in order.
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
    // The counters are indexes into the records and count iterations, not points, so a value that
    // AddPoint left out is not tried again.
    for (; shown_ < records.size(); ++shown_) {
        AddPoint(Gradient, records[shown_].Iter, records[shown_].gradientNorm);
        AddPoint(Change, records[shown_].Iter, records[shown_].m);
    }
    for (; excessShown_ < records.size(); ++excessShown_) {
        const std::optional<long double> above = insight.ErrorAboveOptimum(records[excessShown_]);
        // Stops at the first iteration whose excess is not known yet; the next call resumes at
        // that same one.
        if (!above)
            break;
        AddPoint(Excess, records[excessShown_].Iter, *above);
    }
    FitAxes();
}

// K from 0 to past the last iteration and the mark; the logarithms with a unit of room.
void ConvergenceChart::FitAxes()
{
    // These values stand only when no series has a point, giving the range -1 to 2. The first
    // point replaces both, so they do not widen the range of a run whose logarithms all lie below
    // 0.
    double low = 0, high = 1;
    bool any = false;
    int lastK = mark_;
    // Mark is left out because its ends are set from low and high below: counting them would widen
    // the range by a unit at each end with every call.
    std::vector<QLineSeries*> lines = others_;
    lines.insert(lines.end(), {Excess, Gradient, Change});
    for (QLineSeries* series : lines)
        for (const QPointF& p : series->points()) {
            low = any ? std::min(low, p.y()) : p.y();
            high = any ? std::max(high, p.y()) : p.y();
            any = true;
            lastK = std::max(lastK, static_cast<int>(p.x()));
        }
    low = std::floor(low) - 1;
    high = std::ceil(high) + 1;
    axisK_->setRange(0, lastK + 1);
    // Divides by kKTicks and rounds up: lastK = 24 ends the axis at 25 and gives a step of (25 +
    // 9) / 10 = 3. On the other axis, values from -3.2 to 1.5 give the range -5 to 3, a span of 8
    // and a step of 1.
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
    // The hovered point may lie on the line between two iterations, where no value was computed.
    // The list is known not to be empty here, so the result can be dereferenced. The tooltip turns
    // the logarithm back into the value: y = -2 is shown as 0.01.
    const QPointF nearest = *std::min_element(points.begin(), points.end(), [&](const QPointF& a, const QPointF& b) {
        return std::abs(a.x() - point.x()) < std::abs(b.x() - point.x());
    });
    QToolTip::showText(QCursor::pos(), tr("%1 при K = %2: %3 (log₁₀ = %4)")
                                           .arg(series->name())
                                           .arg(std::lround(nearest.x()))
                                           .arg(std::pow(10.0, nearest.y()), 0, 'g', 4)
                                           .arg(nearest.y(), 0, 'f', 2));
}

QByteArray ConvergenceChart::ChartBytes(bool svg) const
{
    if (!svg)
        return PictureBytes(view_->grab().toImage());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(view_->size());
    generator.setViewBox(QRect(QPoint(), view_->size()));
    generator.setTitle(windowTitle());
    QPainter painter(&generator);
    painter.setRenderHint(QPainter::Antialiasing);
    view_->scene()->render(&painter, QRectF(QPoint(), view_->size()), view_->sceneRect());
    // Ending the painter makes the generator write out its document, so this has to come before
    // bytes is returned.
    painter.end();
    return bytes;
}

void ConvergenceChart::SaveChart(const QString& path)
{
    const bool svg = path.endsWith(".svg", Qt::CaseInsensitive);
    RunInErrorReport(this, [&] { WriteOutputFile(QFile::encodeName(path).toStdString(), ChartBytes(svg)); });
}

void ConvergenceChart::SaveTable(const QString& path)
{
    RunInErrorReport(this, [&] { WriteOutputFile(QFile::encodeName(path).toStdString(), RunsCsv(runs_)); });
}

namespace {

// The file named in a Save dialog with these filters, its suffix that of the chosen filter when it
// has none; empty when the dialog is cancelled.
QString AskForFile(QWidget* parent, const QString& title, const QString& name, const QStringList& filters,
                   const QStringList& suffixes)
{
    QFileDialog dialog(parent, title, name);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.front());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        // The two lists run in parallel, so each filter needs a suffix at its own index. A filter
        // not in the list gives -1, which max turns into the first suffix.
        dialog.setDefaultSuffix(suffixes[std::max<qsizetype>(0, filters.indexOf(filter))]);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace

void ConvergenceChart::SaveChartAs()
{
    const QString path = AskForFile(this, tr("Сохранить график"), "kurvo-convergence.png",
                                    {tr("Рисунок PNG (*.png)"), tr("Рисунок SVG (*.svg)")}, {"png", "svg"});
    if (!path.isEmpty())
        SaveChart(path);
}

void ConvergenceChart::SaveTableAs()
{
    const QString path = AskForFile(this, tr("Сохранить таблицу"), "kurvo-runs.csv", {tr("Таблица CSV (*.csv)")},
                                    {"csv"});
    if (!path.isEmpty())
        SaveTable(path);
}

}  // namespace kurvo
