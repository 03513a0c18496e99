/*
 * Passes each event of a fit on to the views that the user has opened, and makes a view only at
 * its first opening. One constant table ties each RunView to its texts and to the function that
 * makes its view; the table, its lookup and the slots in views_ share the order of the enum. The
 * session holds the data, so a view made in the middle of a session reads its state from there and
 * then follows the events. The convergence view takes every event even while hidden, whereas the
 * views of one iterate skip them and catch up in Open.
 */
#include "app/window/run_views.h"

#include <QCoreApplication>
#include <iterator>

#include "commands/session.h"

namespace kurvo {

namespace {

// The translation context of the views' captions.
constexpr const char* kViewsContext = "kurvo::RunViews";

// The run whose fit the panel describes; without one, the degree and basis of the fit last measured.
RunSummary RunOnShow(Session& session)
{
    if (const RunSummary* run = session.Runs().Current())
        return *run;
    const FitInsight& insight = session.Insight();
    RunSummary run;
    run.basis = insight.FittedBasis();
    run.n = insight.FittedDegree();
    return run;
}

// The chart follows every fit, open or not, and keeps the session's runs.
class ConvergenceView final : public ViewOfFit {
public:
    ConvergenceView(QWidget* window, Session& session) : chart_(new ConvergenceChart(window)), session_(session)
    {
        QObject::connect(chart_, &ConvergenceChart::ClearRequested, chart_, [this] {
            session_.ClearRuns();
            chart_->Clear();
        });
        // The events before this view was made never reached it, so the chart is filled here from
        // the session; the runs are completed first, since the lines below read them.
        session_.CompleteRuns();
        chart_->ShowStart(RunOnShow(session_));
        chart_->Update(session_.Insight());
        chart_->ShowRuns(session_.Runs().Runs());
    }

    QWidget& Widget() override { return *chart_; }

    void Open() override
    {
        chart_->show();
        chart_->raise();
    }

    void FitStarted() override { chart_->ShowStart(RunOnShow(session_)); }

    void OnIteration(const Iteration&, const IterationRecord& record) override
    {
        chart_->ShowIteration(record, session_.Insight().ErrorAboveOptimum(record));
    }

    void FitEnded() override { chart_->ShowRuns(session_.Runs().Runs()); }

    void OptimumReady() override
    {
        chart_->Update(session_.Insight());
        chart_->ShowRuns(session_.Runs().Runs());
    }

private:
    ConvergenceChart* chart_;
    Session& session_;
};

// A view of one iterate computes only while it is open.
template <class Chart>
class IterateView final : public ViewOfFit {
public:
    IterateView(QWidget* window, Session& session, const IterateOnShow& iterateOnShow)
        : chart_(new Chart(window)), session_(session), iterateOnShow_(iterateOnShow)
    {
    }

    QWidget& Widget() override { return *chart_; }
    // The iterate is asked for anew at every opening, which brings back up to date a chart that
    // skipped events while hidden.
    void Open() override { chart_->Open(session_.Insight(), iterateOnShow_()); }

    void FitStarted() override
    {
        if (chart_->isVisible())
            chart_->Clear();
    }

    void OnIteration(const Iteration& it, const IterationRecord&) override
    {
        // Only this call hands over the session's Stop(), as it comes from within the running fit.
        if (chart_->isVisible())
            chart_->ShowIterate(session_.Insight(), it.Iter, session_.Stop());
    }

    // α* and the optimum's residuals are there now.
    void OptimumReady() override
    {
        if (!chart_->isVisible())
            return;
        // Tests whether an iterate is shown, not its number: K = 0, the start point, is redrawn
        // too.
        if (const auto K = chart_->Shown())
            chart_->ShowIterate(session_.Insight(), *K);
    }

