// The command line: the window without arguments, or the batch mode with its entries, commands
// and outputs. Read whole before anything runs, so a line that cannot be understood runs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/text/language.h"
#include "plot/view.h"
#include "problem/problem_state.h"
#include "poly/basis.h"
#include "solver/method.h"

namespace kurvo {

enum class RunMode { Window, Batch, Help, Version };

// Exit statuses besides 0: a run that reported an error, a command line that cannot be understood.
inline constexpr int kExitErrorReported = 1;
inline constexpr int kExitBadCommandLine = 2;
inline constexpr int kExitBySignal = 128;  // plus the signal that stopped the run

// The buttons that the batch mode clicks after the data entry.
enum class BatchCommand { Draw, Start };

// A mouse move over PaintBox1 at a pixel, which may lie outside the surface.
struct MousePoint {
    int32_t X;
    int32_t Y;
    bool operator==(const MousePoint&) const = default;
};

// The largest --png-scale: 8 × 641 by 8 × 529 pixels.
inline constexpr int kMaxPictureScale = 8;

// A choice that the command line makes for the fits of its Starts: given once, that of every
// Start; given more than once, each applies to the Starts after it, up to the next, and the Starts
// before the first take the default, the first of the choice's table.
template <class Choice>
struct StartChoice {
    Choice value{};  // given once, or the first given
    bool given = false;  // it overrides the lesson's
    // Given more than once: the choice of each Start of `commands`, in their order.
    std::vector<Choice> ofStarts;
    // The choice of Start k (from 0), or `otherwise` when it is not given more than once.
    Choice OfStart(size_t k, Choice otherwise) const { return k < ofStarts.size() ? ofStarts[k] : otherwise; }
};

struct CommandLine {
    RunMode mode = RunMode::Window;
    // entries[k]: the text typed into Edit k (1..14); unset boxes keep their preset texts.
    std::array<std::optional<std::string>, kEditCount + 1> entries;
    std::vector<BatchCommand> commands;  // in the order given; one Start when none is given
    std::vector<MousePoint> mouseMoves;  // in the order given, after the commands
    bool trace = false;
    std::optional<std::string> png;
    int pngScale = 1;  // the picture of --png, this many times as large
    std::optional<std::string> svg;     // the picture as SVG
    std::optional<std::string> pdf;     // the picture as PDF
    std::optional<std::string> csv;     // the iterations of the last fit
    std::optional<std::string> report;  // the JSON document of the last fit
    std::optional<std::string> decimalSeparator;  // one character; the locale's when unset
    std::optional<Language> language;  // the window's when unset; the batch mode's is Russian
    std::optional<std::string> points;  // a file of x, y pairs to fit in place of f, "-" for standard input
    StartChoice<Basis> basis;    // --basis: of the fit's coefficients
    StartChoice<Method> method;  // --method: of the fit
    std::optional<ViewBox> view;       // the zoom that the finished picture shows
    bool lecture = false;              // the finished picture in lecture mode
    // A lesson file: the window opens it; the batch mode runs it, the entries, --points and
    // --basis given after --lesson overriding its fields, and its runs standing for the commands
    // when none is given.
    std::optional<std::string> lesson;
};

// Reads the arguments that follow the program's name: options, and in the window a lesson file to
// open. A line that cannot be understood (an unknown option, a missing or malformed value, a
// repeated single option, batch options without --batch, --help or --version with anything else)
// is an Error whose message gives the reason.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Refuses, before anything runs, an output that could only fail to be written at the end (see
// UnwritableReason), and two outputs that name one file or both standard output: an Error that
// names the option, the reason and the file.
void RefuseUnwritableOutputs(const CommandLine& line);

// Whether an output is written to standard output ("-", /dev/stdout): the lines then go to
// standard error, and the file comes through clean.
bool OutputTakesStandardOutput(const CommandLine& line);

// The forms of the command line, for standard error after a reason.
std::string UsageText();

// The forms of the command line and one line for every option: what --help prints.
std::string HelpText();

// Who holds the copyright, and the licence with what it allows, as --version and the window's About
// box state them.
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 Kurvo developers";
inline constexpr const char* kLicenceNotice =
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";

// "kurvo 1.0.0", then the copyright and the licence: what --version prints.
std::string VersionText();

}  // namespace kurvo
