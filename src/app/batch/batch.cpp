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

// Where the lines go: standard output, or standard error when an output file takes standard
// output.
FILE* linesOut = stdout;

// One line, passed on at once: a reader through a pipe sees each event as it happens, in order.
void PrintLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), linesOut);
    std::fputc('\n', linesOut);
    std::fflush(linesOut);
}

// A run whose lines were lost (a full disk, a closed output) has not done its job: it says so
// where it still can.
bool OutputWritten()
{
    if (std::fflush(linesOut) == 0 && !std::ferror(linesOut))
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

// What the commands show, as lines: the captions as "LabelK: text", the warnings as
// "Warning: text". An error ends the command and marks the run as failed.
class BatchLines : public SessionObserver {
public:
    void ShowCaption(CommandCaption caption, const std::string& text) override
    {
        PrintLine("Label" + std::to_string(LabelOf(caption)) + ": " + text);
    }
    void ShowWarning(const std::string& text) override { PrintLine("Warning: " + Translated(text).toStdString()); }

    void ReportError(const std::string& message)
    {
        failed_ = true;
        PrintLine("Error: " + ErrorReportText(message));
    }
    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

// A text as an entry box holds it: its UTF-8 read as Qt reads it.
std::string AsBoxHoldsIt(const std::string& typed)
{
    return FromUtf8(typed).toStdString();
}

// The preset texts with the options' typed over them.
EntryTexts EntryTextsOf(const CommandLine& line)
{
    TypedTexts typed;
    for (const EntryBox& box : kEntryBoxes)
        if (const auto& text = line.entries[box.number])
            typed[box.number] = AsBoxHoldsIt(*text);
    return EntryTexts::Typed(typed);
}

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
        : line_(line), texts_(EntryTextsOf(line)), painter_(WindowFont()),
          canvas_(kPaintBoxWidth, kPaintBoxHeight, &painter_), chosen_{line.basis.value, line.method.value, {}, {}}
    {
    }

    // Runs a command at the error report's boundary.
    void Run(const std::function<void()>& command)
    {
        RunReportingErrors(command, [this](const std::string& message) { lines_.ReportError(message); });
    }

    bool LoadPoints()
    {
        bool read = false;
        Run([&] {
            session_.ChoosePoints(ReadPoints(*line_.points, {line_.decimalSeparator.value_or("")}));
            read = true;
            lines_.ShowCaption(CommandCaption::Formula, session_.FunctionCaption());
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
                texts_.Type(box.name, AsBoxHoldsIt(*lesson_->typed[box.number]));
        if (!line_.basis.given)
            chosen_.basis = lesson_->basis;
        if (!line_.method.given)
            chosen_.method = lesson_->method;
        if (!line_.points) {
            ApplyToSession(*lesson_, session_);
            if (session_.FittedPoints())
                lines_.ShowCaption(CommandCaption::Formula, session_.FunctionCaption());
        }
        return true;
    }

    void RunCommands()
    {
        Run([&] { session_.EnterData(texts_, lines_); });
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
                Run([&] { session_.Draw(session_.Request(), canvas_, lines_); });
            else
                Start(step.run, listeners);
        }
        for (MousePoint at : line_.mouseMoves)
            Run([&] { session_.ShowCursor(canvas_, at.X, at.Y, lines_); });
    }

    void WriteOutputs()
    {
        if (line_.png)
            WriteOutput(*line_.png, [&] { return Picture(); });
        if (line_.svg)
            WriteOutput(*line_.svg, [&] { return SvgBytes(canvas_, session_.Picture(), {}, WindowFont()); });
        if (line_.pdf)
            WriteOutput(*line_.pdf, [&] { return PdfBytes(canvas_, session_.Picture(), {}, WindowFont()); });
        if (line_.csv)
            WriteOutput(*line_.csv, [&] {
                return IterationsCsv(session_.MeasuredFit() ? &session_.Insight() : nullptr);
            });
        if (line_.report)
            WriteOutput(*line_.report, [&] {
                const FitInsight* fit = session_.MeasuredFit();
                return FitReport(session_.Problem(), fit, session_.FittedPoints(), session_.Runs().Runs());
            });
    }

    bool Failed() const { return lines_.Failed(); }

private:
    // A signal that stopped the wait for a FIFO's reader leaves the files after it unwritten.
    void WriteOutput(const std::string& name, const std::function<QByteArray()>& bytes)
    {
        if (!StopSignal)
            Run([&] { WriteOutputFile(name, bytes()); });
    }

    // A Start in the basis and by the method of the run, its n and eps typed and entered first when
    // it gives them.
    // The report keeps the run whole: its optimum is waited for before the next Start begins,
    // which would forget it.
    void Start(const LessonRun& run, const FitListeners& listeners)
    {
        if (run.n || run.eps) {
            if (run.n)
                texts_.Type("n", AsBoxHoldsIt(*run.n));
            if (run.eps)
                texts_.Type("eps", AsBoxHoldsIt(*run.eps));
            Run([&] { session_.EnterData(texts_, lines_); });
        }
        std::optional<FitRequest> request = session_.Request();
        if (request) {
            request->basis = run.basis;
            request->method = run.method;
            request->run = {.measured = line_.report || line_.csv, .stepping = false, .seen = SurfaceSeen()};
        }
        Run([&] { session_.Start(request, canvas_, lines_, listeners); });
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
    EntryTexts texts_;
    BatchLines lines_;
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
    if (OutputTakesStandardOutput(line))
        linesOut = stderr;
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
    if (!StopSignal)
        run.WriteOutputs();
    const bool written = OutputWritten();
    if (const int signal = StopSignal)
        return kExitBySignal + signal;
    if (!written)
        return kExitErrorReported;
    return run.Failed() ? kExitErrorReported : 0;
}

}  // namespace kurvo