    void ShowIterate(int32_t K) override
    {
        if (chart_->isVisible())
            chart_->ShowIterate(session_.Insight(), K);
    }

private:
    Chart* chart_;
    Session& session_;
    IterateOnShow iterateOnShow_;
};

// The unused third parameter keeps the signature that the table's make pointer demands.
std::unique_ptr<ViewOfFit> MakeConvergence(QWidget* window, Session& session, const IterateOnShow&)
{
    return std::make_unique<ConvergenceView>(window, session);
}

template <class Chart>
std::unique_ptr<ViewOfFit> MakeIterateView(QWidget* window, Session& session, const IterateOnShow& iterateOnShow)
{
    return std::make_unique<IterateView<Chart>>(window, session, iterateOnShow);
}

// The rows must stand in the order of RunView, because RunViewOf indexes by the enum's value:
// Residuals is 2 and so the third row. QT_TRANSLATE_NOOP only marks a text for translation, and
// its context must equal kViewsContext, or the lookup at run time misses it.
const RunViewEntry kRunViews[] = {
    {RunView::Convergence, "Convergence", QT_TRANSLATE_NOOP("kurvo::RunViews", "Сходимость и Пуски…"), "", false,
     MakeConvergence},
    {RunView::LineSearch, "LineSearch", QT_TRANSLATE_NOOP("kurvo::RunViews", "Поиск шага…"),
     QT_TRANSLATE_NOOP("kurvo::RunViews",
                       "Как итерация выбирает шаг α: E вдоль направления, три пробы, парабола и точный минимум"),
     true, MakeIterateView<LineSearchChart>},
    {RunView::Residuals, "Residuals", QT_TRANSLATE_NOOP("kurvo::RunViews", "Остатки…"),
     QT_TRANSLATE_NOOP("kurvo::RunViews", "Отклонения y_k − p(x_k) в каждой точке"), true,
     MakeIterateView<ResidualsChart>},
};

}  // namespace

std::span<const RunViewEntry> RunViewTable()
{
    return kRunViews;
}

const RunViewEntry& RunViewOf(RunView view)
{
    return kRunViews[static_cast<size_t>(view)];
}

QString ViewCaption(const RunViewEntry& entry)
{
    return QCoreApplication::translate(kViewsContext, entry.caption);
}

// An entry with "" as its tip gives a null QString, without a lookup.
QString ViewToolTip(const RunViewEntry& entry)
{
    return *entry.toolTip ? QCoreApplication::translate(kViewsContext, entry.toolTip) : QString();
}

RunViews::RunViews(QWidget* window, Session& session, IterateOnShow iterateOnShow)
    : QObject(window), window_(window), session_(session), iterateOnShow_(std::move(iterateOnShow)), views_(std::size(kRunViews))
{
}

RunViews::~RunViews() = default;

// `made` refers to the slot itself, so the new view stays in views_ and a second Open of
// LineSearch finds it in slot 1.
QWidget& RunViews::Open(RunView view)
{
    std::unique_ptr<ViewOfFit>& made = views_[static_cast<size_t>(view)];
    if (!made)
        made = RunViewOf(view).make(window_, session_, iterateOnShow_);
    made->Open();
    return made->Widget();
}

// Slots still null are skipped, so an event never makes a view.
template <class Event>
void RunViews::ToEach(const Event& event)
{
    for (const std::unique_ptr<ViewOfFit>& view : views_)
        if (view)
            event(*view);
}

void RunViews::FitStarted()
{
    ToEach([](ViewOfFit& view) { view.FitStarted(); });
}

void RunViews::OnIteration(const Iteration& it, const IterationRecord& record)
{
    ToEach([&](ViewOfFit& view) { view.OnIteration(it, record); });
}

void RunViews::FitEnded()
{
    ToEach([](ViewOfFit& view) { view.FitEnded(); });
}

void RunViews::OptimumReady()
{
    ToEach([](ViewOfFit& view) { view.OptimumReady(); });
}

// The convergence view keeps the empty default of ShowIterate, so a pick reaches only the views of
// one iterate.
void RunViews::ShowIterate(int32_t K)
{
    ToEach([K](ViewOfFit& view) { view.ShowIterate(K); });
}

// The slots stay filled: closing a widget does not reset the view that drives it.
void RunViews::CloseAll()
{
    ToEach([](ViewOfFit& view) { view.Widget().close(); });
}

}  // namespace kurvo
