// Stopping a long command. Draw and Start poll their stop token between blocks of samples and
// between iterations; the front end serves its events in the poll (the window: Esc, closing,
// repaints, the progress line) and asks the token for a stop, which the poll carries out by
// throwing CommandStopped. A stop is not an error: the command unwinds, keeps what it has drawn,
// and nothing is reported.
#pragma once

#include <atomic>
#include <functional>

namespace kurvo {

struct CommandStopped {};

// The signal that ends the batch mode, once received (SIGINT, SIGTERM); 0 before. It is global
// because a signal handler reaches nothing else, and it stops whatever command the process runs.
extern std::atomic<int> StopSignal;

// The stop of one session's commands. The command polls it on its own thread; worker threads
// only look whether a stop is requested.
class StopToken {
public:
    // The front end's events and progress line, given the share of [C; D] that the running
    // sampling has passed (0 outside a sampling); empty: nothing to serve.
    using Serve = std::function<void(long double sampled)>;

    // Esc, closing the window.
    void Request() { requested_ = true; }
    // A new command starts unstopped, served by `serve`.
    void Begin(Serve serve);
    // The command has returned: nothing is served any more, and a late request is forgotten.
    void End();

    // A stop requested of this token, or by a signal.
    bool Requested() const { return requested_ || StopSignal != 0; }

    // Serves the front end without stopping: for waits that end themselves on a stop.
    void ServeFrontEnd() const;

    // Serve the front end, and throw CommandStopped once a stop is requested. PollSampling
    // tells the front end how far the sampling is.
    void Poll() const;
    void PollSampling(long double share) const;

    // For the loops inside a step of a command (a pass over the grid, a row of powers, a curve's
    // block of samples), on any thread, every few microseconds of work at least: throws
    // CommandStopped once a stop is requested, and on the command's own thread serves the front
    // end as well, which is how a stop requested in the window is seen at all. A worker's
    // CommandStopped reaches the command through the worker pool.
    void PollWork() const;

    // A token that nobody but a signal stops and that serves nothing: for work that no front end
    // watches (tests, benchmarks, the fuzzers).
    static const StopToken& Unwatched();

private:
    std::atomic<bool> requested_{false};
    Serve serve_;
    mutable long double sampled_ = 0;
};

}  // namespace kurvo
