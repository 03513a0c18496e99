// One user's work: the entered problem, the chosen data (f or the user's points), the picture,
// the last fit and the stop token of its commands. The window owns one session, the batch mode
// another, and each test builds its own. The commands are the session's operations: they take the
// window (as a Form) and the canvas they work on as arguments, and nothing else reaches their
// state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/data_entry.h"
#include "commands/form.h"
#include "commands/picture.h"
#include "commands/run_control.h"
#include "commands/run_history.h"
#include "plot/canvas.h"
#include "poly/basis.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "runtime/command_control.h"
#include "solver/fit_insight.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"

namespace kurvo {

// How Start runs its fit: the basis of its coefficients, its method, whether the fit is measured (its
// statistics and its distance from the optimum), which costs a second computation, whether it
// begins by a step, paused after its first iteration, and whether anything looks at the surface
// (a window, or a picture written from it): without, a frame that cannot fault is not drawn.
struct StartSettings {
    Basis basis = Basis::Monomial;
    Method method = Methods().front().method;
    bool measured = true;
    bool stepping = false;
    bool seen = true;
};

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Click on Button1 "Ввести данные": the form's texts become the problem.
    void Button1Click(Form& form);
    // Click on Button2 "рисовать": f over [C; D] with its axes, labels and frame, or the points.
    void Button2Click(Form& form, Canvas& canvas);
    // Click on Button3 "Пуск": the picture of Draw, then the fit of the entered problem, animated on
    // the canvas. Its run is told to the session's own listeners (the animation, the measurement)
    // and then to the front end's, in their order; p(x) in powers of x goes into Label10 and onto
    // the picture before they hear of the result.
    void Button3Click(Form& form, Canvas& canvas, const FitListeners& listeners, const StartSettings& settings);
    // Mouse move over PaintBox1 at column X, row Y: Label11 and Label12 show the world coordinates,
    // to two decimals, of the picture of f or, while they are fitted, of the points.
    void PaintBox1MouseMove(Form& form, const Canvas& canvas, int32_t X, int32_t Y);

    // Draw and Start run only on data that a data entry has converted completely.
    bool DataReady(const Form& form) const { return kurvo::DataReady(form, problem_); }
    // What Label9 shows: the formula of f, or the name and count of the points while they are fitted.
    std::string FunctionCaption() const;

    // The points just read become the data, fitted from now on.
    void ChoosePoints(std::shared_ptr<const PointsData> points);
    // Fits the points last read (when there are any), or f.
    void SetPointsFitted(bool fitted);
    const PointsData* LastPoints() const { return points_.get(); }
    // The points that the commands fit, or null when they fit f.
    const PointsData* FittedPoints() const { return pointsFitted_ ? points_.get() : nullptr; }

    // The zoom of the picture: the box of world coordinates that the finished picture shows, none
    // for the specified view. Setting it redraws a finished picture on the canvas at once; Draw and
    // Start draw (and animate) in the specified view and then show what they finished at the zoom,
    // which stays until it is set again. A box that does not fit (ZoomedView), or whose picture
    // the drawing refuses (f overflowing in it), is an Error, with the zoom and the canvas as they
    // were. Without a finished picture the zoom is only kept for the next command's.
    void SetZoom(const std::optional<ViewBox>& zoom, Canvas& canvas);
    const std::optional<ViewBox>& Zoom() const { return picture_.zoom; }
    // Lecture mode: the finished picture in lecture ink (LectureInk), shown at once.
    void SetLecture(bool lecture, Canvas& canvas);
    bool Lecture() const { return picture_.lecture; }

    const ProblemState& Problem() const { return problem_; }
    const PictureState& Picture() const { return picture_; }
    // The measurement of the last Start, which the front end follows while it comes in (its
    // optimum may still be summing).
    FitInsight& Insight() { return insight_; }
    // The measurement of the last Start if it was measured, its optimum waited for.
    const FitInsight* MeasuredFit();
    // The coefficients of the last measured fit to paste elsewhere; empty when there is none.
    std::string CoefficientsText() const;
    // The measured Starts of the session, the last one's E − E* taken in once its optimum is there.
    RunHistory& Runs()
    {
        runs_.Complete();
        return runs_;
    }

    StopToken& Stop() { return stop_; }
    // How the iterations of a Start follow one another: paused, stepped, played or run to the end.
    RunControl& Run() { return run_; }
    const RunControl& Run() const { return run_; }

private:
    class Animation;
    bool DrawPicture(Form& form, Canvas& canvas);
    FitPoints PointsToFit() const;
    ScaledAxis AxisOfFit() const;
    void ShowResult(Canvas& canvas, const vect& P);
    void KeepContent(const Canvas& canvas, uint64_t before, std::vector<long double> polynomial = {});
    void ShowContent(Canvas& canvas);
    void ShowAs(const std::optional<ViewBox>& zoom, bool lecture, Canvas& canvas);
    void ShowFinishedContent(Canvas& canvas);

    ProblemState problem_;
    std::shared_ptr<const PointsData> points_;  // the file last read, kept while f is fitted
    bool pointsFitted_ = false;                 // the points take the place of f and its grid
    PictureState picture_;
    std::vector<uint32_t> commandPixels_;  // the canvas as the last command left it, while it is restyled
    FitInsight insight_{false};  // the front end shows the fit's result before its optimum is ready
    bool measured_ = false;
    RunHistory runs_{insight_};
    StopToken stop_;
    RunControl run_;
};

}  // namespace kurvo
