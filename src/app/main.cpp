/*
 * Starts the program in the mode its command line asks for: help and version print and exit, batch
 * hands over to RunBatch, and the window mode falls through to the Qt event loop. The command line
 * and its output files are checked before any mode begins, so a refusal goes to stderr with
 * kExitBadCommandLine and no window appears.
 */
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/batch/batch.h"
#include "app/batch/batch_options.h"
#include "app/window/form1.h"
#include "app/text/translation.h"
#include "runtime/error.h"

int main(int argc, char** argv)
{
    kurvo::QuietRuntimeDirNotice();
    kurvo::CommandLine line;
    std::string after = "\n" + kurvo::UsageText();  // a line that cannot be read: its forms
    try {
        line = kurvo::ParseCommandLine({argv + 1, argv + argc});
        after = " (see kurvo --help)\n";  // a file that cannot be written: the reason is the whole story
        kurvo::RefuseUnwritableOutputs(line);
    } catch (const kurvo::Error& error) {
        std::fprintf(stderr, "kurvo: %s%s", error.Message().c_str(), after.c_str());
        return kurvo::kExitBadCommandLine;
    }
    switch (line.mode) {
    case kurvo::RunMode::Help:
        std::fputs(kurvo::HelpText().c_str(), stdout);
        return 0;
    case kurvo::RunMode::Version:
        std::fputs(kurvo::VersionText().c_str(), stdout);
        return 0;
    case kurvo::RunMode::Batch:
        return kurvo::RunBatch(argv[0], line);
    case kurvo::RunMode::Window:
        break;
    }

    // Qt needs the application object before the first widget is constructed, and being declared
    // first it is also destroyed after Form1.
    QApplication app(argc, argv);
    kurvo::SetUpApplication();
    kurvo::SetLanguage(line.language.value_or(kurvo::SavedLanguage()));
    kurvo::TForm1 Form1;
    Form1.Picture->SetLectureMode(kurvo::SavedLectureMode());
    Form1.show();
    if (line.lesson)
        Form1.Lessons->OpenWhenShown(QFile::decodeName(line.lesson->c_str()));
    if (line.points)
        Form1.LoadPointsWhenShown(QFile::decodeName(line.points->c_str()));
    return app.exec();
}
