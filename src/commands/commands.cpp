#include "commands/commands.h"

#include <algorithm>

#include "commands/data_entry.h"
#include "commands/points_choice.h"
#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "poly/poly_text.h"
#include "commands/entered_problem.h"
#include "runtime/command_control.h"
#include "runtime/convert.h"
#include "runtime/workers.h"
#include "solver/basis_exact.h"
#include "solver/fit_memory.h"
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
    if (const PointsData* points = FittedPoints()) {
        DrawPointsOn(canvas, *points);
        return true;
    }
    canvas.Clear();
    ScanRange({TargetOf(Problem), Problem.C, Problem.D});
    DrawAxes(canvas);
    PlotF(canvas);
    DrawFrame(canvas);
    return true;
}

// The points of the fit: the user's while they are fitted, else the grid of f.
FitPoints PointsToFit(const ProblemState& p)
{
    if (const PointsData* data = FittedPoints()) {
        RequireMemory(FitBytes(p.n, data->Count(), true));
        return FitPoints(Choice.points);
    }
    const Grid grid{p.C, p.N, p.GridStep};
    RequireMemory(FitBytes(p.n, PointCount(grid), true));  // at once, before f is evaluated
    return FitPoints(TargetOf(p), grid);
}

// The interval that t maps onto [−1; 1]: the data's range, or [C; D].
ScaledAxis AxisOfFit(const ProblemState& p)
{
    if (const PointsData* data = FittedPoints())
        return ScaledAxis::OfRange(data->x);
    return ScaledAxis::Of(p.C, p.D);
}

// The result over the picture: over f as it stands, or over the points in a view that takes it in.
void ShowResult(Canvas& canvas, const vect& P)
{
    if (const PointsData* points = FittedPoints())
        DrawPointsOn(canvas, *points, Coefficients(P));
    else
        PlotP(canvas, P);
}

void TellAbandoned(const FitListeners& listeners, bool stoppedByUser)
{
    for (FitListener* listener : listeners)
        listener->FitAbandoned(stoppedByUser);
}

// "name = [a, b, c]" with 21 significant digits, in the order given.
std::string ListText(const char* name, const std::vector<long double>& c, bool highestFirst)
{
    std::string text = std::string(name) + " = [";
    for (size_t k = 0; k < c.size(); ++k) {
        if (k > 0)
            text += ", ";
        text += SignificantText(highestFirst ? c[c.size() - 1 - k] : c[k]);
    }
    return text + "]";
}

// One line for one language: the lists of the fit and of the optimum, then the label.
std::string CoefficientsLine(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum,
                             bool highestFirst, const char* label)
{
    std::string line = ListText("fit", fit.P, highestFirst);
    if (optimum)
        line += "; " + ListText("optimum", optimum->c, highestFirst);
    return line + "  " + label;
}

}  // namespace

void Button2Click(Form& form, Canvas& canvas)
{
    CurvesOfOneCommand curves;
    DrawPicture(form, canvas);
}

void Button3Click(Form& form, Canvas& canvas, const FitListeners& listeners, Basis basis)
{
    CurvesOfOneCommand curves;
    if (!DrawPicture(form, canvas))
        return;
    // The values the fit runs on, taken from the entered problem here and passed down.
    const ProblemState& p = Problem;
    const FitPoints points = PointsToFit(p);
    const FitOptions options{p.eps, kLastIteration, FitBasis{basis, AxisOfFit(p)}};
    const int32_t n = p.n;
    for (FitListener* listener : listeners)
        listener->FitStarted(points, n, options);
    try {
        const vect a = FitPolynomial(points, n, options, listeners);
        const vect P = InPowersOfX(options.basis, a);
        form.SetLabelCaption(kPolynomialLabel, PolynomialText(P));
        ShowResult(canvas, P);
        for (FitListener* listener : listeners)
            listener->FitEnded(a);
    } catch (const CommandStopped&) {
        TellAbandoned(listeners, true);
        throw;
    } catch (...) {
        TellAbandoned(listeners, false);
        throw;
    }
}

void PaintBox1MouseMove(Form& form, const Canvas& canvas, int32_t X, int32_t Y)
{
    if (FittedPoints()) {
        form.SetLabelCaption(kCursorXLabel, HundredthsText(PointsCursorX(X)));
        form.SetLabelCaption(kCursorYLabel, HundredthsText(PointsCursorY(Y)));
        return;
    }
    TakeSurfaceSize(canvas);
    form.SetLabelCaption(kCursorXLabel, HundredthsText(ReadoutX(X)));
    form.SetLabelCaption(kCursorYLabel, HundredthsText(ReadoutY(Y)));
}

std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum)
{
    std::string text =
        CoefficientsLine(fit, optimum, false, "# Python: numpy.polynomial.Polynomial(fit), lowest degree first") +
        "\n" + CoefficientsLine(fit, optimum, true, "% Octave: polyval(fit, x), highest degree first") + "\n";
    if (fit.basis != Basis::Monomial)
        text += ListText("fit_basis", fit.inBasis, false) + "  # the fit's coefficients of " + BasisName(fit.basis) +
                ", lowest degree first, t = (2x - C - D)/(D - C)\n";
    return text;
}

}  // namespace kurvo
