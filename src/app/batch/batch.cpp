#include "app/batch/batch.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

#include "app/application.h"
#include "app/window/entry_box.h"
#include "app/error_report.h"
#include "app/output/fit_report.h"
#include "app/window/form1.h"
#include "app/window/message_boxes.h"
#include "commands/points_choice.h"
#include "app/output/picture_file.h"
#include "app/translation.h"
#include "problem/problem_state.h"
#include "runtime/command_control.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "solver/fit_display.h"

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

// Every box of the window becomes a line; an error report marks the run as failed.
class BoxAnswers {
public:
    BoxAnswers()
    {
        SetMessageBoxHook([this](QMessageBox& box) {
            const bool error = box.icon() == QMessageBox::Critical;
            failed_ = failed_ || error;
            PrintLine((error ? "Error: " : "Warning: ") + box.text().toStdString());
        });
    }
    ~BoxAnswers() { SetMessageBoxHook(nullptr); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

// SIGINT and SIGTERM stop the running command at its next poll; the run then ends cleanly, with
// no file written and the status 128 + the signal (130, 143).
void StopOnSignal(int signal)
{
    Command.stopSignal = signal;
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

void RunCommands(TForm1& Form1, const CommandLine& line)
{
    for (int k = 1; k <= kEditCount; ++k)
        if (line.entries[k])
            TypeOver(Form1.Edit[k], *line.entries[k]);
    Form1.Button1->click();
    for (BatchCommand command : line.commands) {
        if (Command.stopSignal)
            return;
        (command == BatchCommand::Draw ? Form1.Button2 : Form1.Button3)->click();
    }
    for (MousePoint at : line.mouseMoves)
        Form1.PaintBox1MouseMove(at.X, at.Y);
}

}  // namespace

int RunBatch(const char* program, const CommandLine& line)
{
    // On the command line the platform outranks QT_QPA_PLATFORM.
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {const_cast<char*>(program), platformOption, offscreen, nullptr};
    int argc = 3;
    QApplication application(argc, argv);
    SetUpApplication();
    // Scripts read the lines: the user's choice in the window does not change them.
    KeepQtTextsEnglish();
    SetLanguage(line.language.value_or(Language::Russian));
    if (line.decimalSeparator)
        Format.DecimalSeparator = *line.decimalSeparator;

    BoxAnswers boxes;
    TForm1 Form1;
    QObject::connect(&Form1, &TForm1::LabelCaptionSet, [](int k, const QString& caption) {
        PrintLine("Label" + std::to_string(k) + ": " + caption.toStdString());
    });
    FitSettings fit{.pause = std::chrono::milliseconds::zero(),
                    .observer = {},
                    .insight = line.report.has_value(),
                    .insightShown = false};
    if (line.trace) {
        fit.observer = [](const Iteration& it) {
            fault::Preserve keep;
            PrintLine(TraceLine(it));
        };
    }
    Form1.SetFitSettings(std::move(fit));
    Form1.SetBasis(line.basis);
    Form1.show();

    StopOnSignals();
    // Points that cannot be read leave nothing to fit: the run ends with their error.
    if (line.points && !Form1.LoadPoints(QString::fromStdString(*line.points), line.decimalSeparator.value_or(""))) {
        OutputWritten();
        return kExitErrorReported;
    }
    RunCommands(Form1, line);
    if (const int signal = Command.stopSignal) {
        OutputWritten();
        return kExitBySignal + signal;
    }
    if (line.png)
        RunInErrorReport(&Form1, [&] { WriteOutputFile(*line.png, Form1.PictureBytes(line.pngScale)); });
    if (line.report)
        RunInErrorReport(&Form1, [&] { WriteOutputFile(*line.report, FitReport(Form1.LastFit(), FittedPoints())); });
    if (!OutputWritten())
        return kExitErrorReported;
    return boxes.Failed() ? kExitErrorReported : 0;
}

}  // namespace kurvo
