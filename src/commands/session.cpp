#include "commands/session.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "commands/commands.h"
#include "commands/data_entry.h"
#include "commands/fit_display.h"
#include "plot/axes.h"
#include "plot/curves.h"
#include "plot/view.h"
#include "plot/zoom.h"
#include "poly/poly_text.h"
#include "runtime/convert.h"
#include "solver/basis_exact.h"
#include "solver/fit_memory.h"
#include "solver/start_fit.h"

namespace kurvo {

namespace {

// What the curves keep during a command (f's samples, the pixels to repair and erase) goes with
// the command, however it ends: afterwards the picture alone stays in memory.
class CurvesOfOneCommand {
public:
    explicit CurvesOfOneCommand(CurveState& curves) : curves_(curves) {}
    ~CurvesOfOneCommand() { curves_ = CurveState{}; }
    CurvesOfOneCommand(const CurvesOfOneCommand&) = delete;
    CurvesOfOneCommand& operator=(const CurvesOfOneCommand&) = delete;

private:
    CurveState& curves_;
};

// The user's run commands act on a Start only while its fit runs.
class RunOfOneFit {
public:
    RunOfOneFit(RunControl& run, bool stepping) : run_(run) { run_.Begin(stepping); }
    ~RunOfOneFit() { run_.End(); }
    RunOfOneFit(const RunOfOneFit&) = delete;
    RunOfOneFit& operator=(const RunOfOneFit&) = delete;

private:
    RunControl& run_;
};

std::vector<uint32_t> PixelsOf(const Canvas& canvas)
{
    return {canvas.Pixels(), canvas.Pixels() + static_cast<size_t>(canvas.Width()) * canvas.Height()};
}

// Puts the pixels back with drawing operations of the canvas's own, so that its revision moves on.
void PutPixels(Canvas& canvas, const std::vector<uint32_t>& pixels)
{
    canvas.Clear();
    std::copy(pixels.begin(), pixels.end(), canvas.Pixels());
}

// The interval that t maps onto [−1; 1]: the data's range, or [C; D].
ScaledAxis AxisOf(const FitRequest& r)
{
    if (const auto& data = r.target.Points())
        return ScaledAxis::OfRange(data->x);
    return ScaledAxis::Of(r.interval.C, r.interval.D);
}

void TellAbandoned(const FitListeners& listeners, bool stoppedByUser)
{
    for (FitListener* listener : listeners)
        listener->FitAbandoned(stoppedByUser);
}

}  // namespace

// The fit's iterates on the session's picture: over f in its view, or over the points in theirs.
class Session::Animation : public FitDisplay {
public:
    Animation(Session& session, const FitRequest& request, SessionObserver& observer, Canvas& canvas)
        : session_(session), points_(request.target.Points().get()), observer_(observer), canvas_(canvas),
          seen_(request.run.seen)
    {
    }

    // A frame that nobody sees is drawn only where drawing it could end the fit with a fault: over
    // f, for a curve that may overflow (over the points, a fit's curve raises none).
    void PlotP(const vect& c) override
    {
        drawn_ = seen_ || (!points_ && !PlotPCannotFault(session_.picture_.f.view, c));
        if (!drawn_)
            return;
        Draw(c, clYellow, kurvo::PlotP);
        observer_.ShowPictureNow();
    }
    void Pause() override { observer_.PauseOnIterate(session_.run_); }
    // The same pixels in the window colour.
    void ErasePlotP(const vect& c) override
    {
        if (drawn_)
            Draw(c, clBtnFace, kurvo::ErasePlotP);
    }
    // Drawn again as it was drawn first, which raised no fault.
    void RepairPicture() override
    {
        if (!seen_)
            return;
        PictureState& picture = session_.picture_;
        if (points_) {
            DrawPointsPicture(canvas_, picture.points, points_->x, points_->y);
            return;
        }
        DrawAxes(canvas_, picture.f.view);
        kurvo::PlotF(canvas_, picture.f, session_.stop_);
    }

private:
    using FunctionCurve = void (*)(Canvas&, FunctionPicture&, const vect&, const StopToken&);

    // Over the points, their fit's run of pixels in the colour; over f, the curve of f's picture.
    void Draw(const vect& c, Color pointsColour, FunctionCurve overF)
    {
        PictureState& picture = session_.picture_;
        if (points_)
            PlotPointsFit(canvas_, picture.points, Coefficients(c), pointsColour);
        else
            overF(canvas_, picture.f, c, session_.stop_);
    }

