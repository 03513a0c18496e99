// The batch mode: a session of its own runs the commands of the command line without a window.
// Its entries are typed from the options, its warnings and errors answered automatically, and
// what the window's labels would show is printed on standard output (on standard error when an
// output file is written there), one line per event.
#pragma once

#include "app/batch/batch_options.h"

namespace kurvo {

// Runs a command line of mode Batch: enters the data, runs Draw and Start in order, moves the
// mouse, writes the picture and the report. Needs no display: Qt serves it only with fonts and
// PNG. Returns 0, kExitErrorReported when an error was reported, or kExitBySignal + the signal.
int RunBatch(const char* program, const CommandLine& line);

}  // namespace kurvo
