// The views of the window's fit that are open, driven from one table (RunViewTable): each made
// when the user first opens it, each following the fit from then on, closed with the window.
#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "app/window/convergence_chart.h"
#include "app/window/line_search_chart.h"
#include "app/window/residuals_chart.h"
#include "app/window/run_view_table.h"
#include "solver/iteration.h"

namespace kurvo {

// A view as the table makes it and RunViews drives it: it follows the fit, and the iterate picked.
class ViewOfFit {
public:
    virtual ~ViewOfFit() = default;
    virtual QWidget& Widget() = 0;
    // Shows what the view follows, and raises it.
    virtual void Open() = 0;
    virtual void FitStarted() {}
    virtual void OnIteration(const Iteration&, const IterationRecord&) {}
    virtual void FitEnded() {}
    // The fit's optimum has been summed.
    virtual void OptimumReady() {}
    virtual void ShowIterate(int32_t) {}
};

// The view that a kind of window shows.
template <class View>
constexpr RunView ViewShownBy() = delete;
template <>
constexpr RunView ViewShownBy<ConvergenceChart>() { return RunView::Convergence; }
template <>
constexpr RunView ViewShownBy<LineSearchChart>() { return RunView::LineSearch; }
template <>
constexpr RunView ViewShownBy<ResidualsChart>() { return RunView::Residuals; }

class RunViews : public QObject {
public:
    RunViews(QWidget* window, Session& session, IterateOnShow iterateOnShow);
    ~RunViews() override;

    // Opens the view, made the first time, showing what it follows, and raises it.
    QWidget& Open(RunView view);
    template <class View>
    View& Open()
    {
        return static_cast<View&>(Open(ViewShownBy<View>()));
    }

    // The fit, to every view made so far.
    void FitStarted();
    void OnIteration(const Iteration& it, const IterationRecord& record);
    void FitEnded();
    void OptimumReady();
    // Iterate K of the fit on show (0: the start point), picked by the user.
    void ShowIterate(int32_t K);
    // With the window.
    void CloseAll();

private:
    template <class Event>
    void ToEach(const Event& event);

    QWidget* window_;
    Session& session_;
    IterateOnShow iterateOnShow_;
    std::vector<std::unique_ptr<ViewOfFit>> views_;  // in the table's order; null until opened
};

}  // namespace kurvo
