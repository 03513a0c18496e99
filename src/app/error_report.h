// The application's error report: the boundary at which an error ends the running command.
#pragma once

#include <QWidget>
#include <functional>

namespace kurvo {

// Runs one command from the clean state of the fault flags. An Error (or exhausted memory) ends
// the command where it occurred and is reported in a modal box over `window`, once `beforeReport`
// (if given) has run; the program then goes on with its next event. A stopped command ends
// without a report.
void RunInErrorReport(QWidget* window, const std::function<void()>& command,
                      const std::function<void()>& beforeReport = {});

}  // namespace kurvo
