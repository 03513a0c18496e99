// Where the window's commands run: one at a time, their errors reported at this boundary, the
// picture shown once they end. The long ones (Draw, Start, a read of a file) also show their
// progress, and Esc or closing the window stops them.
#pragma once

#include <functional>

#include "app/window/running_command.h"

namespace kurvo {

class CommandRunner {
public:
    // While one runs, a gesture or a menu's command is not run.
    virtual bool CommandRunning() const = 0;
    // `beforeReport` runs before an error is reported.
    virtual void RunCommand(const std::function<void()>& command, const std::function<void()>& beforeReport = {}) = 0;
    // One that starts while another runs is not run.
    virtual void RunLongCommand(const std::function<void(RunningCommand&)>& command) = 0;

protected:
    ~CommandRunner() = default;
};

}  // namespace kurvo
