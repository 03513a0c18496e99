#include "app/window/window_fit_display.h"

#include <QEventLoop>
#include <QTimer>

#include "plot/axes.h"
#include "app/window/running_command.h"
#include "commands/points_choice.h"
#include "solver/fit_insight.h"
#include "plot/curves.h"
#include "runtime/command_control.h"
#include "runtime/fault.h"

namespace kurvo {

void WindowFitDisplay::PlotP(const vect& c)
{
    if (FittedPoints())
        PlotPointsIterate(paintBox_.Canvas(), Coefficients(c), clYellow);
    else
        kurvo::PlotP(paintBox_.Canvas(), c);
    paintBox_.ShowNow();
}

// The window's events are served meanwhile: it repaints itself, and the running command sees Esc
// and a close request, which end the pause at once (the fit then stops at its poll), and discards
// other input.
void WindowFitDisplay::Pause()
{
    if (pause_ <= std::chrono::milliseconds::zero())
        return;
    fault::Preserve keep;
    QEventLoop loop;
    QTimer::singleShot(pause_, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
        ServeCommand();
        if (StopRequested())
            loop.quit();
    });
    poll.start(kServeInterval);
    loop.exec();
}

void WindowFitDisplay::ErasePlotP(const vect& c)
{
    if (FittedPoints())
        PlotPointsIterate(paintBox_.Canvas(), Coefficients(c), clBtnFace);
    else
        kurvo::ErasePlotP(paintBox_.Canvas(), c);
}

void WindowFitDisplay::RepairPicture()
{
    if (const PointsData* points = FittedPoints()) {
        RepairPointsPicture(paintBox_.Canvas(), *points);
        return;
    }
    DrawAxes(paintBox_.Canvas());
    PlotF(paintBox_.Canvas());
}

}  // namespace kurvo
