// The fit on show in the window, following the session's fit: the insight panel's lines and its
// actions, the curves over the picture (the optimum p* and the iterate picked with the slider),
// the slider's iterations, and the views of the fit that are open.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "app/window/insight_panel.h"
#include "app/window/paint_box.h"
#include "app/window/run_controls.h"
#include "app/window/run_views.h"
#include "commands/session.h"
#include "solver/iteration.h"

namespace kurvo {

class FitOnShow : public QObject, public FitListener {
    Q_OBJECT

public:
    // The panel's buttons and the slider, connected.
    FitOnShow(Session& session, InsightPanel& insight, TPaintBox& paintBox, RunControls& run, RunViews& views);

    // The slider offers the iterations of the fit on show, to pick after the fit or while it is
    // paused; the iterate picked before stays on the picture only as long as it can be picked.
    void ShowIterations();
    // New data or a new picture: the panel's lines no longer describe what the window shows.
    void ShowOutdated();
    // Iterate K of the fit on show over the picture, in powers of x as the animation drew it, and
    // its numbers in the panel and the views.
    void ShowPickedIterate(int K);
    // The iterate that the slider shows, the last of a running fit; none without a fit on show.
    std::optional<int32_t> IterateOnShow() const;
    // The optimum's curve over the picture, with its legend in the current language.
    void ShowOptimum(bool shown);
    void CopyCoefficients();
    // The curves over the picture follow it once it has been drawn again.
    void RefreshOverlays();

    void FitStarted(const FitPoints& points, int32_t n, const FitOptions& options) override;
    void OnIteration(const Iteration& it) override;
    void FitEnded(const vect& a, const vect& P) override;
    void FitAbandoned(bool stoppedByUser) override;

private:
    void ShowOptimumWhenReady();

    Session& session_;
    InsightPanel& insight_;
    TPaintBox& paintBox_;
    RunControls& run_;
    RunViews& views_;
    QTimer* optimumPoll_;
    uint64_t overlaysRevision_ = 0;  // of the picture the overlays were last placed on
};

}  // namespace kurvo
