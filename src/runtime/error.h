// The one error type of the program, and the texts of the errors it reports.
#pragma once

#include <stdexcept>
#include <string>

namespace kurvo {

// An error ends the running command; the application's error report shows its message.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;  // whole, even where what() would stop at a NUL of a quoted text
};

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kFloatDivByZero = "Floating point division by zero";
inline constexpr const char* kFloatOverflow = "Floating point overflow";
inline constexpr const char* kIntDivByZero = "Division by zero";
inline constexpr const char* kRangeCheck = "Range check error";
inline constexpr const char* kOutOfMemory = "Out of memory";

// The text the error report shows: the message, with a full stop appended when its last
// character sorts after the full stop (letters and digits do).
std::string ErrorReportText(const std::string& message);

}  // namespace kurvo
