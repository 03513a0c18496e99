// The window while Draw or Start runs: Esc and closing the window stop the command, the input
// that the caller lets through (the run's own controls and keys) goes on, every other click or key
// sent to the window is discarded (not delivered after the command), the picture
// and the window keep being repainted, and once the command has run for a while ProgressLabel
// says how far it is and how to stop it: how much of [C; D] the sampling has passed, as the stop
// token's polls tell it, the iteration of a fit, as the fit's events tell it, or the bytes a read
// of a file has taken.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <chrono>
#include <functional>

#include "app/window/paint_box.h"
#include "runtime/command_control.h"
#include "solver/iteration.h"

namespace kurvo {

inline constexpr std::chrono::milliseconds kProgressDelay{500};  // a shorter command shows no progress
inline constexpr std::chrono::milliseconds kServeInterval{20};   // events are served this often

class RunningCommand : public QObject, public FitListener {
public:
    // Whether an input event of the window goes on to its widget while the command runs.
    using InputPassing = std::function<bool(QObject* watched, QEvent* event)>;

    // Starts watching `window` for the command about to run, which polls `stop`.
    RunningCommand(QWidget& window, QLabel& progressLabel, TPaintBox& paintBox, StopToken& stop,
                   InputPassing passes = {});
    // Discards the input still queued for the window and hides the progress line.
    ~RunningCommand() override;
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // Hides the progress line at once (before an error report).
    void HideProgress();

    // The fit's iterations, for the progress line.
    void OnIteration(const Iteration& it) override { iteration_ = it.Iter; }
    // The bytes of a file read so far, for the progress line.
    void OnBytesRead(int64_t bytes) { bytesRead_ = bytes; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Serve(long double sampled);
    void ShowProgress(long double sampled);

    QWidget& window_;
    QLabel& progressLabel_;
    TPaintBox& paintBox_;
    StopToken& stop_;
    InputPassing passes_;
    int32_t iteration_ = 0;  // iterations the running fit has completed; 0 before the fit
    int64_t bytesRead_ = -1;  // by the running read of a file; -1 when the command reads none
    QElapsedTimer clock_;
    qint64 served_ = 0;
    uint64_t shownRevision_;
};

}  // namespace kurvo
