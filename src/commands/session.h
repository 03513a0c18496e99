// One user's work: the entered problem, the chosen data (f or the user's points), the picture,
// the last fit and the stop token of its commands. The window owns one session, the batch mode
// another, and each test builds its own. The commands are the session's operations: they take the
// request or the texts they work on, the canvas, and the observer that shows what they tell, and
// nothing else reaches their state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/data_entry.h"
#include "commands/fit_request.h"
#include "commands/picture.h"
#include "commands/run_control.h"
#include "commands/run_history.h"
#include "commands/session_observer.h"
#include "plot/canvas.h"
#include "poly/basis.h"
#include "problem/points_file.h"
#include "problem/problem_state.h"
#include "runtime/command_control.h"
#include "solver/fit_insight.h"
#include "solver/fit_points.h"
#include "solver/iteration.h"

namespace kurvo {

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // "Ввести данные": the boxes' texts become the problem.
    void EnterData(const EntryTexts& texts, SessionObserver& observer);
    // The data last entered, to fit in powers of x with a measured run: what the front end's
    // choices then change. None until a data entry has converted every box.
    std::optional<FitRequest> Request() const;

    // "рисовать": f over [C; D] with its axes, labels and frame, or the points. Without a
    // request, the warning "Данные не введены", and nothing is drawn.
    void Draw(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer);
    // "Пуск": the picture of Draw, then the fit of the request, animated on the canvas. Its run is
    // told to the session's own listeners (the animation, the measurement) and then to the front
    // end's, in their order; p(x) in powers of x is shown as the Polynomial caption and onto the
    // picture before they hear of the result.
    void Start(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer,
               const FitListeners& listeners);
    // The cursor at column X, row Y of the canvas: its world coordinates, to two decimals, in the
    // picture of f or, while they are fitted, of the points, shown as the cursor captions.
    void ShowCursor(const Canvas& canvas, int32_t X, int32_t Y, SessionObserver& observer);

    // Draw and Start run only on data that a data entry has converted completely.
    bool DataReady() const { return problem_.Complete; }
    // The caption of the data: the formula of f, or the name and count of the points while they are fitted.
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
    // The measured Starts of the session.
    const RunHistory& Runs() const { return runs_; }
    // Takes in the last run's E − E* and κ₂ once its optimum is there, without waiting for it.
    void CompleteRuns() { runs_.Complete(); }
    void ClearRuns() { runs_.Clear(); }

    StopToken& Stop() { return stop_; }
    // How the iterations of a Start follow one another: paused, stepped, played or run to the end.
    RunControl& Run() { return run_; }
    const RunControl& Run() const { return run_; }

private:
    class Animation;
    bool DrawPicture(const std::optional<FitRequest>& request, Canvas& canvas, SessionObserver& observer);
    FitPoints PointsToFit(const FitRequest& request) const;
    void ShowResult(const FitRequest& request, Canvas& canvas, const vect& P);
    void KeepContent(const Canvas& canvas, uint64_t before, std::shared_ptr<const PointsData> points,
                     std::vector<long double> polynomial = {});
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
