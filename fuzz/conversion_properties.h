// The properties of StrToInt, StrToFloat, FloatToStr and IntToStr on any text, checked against a
// grammar and the C library's strtold written apart from the conversions.
#pragma once

#include <string>

namespace kurvo::fuzz {

// Aborts unless StrToInt and StrToFloat accept exactly the texts of their grammar, with the value
// the grammar gives, refuse the others with their own message, FloatToStr writes what printf's
// "%.15Lg" writes in the program's form, and every accepted value survives a round trip through
// the program's own formatting. Uses the current Format.DecimalSeparator.
void CheckConversions(const std::string& text);

}  // namespace kurvo::fuzz
