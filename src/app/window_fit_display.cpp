#include "app/window_fit_display.h"

#include <QEventLoop>
#include <QTimer>

#include "plot/axes.h"
#include "plot/curves.h"
#include "runtime/fault.h"

namespace kurvo {

void WindowFitDisplay::PlotP(const vect& c)
{
    kurvo::PlotP(paintBox_.Canvas(), c);
    paintBox_.ShowNow();
}

// Clicks and keys stay queued until the command has returned; paint requests and timers are
// served, so an uncovered window shows its picture again.
void WindowFitDisplay::Pause()
{
    if (pause_ <= std::chrono::milliseconds::zero())
        return;
    fault::Preserve keep;
    QEventLoop loop;
    QTimer::singleShot(pause_, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void WindowFitDisplay::ErasePlotP(const vect& c)
{
    kurvo::ErasePlotP(paintBox_.Canvas(), c);
}

void WindowFitDisplay::RepairPicture()
{
    DrawAxes(paintBox_.Canvas());
    PlotF(paintBox_.Canvas());
}

}  // namespace kurvo
