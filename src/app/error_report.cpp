/*
 * Runs a command and reports an Error or a failed allocation in a box over the window; other
 * exceptions pass through to the caller.
 */
#include "app/error_report.h"

#include <new>

#include "app/message_boxes.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

void Report(QWidget* window, const std::string& message)
{
    auto box = MakeErrorReportBox(message, window);
    ShowModal(*box);
}

}  // namespace

void RunInErrorReport(QWidget* window, const std::function<void()>& command)
{
    // Comes first, so the command doesn't start with an earlier one's fault.
    fault::Clear();
    try {
        command();
    } catch (const Error& error) {
        Report(window, error.Message());
    } catch (const std::bad_alloc&) {
        Report(window, kOutOfMemory);
    }
}

}  // namespace kurvo
