#include "app/batch/batch.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>

#include "app/application.h"
#include "app/output/error_report.h"
#include "app/output/fit_report.h"
#include "app/output/iterations_csv.h"
#include "app/output/picture_file.h"
#include "app/output/scaled_picture.h"
#include "app/output/vector_file.h"
#include "app/input/points_source.h"
#include "app/lesson/lesson_file.h"
#include "app/text/translation.h"
#include "app/text/utf8_text.h"
#include "app/window/qt_canvas.h"
#include "commands/commands.h"
#include "commands/session.h"
#include "problem/entry_boxes.h"
#include "runtime/command_control.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

// One line on standard output, passed on at once: a reader through a pipe sees each event as it
// happens, in order.
void PrintLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A run whose lines were lost (a full disk, a closed output) has not done its job: it says so
// where it still can.
bool OutputWritten()
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    std::fputs("kurvo: the output could not be written\n", stderr);
    return false;
}

// "iter K alpha A beta B m M P p0 p1 … pn"
std::string TraceLine(const Iteration& it)
{
    std::string line = "iter " + std::to_string(it.Iter) + " alpha " + SignificantText(it.alpha) + " beta " +
                       SignificantText(it.beta) + " m " + SignificantText(it.m) + " P";
    for (long double c : it.P)
        line += " " + SignificantText(c);
    return line;
}

class Trace : public FitListener {
public:
    void OnIteration(const Iteration& it) override
    {
        fault::Preserve keep;
        PrintLine(TraceLine(it));
    }
};

// The window as the batch mode has it: the boxes hold the preset texts and the texts of the
// options, as if typed over; the labels and the warnings become lines.
class BatchForm : public Form {
public:
    explicit BatchForm(const CommandLine& line)
    {
        for (const EntryBox& box : kEntryBoxes) {
            const std::optional<std::string>& typed = line.entries[box.number];
            // As an entry box holds it: the text's UTF-8 read as Qt reads it.
            texts_[box.number] = FromUtf8(typed.value_or(box.preset)).toStdString();
            modified_[box.number] = typed.has_value();
        }
    }

    // Text typed over the box's.
    void Type(int k, const std::string& text)
    {
        texts_[k] = FromUtf8(text).toStdString();
        modified_[k] = true;
    }

    std::string EditText(int k) const override { return texts_[k]; }
    bool EditModified(int k) const override { return modified_[k]; }
    bool DataEntered() const override { return dataEntered_; }
    void SetDataEntered() override { dataEntered_ = true; }
    void SetLabelCaption(int k, const std::string& caption) override
    {
        PrintLine("Label" + std::to_string(k) + ": " + caption);
    }
    void ShowWarning(const std::string& text) override { PrintLine("Warning: " + Translated(text).toStdString()); }

    // An error ends the command and marks the run as failed.
    void ReportError(const std::string& message)
    {
        failed_ = true;
        PrintLine("Error: " + ErrorReportText(message));
    }
    bool Failed() const { return failed_; }

private:
    std::array<std::string, kEditCount + 1> texts_;
    std::array<bool, kEditCount + 1> modified_{};
    bool dataEntered_ = false;
    bool failed_ = false;
};

// SIGINT and SIGTERM stop the running command at its next poll; the run then ends cleanly, with
// no file written and the status 128 + the signal (130, 143).
void StopOnSignal(int signal)
{
    StopSignal = signal;
}

