/*
 * Keeps the panel, the overlays on the picture and the other views in step with the fit. The fit's
 * progress arrives through FitStarted, OnIteration, FitEnded and FitAbandoned, while the user's
 * choices arrive through signals connected in the constructor. An optimum that is not ready when
 * the fit ends is polled by a timer until it can be shown. Overlays are computed for the current
 * picture, so RefreshOverlays makes them again after a redraw.
 */
#include "app/window/fit_on_show.h"

#include <QClipboard>
#include <QGuiApplication>
#include <chrono>
#include <utility>

#include "app/window/polynomial_curve.h"
#include "solver/basis_exact.h"

namespace kurvo {

namespace {

constexpr std::chrono::milliseconds kOptimumPoll(100);

}  // namespace

FitOnShow::FitOnShow(Session& session, InsightPanel& insight, TPaintBox& paintBox, RunControls& run, RunViews& views)
    : QObject(&insight), session_(session), insight_(insight), paintBox_(paintBox), run_(run), views_(views)
{
    optimumPoll_ = new QTimer(this);
    optimumPoll_->setInterval(kOptimumPoll);
    connect(optimumPoll_, &QTimer::timeout, this, &FitOnShow::ShowOptimumWhenReady);
    connect(insight_.CopyButton, &QPushButton::clicked, this, &FitOnShow::CopyCoefficients);
    connect(insight_.OptimumButton, &QPushButton::toggled, this, &FitOnShow::ShowOptimum);
    connect(&run_, &RunControls::RunChanged, this, &FitOnShow::ShowIterations);
    connect(&run_, &RunControls::IteratePicked, this, &FitOnShow::ShowPickedIterate);
}

void FitOnShow::FitStarted(const FitPoints&, int32_t, const FitOptions&)
{
    insight_.ShowStart();
    // The optimum's curve belongs to the previous fit, so an empty overlay takes its place.
    paintBox_.SetOverlay(TPaintBox::OverlayKind::Optimum, {});
    ShowIterations();
    views_.FitStarted();
}

// The panel's texts reach the screen with the iterate.
void FitOnShow::OnIteration(const Iteration& it)
{
    const IterationRecord record = RecordOf(it);
    insight_.ShowIteration(record);
    views_.OnIteration(it, record);
}

void FitOnShow::FitEnded(const vect&, const vect&)
{
    insight_.ShowResult(session_.Insight());
    views_.FitEnded();
    ShowOptimumWhenReady();
}

void FitOnShow::FitAbandoned(bool stoppedByUser)
{
    if (stoppedByUser)
        insight_.ShowStopped();
}

void FitOnShow::ShowIterations()
{
    run_.ShowRun();
    const auto& iterations = session_.Insight().Iterations();
    const bool shown = !insight_.Outdated() && !iterations.empty();
    const RunControl& run = session_.Run();
    // An iterate can be picked from a finished or a paused run, but not while iterations are still
    // arriving. Otherwise the overlay of a picked one is removed below.
    const bool pickable = shown && (!run.Running() || run.Current() == RunControl::State::Paused);
    run_.ShowIterations(shown ? std::optional<int>(iterations.back().Iter) : std::nullopt, pickable);
    if (!pickable)
        paintBox_.SetOverlay(TPaintBox::OverlayKind::PickedIterate, {});
}

void FitOnShow::ShowPickedIterate(int K)
{
    FitInsight& insight = session_.Insight();
    const auto& iterations = insight.Iterations();
    // K = 0 is the starting point and K = 1 the first record, hence the index K - 1 below. With 12
    // records K may run from 0 to 12.
    if (K < 0 || K > static_cast<int>(iterations.size()))
        return;
    views_.ShowIterate(K);
    if (K > 0)
        insight_.ShowIteration(iterations[K - 1]);
    // The fit's coefficients refer to its own basis, so they are converted to powers of x before
    // the curve is made.
    const std::vector<long double> P =
        Coefficients(InPowersOfX(insight.BasisOfFit(), MakeVect(K > 0 ? iterations[K - 1].P : insight.StartPoint())));
    paintBox_.SetOverlay(TPaintBox::OverlayKind::PickedIterate,
                         {PolynomialCurve(P, session_.Picture()), kPickedIterateColor, tr("итерация K = %1").arg(K), P});
}

std::optional<int32_t> FitOnShow::IterateOnShow() const
{
    // The slider is also disabled while a fit runs, yet its value still counts then. Only a
    // disabled slider with no run in progress means that no iterate is on show.
    if (!run_.IterateSlider->isEnabled() && !session_.Run().Running())
        return std::nullopt;
    return run_.IterateSlider->value();
}

void FitOnShow::ShowOutdated()
{
    insight_.ShowOutdated();
    ShowIterations();
}

// A large grid's optimum may still be summing when the fit ends: the panel shows it once it is there.
void FitOnShow::ShowOptimumWhenReady()
{
    FitInsight& insight = session_.Insight();
    // FitEnded calls this directly, so an optimum that is already there appears without waiting
    // for the timer. Otherwise each tick tries again, and the first success stops the polling.
    if (!insight.CompleteOptimum()) {
        optimumPoll_->start();
        return;
    }
    optimumPoll_->stop();
    session_.CompleteRuns();
    insight_.ShowResult(insight);
    views_.OptimumReady();
}

void FitOnShow::CopyCoefficients()
{
    const std::string text = session_.CoefficientsText();
    // Without coefficients the clipboard keeps what it held.
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void FitOnShow::ShowOptimum(bool shown)
{
    const auto& optimum = session_.Insight().Optimum();
    if (!shown || !optimum) {
        paintBox_.SetOverlay(TPaintBox::OverlayKind::Optimum, {});
        return;
    }
    paintBox_.SetOverlay(TPaintBox::OverlayKind::Optimum,
                         {PolynomialCurve(optimum->c, session_.Picture()), kOptimumColor, tr("p* — оптимум МНК"),
                          optimum->c});
}

// Only when the picture has been drawn again: the cursor readout runs as a command too.
void FitOnShow::RefreshOverlays()
{
    const uint64_t revision = session_.Picture().content.revision;
    // exchange stores the new revision and returns the old one, so a second call for the same
    // picture ends here. Past this line, a curve that is not empty marks an overlay as being on
    // show and in need of recomputing.
    if (std::exchange(overlaysRevision_, revision) == revision)
        return;
    if (!paintBox_.OverlayOf(TPaintBox::OverlayKind::Optimum).curve.isEmpty())
        ShowOptimum(true);
    if (!paintBox_.OverlayOf(TPaintBox::OverlayKind::PickedIterate).curve.isEmpty())
        ShowPickedIterate(run_.IterateSlider->value());
}

}  // namespace kurvo
