// Stopping a long command. Draw and Start poll between blocks of samples and between iterations;
// the front end serves its events in the poll (the window: Esc, closing, repaints, the progress
// line) and asks for a stop, which the poll carries out by throwing CommandStopped. A stop is not
// an error: the command unwinds, keeps what it has drawn, and nothing is reported.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace kurvo {

struct CommandStopped {};

// How far the running command is.
struct CommandProgress {
    long double sampled = 0;  // share of [C; D] that the running sampling has passed
    int32_t iteration = 0;    // iterations the running fit has completed; 0 before the fit
};

struct CommandControl {
    std::atomic<bool> stopRequested{false};  // by the user: Esc, closing the window
    std::atomic<int> stopSignal{0};           // the signal that ends the batch mode, once received
    CommandProgress progress;
    std::function<void()> serve;  // the front end's events and progress line; empty: none
};

extern CommandControl Command;
void ResetCommandControl();

// A stop requested by the user or by a signal.
bool StopRequested();

// Serves the front end without stopping: for waits that end themselves on a stop.
void ServeCommand();

// Record the progress, serve the front end, and throw CommandStopped once a stop is requested.
void PollSampling(long double share);
void PollIteration(int32_t Iter);

// For the loops inside a step of a command (a pass over the grid, a row of powers, a curve's block
// of samples), on any thread, every few microseconds of work at least: throws CommandStopped once a
// stop is requested, and on the command's own thread serves the front end as well, which is how
// a stop requested in the window is seen at all. A worker's CommandStopped reaches the command
// through the worker pool.
void PollWork();

}  // namespace kurvo
