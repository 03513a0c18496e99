// The batch mode: the window and its commands run on Qt's offscreen platform, its boxes are
// answered automatically, and what it shows is printed on standard output, one line per event.
#pragma once

#include "app/batch/batch_options.h"

namespace kurvo {

// Runs a command line of mode Batch: creates the application on the offscreen platform (no
// display is needed), types the entries, enters the data, clicks Draw and Start in order, moves
// the mouse, writes the picture. Returns 0, or kExitErrorReported when an error was reported.
int RunBatch(const char* program, const CommandLine& line);

}  // namespace kurvo
