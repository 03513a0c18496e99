// The one error type of the program, and the texts of the errors it reports.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/text.h"

namespace kurvo {

// An error ends the running command; the application's error report shows its message.
// The message is a text with at most one "%s", where the argument (a text the user typed) goes.
// The window translates the text and then sets the argument in, so the argument is never
// translated and may hold anything, "%s" included.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& text) : Error(text, std::nullopt) {}
    Error(const std::string& text, std::optional<std::string> argument);

    // The message as it stands, the argument set in.
    const std::string& Message() const { return message_; }
    // The message before the argument is set in: the key of its translation.
    const std::string& Text() const { return text_; }
    const std::optional<std::string>& Argument() const { return argument_; }

private:
    std::string text_;
    std::optional<std::string> argument_;
    std::string message_;  // whole, even where what() would stop at a NUL of a quoted text
};

// Sets the argument in place of the first "%s" of the text.
std::string FillIn(const std::string& text, const std::optional<std::string>& argument);

inline constexpr const char* kInvalidOperation = KURVO_TEXT("kurvo", "Invalid floating point operation");
inline constexpr const char* kFloatDivByZero = KURVO_TEXT("kurvo", "Floating point division by zero");
inline constexpr const char* kFloatOverflow = KURVO_TEXT("kurvo", "Floating point overflow");
inline constexpr const char* kIntDivByZero = KURVO_TEXT("kurvo", "Division by zero");
inline constexpr const char* kRangeCheck = KURVO_TEXT("kurvo", "Range check error");
inline constexpr const char* kOutOfMemory = KURVO_TEXT("kurvo", "Out of memory");
inline constexpr const char* kNotAnInteger = KURVO_TEXT("kurvo", "'%s' is not a valid integer value");
inline constexpr const char* kNotAReal = KURVO_TEXT("kurvo", "'%s' is not a valid floating point value");

// The text the error report shows: the message, with a full stop appended when its last
// character sorts after the full stop (letters and digits do).
std::string ErrorReportText(const std::string& message);

}  // namespace kurvo
