// The program's two modal boxes: the warning and the error report.
#pragma once

#include <QMessageBox>
#include <functional>
#include <memory>
#include <string>

namespace kurvo {

inline constexpr const char* kWarningTitle = "Warning";

// The boxes stay above `parent`, the window they are modal for.

// A warning: caption "Warning", the warning icon, the text (a KURVO_TEXT constant, shown in the
// current language), one OK button, centred on the screen.
std::unique_ptr<QMessageBox> MakeWarningBox(const std::string& text, QWidget* parent);

// The error report of a command that ended with an error: the critical icon, the message (already
// translated) with its full stop, one OK button, the application's title as caption, centred on the screen.
std::unique_ptr<QMessageBox> MakeErrorReportBox(const std::string& message, QWidget* parent);

// Shows the box modally and returns once the user has closed it.
void ShowModal(QMessageBox& box);

// Tests replace the modal showing of a box; an empty hook restores it.
using MessageBoxHook = std::function<void(QMessageBox&)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace kurvo
