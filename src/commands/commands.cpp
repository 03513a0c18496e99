#include "commands/commands.h"

#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "problem/data_entry.h"
#include "solver/minimize.h"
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
    DrawPicture(form, canvas);
}

void Button3Click(Form& form, Canvas& canvas, FitDisplay& display, const IterationObserver& observer,
                  FitInsight* insight, Basis basis)
{
    if (!DrawPicture(form, canvas))
        return;
    if (insight)
        insight->Begin(basis);
    try {
        vect a = FitPolynomial(
            display,
            [&](const Iteration& it) {
                if (insight)
                    insight->Observe(it);
                if (observer)
                    observer(it);
            },
            basis);
        const vect P = InPowersOfX(basis, a);
        form.SetLabelCaption(kPolynomialLabel, PolynomialText(P));
        PlotP(canvas, P);
        if (insight)
            insight->End(a);
    } catch (...) {
        if (insight)
            insight->Cancel();
        throw;
    }
}

}  // namespace kurvo
