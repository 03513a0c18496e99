#include "commands/commands.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "problem/data_entry.h"
#include "solver/start_fit.h"

namespace kurvo {

namespace {

// What the curves keep during a command (f's samples, the pixels to repair and erase) goes with
// the command, however it ends: afterwards the picture alone stays in memory.
class CurvesOfOneCommand {
public:
    CurvesOfOneCommand() = default;
    ~CurvesOfOneCommand() { ResetCurveState(); }
    CurvesOfOneCommand(const CurvesOfOneCommand&) = delete;
    CurvesOfOneCommand& operator=(const CurvesOfOneCommand&) = delete;
};

// The beginning of both commands. Without data that an entry has converted completely they
// refuse and draw nothing; otherwise
// the surface starts empty and shows f with the axes of its view and the frame.
bool DrawPicture(Form& form, Canvas& canvas)
{
    if (!DataReady(form)) {
        form.ShowWarning(kNoDataWarning);
        return false;
    }
    canvas.Clear();
    ScanRange();
    DrawAxes(canvas);
    PlotF(canvas);
    DrawFrame(canvas);
    return true;
}

}  // namespace

void Button2Click(Form& form, Canvas& canvas)
{
    CurvesOfOneCommand curves;
    DrawPicture(form, canvas);
}

void Button3Click(Form& form, Canvas& canvas, FitDisplay& display, const IterationObserver& observer,
                  FitInsight* insight)
{
    CurvesOfOneCommand curves;
    if (!DrawPicture(form, canvas))
        return;
    if (insight)
        insight->Begin();
    try {
        vect P = FitPolynomial(display, [&](const Iteration& it) {
            if (insight)
                insight->Observe(it);
            if (observer)
                observer(it);
        });
        form.SetLabelCaption(kPolynomialLabel, PolynomialText(P));
        PlotP(canvas, P);
        if (insight)
            insight->End(P);
    } catch (...) {
        if (insight)
            insight->Cancel();
        throw;
    }
}

}  // namespace kurvo
