// The application's error report: the boundary at which an error ends the running command.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace kurvo {

// Runs one command from the clean state of the fault flags. An Error (or exhausted memory) ends
// the command where it occurred, and `report` is given its message in the current language; a
// stopped command ends without a report. The boundary at which both front ends catch errors.
void RunReportingErrors(const std::function<void()>& command, const std::function<void(const std::string&)>& report);

// Runs one command from the clean state of the fault flags. An Error (or exhausted memory) ends
// the command where it occurred and is reported in a modal box over `window`, once `beforeReport`
// (if given) has run; the program then goes on with its next event. A stopped command ends
// without a report.
void RunInErrorReport(QWidget* window, const std::function<void()>& command,
                      const std::function<void()>& beforeReport = {});

}  // namespace kurvo
