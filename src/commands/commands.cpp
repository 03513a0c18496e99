#include "commands/commands.h"

#include "commands/points_choice.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "problem/data_entry.h"
#include "solver/start_fit.h"

namespace kurvo {

namespace {

// The beginning of both commands. Without data that an entry has converted completely they
// refuse and draw nothing; otherwise
// the surface starts empty and shows f with the axes of its view and the frame.
bool DrawPicture(Form& form, Canvas& canvas)
{
    if (!DataReady(form)) {
        form.ShowWarning(kNoDataWarning);
        return false;
    }
    if (const PointsData* points = FittedPoints()) {
        DrawPointsOn(canvas, *points);
        return true;
    }
    canvas.Clear();
    ScanRange();
    DrawAxes(canvas);
    PlotF(canvas);
    DrawFrame(canvas);
    return true;
}

// The result over the picture: over f as it stands, or over the points in a view that takes it in.
void ShowResult(Canvas& canvas, const vect& P)
{
    if (const PointsData* points = FittedPoints())
        DrawPointsOn(canvas, *points, Coefficients(P));
    else
        PlotP(canvas, P);
}

}  // namespace

void Button2Click(Form& form, Canvas& canvas)
{
    DrawPicture(form, canvas);
}

void Button3Click(Form& form, Canvas& canvas, FitDisplay& display, const IterationObserver& observer,
                  FitInsight* insight)
{
    if (!DrawPicture(form, canvas))
        return;
    if (insight)
        insight->Begin(Problem.Points);
    try {
        vect P = FitPolynomial(display, [&](const Iteration& it) {
            if (insight)
                insight->Observe(it);
            if (observer)
                observer(it);
        });
        form.SetLabelCaption(kPolynomialLabel, PolynomialText(P));
        ShowResult(canvas, P);
        if (insight)
            insight->End(P);
    } catch (...) {
        if (insight)
            insight->Cancel();
        throw;
    }
}

void CursorMove(Form& form, const Canvas& canvas, int32_t X, int32_t Y)
{
    if (!FittedPoints()) {
        PaintBox1MouseMove(form, canvas, X, Y);
        return;
    }
    form.SetLabelCaption(kCursorXLabel, HundredthsText(PointsCursorX(X)));
    form.SetLabelCaption(kCursorYLabel, HundredthsText(PointsCursorY(Y)));
}

}  // namespace kurvo