void StopOnSignals()
{
    struct sigaction action {};
    action.sa_handler = StopOnSignal;
    action.sa_flags = SA_RESTART;  // the output keeps being written
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

// The boxes that a lesson's run types into.
constexpr int kEpsEdit = 10;
constexpr int kDegreeEdit = 14;

// One command of the run: a Start in its basis by its method, which types its n and eps and enters
// the data first when it is one of a lesson's runs that gives them.
struct BatchStep {
    BatchCommand command;
    LessonRun run;
};

// The commands of the command line, each Start in its basis by its method (those of `chosen` when
// the line gives none of its own); when the line gives no command, the lesson's runs, or one Start.
std::vector<BatchStep> StepsOf(const CommandLine& line, const Lesson* lesson, const LessonRun& chosen)
{
    std::vector<BatchStep> steps;
    size_t starts = 0;
    for (BatchCommand command : line.commands) {
        LessonRun run = chosen;
        if (command == BatchCommand::Start) {
            run.basis = line.basis.OfStart(starts, chosen.basis);
            run.method = line.method.OfStart(starts++, chosen.method);
        }
        steps.push_back({command, run});
    }
    if (steps.empty() && lesson)
        for (const LessonRun& run : lesson->runs)
            steps.push_back({BatchCommand::Start, run});
    if (steps.empty())
        steps.push_back({BatchCommand::Start, chosen});
    return steps;
}

// What the batch mode owns for one run: its session, the window stand-in, and the canvas of
// PaintBox1's size with the window's font.
class BatchRun {
public:
    explicit BatchRun(const CommandLine& line)
        : line_(line), form_(line), painter_(WindowFont()), canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_),
          chosen_{line.basis.value, line.method.value, {}, {}}
    {
    }

    // Runs a command at the error report's boundary.
    void Run(const std::function<void()>& command)
    {
        RunReportingErrors(command, [this](const std::string& message) { form_.ReportError(message); });
    }

    bool LoadPoints()
    {
        bool read = false;
        Run([&] {
            session_.ChoosePoints(ReadPoints(*line_.points, {line_.decimalSeparator.value_or("")}));
            read = true;
            form_.SetLabelCaption(kFormulaLabel, session_.FunctionCaption());
        });
        return read;
    }

    // The lesson's fields where the command line leaves them unset: the boxes, the data, the basis
    // and the method. A lesson that cannot be read leaves nothing to run.
    bool LoadLesson()
    {
        Run([&] { lesson_ = ReadLesson(*line_.lesson); });
        if (!lesson_)
            return false;
        for (const EntryBox& box : kEntryBoxes)
            if (!line_.entries[box.number] && lesson_->typed[box.number])
                form_.Type(box.number, *lesson_->typed[box.number]);
        if (!line_.basis.given)
            chosen_.basis = lesson_->basis;
        if (!line_.method.given)
            chosen_.method = lesson_->method;
        if (!line_.points) {
            ApplyToSession(*lesson_, session_);
            if (session_.FittedPoints())
                form_.SetLabelCaption(kFormulaLabel, session_.FunctionCaption());
        }
        return true;
    }

    void RunCommands()
    {
        Run([&] { session_.Button1Click(form_); });
        // Kept for the pictures the commands finish; --view outranks the lesson's.
        Run([&] { session_.SetZoom(line_.view ? line_.view : lesson_ ? ViewOf(*lesson_) : std::nullopt, canvas_); });
        Run([&] { session_.SetLecture(line_.lecture, canvas_); });
        Trace trace;
        FitListeners listeners;
        if (line_.trace)
            listeners.push_back(&trace);
        for (const BatchStep& step : StepsOf(line_, lesson_ ? &*lesson_ : nullptr, chosen_)) {
            if (StopSignal)
                return;
            if (step.command == BatchCommand::Draw)
                Run([&] { session_.Button2Click(form_, canvas_); });
            else
                Start(step.run, listeners);
        }
        for (MousePoint at : line_.mouseMoves)
            Run([&] { session_.PaintBox1MouseMove(form_, canvas_, at.X, at.Y); });
    }

    void WriteOutputs()
    {
        if (line_.png)
            Run([&] { WriteOutputFile(*line_.png, Picture()); });
        if (line_.svg)
            Run([&] { WriteOutputFile(*line_.svg, SvgBytes(canvas_, session_.Picture(), {}, WindowFont())); });
        if (line_.pdf)
            Run([&] { WriteOutputFile(*line_.pdf, PdfBytes(canvas_, session_.Picture(), {}, WindowFont())); });
        if (line_.csv)
            Run([&] {
                WriteOutputFile(*line_.csv, IterationsCsv(session_.MeasuredFit() ? &session_.Insight() : nullptr));
            });
        if (line_.report)
            Run([&] {
                const FitInsight* fit = session_.MeasuredFit();
                WriteOutputFile(*line_.report, FitReport(session_.Problem(), fit, session_.FittedPoints(),
                                                         session_.Runs().Runs()));
            });
    }

    bool Failed() const { return form_.Failed(); }

private:
    // A Start in the basis and by the method of the run, its n and eps typed and entered first when it gives them.
    // The report keeps the run whole: its optimum is waited for before the next Start begins,
    // which would forget it.
    void Start(const LessonRun& run, const FitListeners& listeners)
    {
        if (run.n || run.eps) {
            if (run.n)
                form_.Type(kDegreeEdit, *run.n);
            if (run.eps)
                form_.Type(kEpsEdit, *run.eps);
            Run([&] { session_.Button1Click(form_); });
        }
        const StartSettings settings{run.basis, run.method, line_.report || line_.csv, false, SurfaceSeen()};
        Run([&] { session_.Button3Click(form_, canvas_, listeners, settings); });
        session_.MeasuredFit();
    }

    // A picture is written from the surface, or the mouse reads it.
    bool SurfaceSeen() const { return line_.png || line_.svg || line_.pdf || !line_.mouseMoves.empty(); }

    // The canvas's own pixels, or the picture drawn afresh at a larger scale.
    QByteArray Picture() const
    {
        if (line_.pngScale == 1)
            return PictureBytes(canvas_);
        return PictureBytes(ScaledPicture(canvas_, session_.Picture(), line_.pngScale, WindowFont()));
    }

    const CommandLine& line_;
    Session session_;
    BatchForm form_;
    QtTextPainter painter_;
    Canvas canvas_;
    LessonRun chosen_;  // the basis and method of a Start that gives none of its own
    std::optional<Lesson> lesson_;
};

}  // namespace

int RunBatch(const char* program, const CommandLine& line)
{
    // On the command line the platform outranks QT_QPA_PLATFORM.
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {const_cast<char*>(program), platformOption, offscreen, nullptr};
    int argc = 3;
    QGuiApplication application(argc, argv);
    SetUpApplication();
    // Scripts read the lines: the user's choice in the window does not change them.
    KeepQtTextsEnglish();
    SetLanguage(line.language.value_or(Language::Russian));
    if (line.decimalSeparator)
        Format.DecimalSeparator = *line.decimalSeparator;

    BatchRun run(line);
    StopOnSignals();
    // A lesson or points that cannot be read leave nothing to fit: the run ends with their error,
    // or with the signal that stopped the read.
    if ((line.lesson && !run.LoadLesson()) || (line.points && !run.LoadPoints())) {
        OutputWritten();
        const int signal = StopSignal;
        return signal ? kExitBySignal + signal : kExitErrorReported;
    }
    run.RunCommands();
    if (const int signal = StopSignal) {
        OutputWritten();
        return kExitBySignal + signal;
    }
    run.WriteOutputs();
    if (!OutputWritten())
        return kExitErrorReported;
    return run.Failed() ? kExitErrorReported : 0;
}

}  // namespace kurvo
