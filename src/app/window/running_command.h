// The window while Draw or Start runs: Esc and closing the window stop the command, every other
// click or key sent to the window is discarded (not delivered after the command), the picture
// and the window keep being repainted, and once the command has run for a while ProgressLabel
// says how far it is and how to stop it.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <chrono>

#include "app/window/paint_box.h"

namespace kurvo {

inline constexpr std::chrono::milliseconds kProgressDelay{500};  // a shorter command shows no progress
inline constexpr std::chrono::milliseconds kServeInterval{20};   // events are served this often

class RunningCommand : public QObject {
public:
    // Starts watching `window` for the command about to run.
    RunningCommand(QWidget& window, QLabel& progressLabel, TPaintBox& paintBox);
    // Discards the input still queued for the window and hides the progress line.
    ~RunningCommand() override;
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // Hides the progress line at once (before an error report).
    void HideProgress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Serve();
    void ShowProgress();

    QWidget& window_;
    QLabel& progressLabel_;
    TPaintBox& paintBox_;
    QElapsedTimer clock_;
    qint64 served_ = 0;
    uint64_t shownRevision_;
};

}  // namespace kurvo