    Session& session_;
    const PointsData* points_;  // fitted in place of f
    SessionObserver& observer_;
    Canvas& canvas_;
    bool seen_;
    bool drawn_ = false;  // the last iterate
};

void Session::EnterData(const EntryTexts& texts, SessionObserver& observer)
{
    kurvo::EnterData(texts, problem_, FittedPoints(), observer);
}

std::optional<FitRequest> Session::Request() const
{
    if (!DataReady())
        return std::nullopt;
    const ProblemState& p = problem_;
    return FitRequest{
        .target = FittedPoints() ? Target::Points(points_) : Target::Formula(TargetOf(p), FormulaText(p)),
        .interval = IntervalOf(p),
        .N = p.N,
        .GridStep = p.GridStep,
        .n = p.n,
        .eps = p.eps,
    };
}

std::string Session::FunctionCaption() const
{
    return FittedPoints() ? PointsCaption(*FittedPoints()) : FormulaText(problem_);
}

void Session::ChoosePoints(std::shared_ptr<const PointsData> points)
{
    points_ = std::move(points);
    SetPointsFitted(true);
}

void Session::SetPointsFitted(bool fitted)
{
    pointsFitted_ = fitted && points_;
}

// The beginning of both commands. Without data that an entry has converted completely they
// refuse and draw nothing; otherwise the surface starts empty and shows f with the axes of its
// view and the frame, or the points.
bool Session::DrawPicture(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer)
{
    if (!request) {
        observer.ShowWarning(kNoDataWarning);
        return false;
    }
    if (const auto& points = request->target.Points()) {
        DrawPointsOn(canvas, picture_.points, *points);
        return true;
    }
    FunctionPicture& f = picture_.f;
    canvas.Clear();
    ScanRange(f, request->target, request->interval, canvas, stop_);
    DrawAxes(canvas, f.view);
    PlotF(canvas, f, stop_);
    DrawFrame(canvas, f.view);
    return true;
}

// A command that drew on the canvas since `before` and finished tells what the canvas shows.
void Session::KeepContent(const Canvas& canvas, uint64_t before, std::shared_ptr<const PointsData> points,
                          std::vector<long double> polynomial)
{
    if (canvas.Revision() == before)
        return;
    picture_.content = {.drawn = true,
                        .revision = canvas.Revision(),
                        .points = std::move(points),
                        .polynomial = std::move(polynomial),
                        .zoomed = std::nullopt,  // as the command drew it
                        .lecture = false};
}

// The finished content as the picture asks it to be shown: drawn again at the zoom or in lecture
// ink, or with the pixels its command left. A drawing that fails leaves the canvas as it was.
void Session::ShowContent(Canvas& canvas)
{
    PictureContent& content = picture_.content;
    if (!content.Holds(canvas))
        return;
    const bool restyled = content.zoomed || content.lecture;
    const PictureContent previous = content;
    content.zoomed.reset();
    if (picture_.zoom)
        content.zoomed = ZoomedView(*picture_.zoom, canvas.Width(), canvas.Height());
    content.lecture = picture_.lecture;
    if (!content.zoomed && !content.lecture) {
        if (restyled)
            PutPixels(canvas, commandPixels_);
        commandPixels_.clear();
    } else {
        if (!restyled)
            commandPixels_ = PixelsOf(canvas);
        const std::vector<uint32_t> before = PixelsOf(canvas);
        canvas.Clear();
        try {
            DrawContentAgain(canvas, picture_, 1);
        } catch (...) {
            content = previous;
            PutPixels(canvas, before);
            content.revision = canvas.Revision();
            throw;
        }
    }
    content.revision = canvas.Revision();
}

void Session::ShowAs(const std::optional<ViewBox>& zoom, bool lecture, Canvas& canvas)
{
    if (zoom)
        ZoomedView(*zoom, canvas.Width(), canvas.Height());  // a box that does not fit changes nothing
    const auto previous = std::pair(picture_.zoom, picture_.lecture);
    picture_.zoom = zoom;
    picture_.lecture = lecture;
    try {
        ShowContent(canvas);
    } catch (...) {
        std::tie(picture_.zoom, picture_.lecture) = previous;
        throw;
    }
}

void Session::SetZoom(const std::optional<ViewBox>& zoom, Canvas& canvas)
{
    ShowAs(zoom, picture_.lecture, canvas);
}

void Session::SetLecture(bool lecture, Canvas& canvas)
{
    ShowAs(picture_.zoom, lecture, canvas);
}

// What a command finished, shown at the zoom; a zoom in which it cannot be drawn is dropped, and
// the specified view stays.
void Session::ShowFinishedContent(Canvas& canvas)
{
    try {
        ShowContent(canvas);
    } catch (...) {
        picture_.zoom.reset();
        ShowContent(canvas);
        throw;
    }
}

void Session::Draw(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer)
{
    {
        CurvesOfOneCommand curves(picture_.f.curves);
        const uint64_t before = canvas.Revision();
        if (!DrawPicture(request, canvas, observer))
            return;
        KeepContent(canvas, before, request->target.Points());
    }
    ShowFinishedContent(canvas);
}

// The points of the request: the user's, or the grid of f. The memory the fit will take, with
// the record of its iterations that the front end may keep, is checked once, before f is evaluated.
FitPoints Session::PointsToFit(const FitRequest& r) const
{
    const Grid grid{r.interval.C, r.N, r.GridStep};
    RequireMemory(FitBytes(r.n, PointCount(r.target, grid), true));
    return FitPoints(r.target, grid, stop_);
}

// The result over the picture: over f as it stands, or over the points in a view that takes it in.
void Session::ShowResult(const FitRequest& request, Canvas& canvas, const vect& P)
{
    if (const auto& points = request.target.Points())
        DrawPointsOn(canvas, picture_.points, *points, Coefficients(P));
    else
        PlotP(canvas, picture_.f, P, stop_);
}

void Session::Start(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer,
                    const FitListeners& listeners)
{
    CurvesOfOneCommand curves(picture_.f.curves);
    measured_ = request && request->run.measured;  // a refused Start measures nothing
    const uint64_t before = canvas.Revision();
    if (!DrawPicture(request, canvas, observer))
        return;
    const FitRequest& r = *request;
    const FitPoints points = PointsToFit(r);
    const FitOptions options{r.eps, kLastIteration, FitBasis{r.basis, AxisOf(r)}, r.method, &stop_};
    const int32_t n = r.n;
    Animation display(*this, r, observer, canvas);
    FitAnimation animation(display);
    FitListeners all{&animation};
    if (measured_) {
        runs_.Begin(r.target.Caption());
        all.insert(all.end(), {&insight_, &runs_});
    }
    all.insert(all.end(), listeners.begin(), listeners.end());
    for (FitListener* listener : all)
        listener->FitStarted(points, n, options);
    try {
        const vect a = [&] {
            RunOfOneFit run(run_, r.run.stepping);
            return FitPolynomial(points, n, options, all);
        }();
        const vect P = InPowersOfX(options.basis, a);  // the one conversion of the result
        observer.ShowCaption(CommandCaption::Polynomial, PolynomialText(P, stop_));
        ShowResult(r, canvas, P);
        KeepContent(canvas, before, r.target.Points(), Coefficients(P));
        for (FitListener* listener : all)
            listener->FitEnded(a, P);
    } catch (const CommandStopped&) {
        TellAbandoned(all, true);
        throw;
    } catch (...) {
        TellAbandoned(all, false);
        throw;
    }
    ShowFinishedContent(canvas);
}

void Session::ShowCursor(const Canvas& canvas, int32_t X, int32_t Y, SessionObserver& observer)
{
    const auto show = [&observer](const std::string& x, const std::string& y) {
        observer.ShowCaption(CommandCaption::CursorX, x);
        observer.ShowCaption(CommandCaption::CursorY, y);
    };
    const PictureContent& content = picture_.content;
    if (content.Holds(canvas) && content.zoomed) {  // to a pixel's precision
        const PointsView& v = *content.zoomed;
        const long double x = PointsReadoutX(v, X), y = PointsReadoutY(v, Y);
        show(ReadoutText(x, PointsReadoutX(v, X + 1) - x), ReadoutText(y, y - PointsReadoutY(v, Y + 1)));
        return;
    }
    if (FittedPoints()) {
        show(HundredthsText(PointsReadoutX(picture_.points, X)), HundredthsText(PointsReadoutY(picture_.points, Y)));
        return;
    }
    ViewState& view = picture_.f.view;
    TakeSurfaceSize(view, canvas);
    show(HundredthsText(ReadoutX(view, X)), HundredthsText(ReadoutY(view, Y)));
}

const FitInsight* Session::MeasuredFit()
{
    if (!measured_)
        return nullptr;
    insight_.WaitForOptimum();
    runs_.Complete();
    return &insight_;
}

std::string Session::CoefficientsText() const
{
    const auto& statistics = insight_.Statistics();
    return statistics ? kurvo::CoefficientsText(*statistics, insight_.Optimum()) : std::string();
}

}  // namespace kurvo
