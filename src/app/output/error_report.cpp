/*
 * Runs a command and hands the message of an error to a callback; RunInErrorReport supplies a
 * callback that shows it in a modal box. Exceptions other than the three kinds caught here pass on
 * to the caller.
 */
#include "app/output/error_report.h"

#include <new>

#include "app/window/message_boxes.h"
#include "app/text/translation.h"
#include "runtime/command_control.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

void Report(QWidget* window, const std::string& message, const std::function<void()>& beforeReport)
{
    if (beforeReport)
        beforeReport();
    auto box = MakeErrorReportBox(message, window);
    ShowModal(*box);
}

}  // namespace

void RunReportingErrors(const std::function<void()>& command, const std::function<void(const std::string&)>& report)
{
    // Without this, flags raised by an earlier command would still be set when this one starts.
    fault::Clear();
    try {
        command();
    } catch (const Error& error) {
        report(TranslatedMessage(error));
    } catch (const std::bad_alloc&) {
        report(Translated(kOutOfMemory).toStdString());
    } catch (const CommandStopped&) {
        // stopped by the user or a signal: nothing to report
    }
}

void RunInErrorReport(QWidget* window, const std::function<void()>& command,
                      const std::function<void()>& beforeReport)
{
    // Capturing by reference is enough, because the callback is only called before
    // RunReportingErrors returns.
    RunReportingErrors(command, [&](const std::string& message) { Report(window, message, beforeReport); });
}

}  // namespace kurvo
