// Conversions between texts and numbers, and rounding to an integer.
#pragma once

#include <cstdint>
#include <string>

namespace kurvo {

// Program-wide settings of the conversions. The decimal separator is taken from the user's
// locale at start-up; the batch mode and the tests set it. Global as the locale is: the process
// has one user, whose numbers every text of every session is read and written with.
struct FormatSettings {
    std::string DecimalSeparator = ".";
};
extern FormatSettings Format;

// Blanks, a sign, then decimal digits or a hexadecimal number ("$", "x", "X", "0x", "0X" and at
// most eight hex digits, taken as a 32-bit pattern). Error: "'%s' is not a valid integer value".
int32_t StrToInt(const std::string& text);

// Blanks, a sign, digits with at most one decimal separator, an optional exponent, blanks.
// Error: "'%s' is not a valid floating point value".
long double StrToFloat(const std::string& text);

// General format, 15 significant digits, the program's decimal separator.
std::string FloatToStr(long double v);

std::string IntToStr(int64_t v);

// As printf's "%.{digits}Lg" in the C locale, whatever the process locale. With 21 digits the
// text gives every extended value back exactly.
inline constexpr int kExactDigits = 21;
std::string SignificantText(long double v, int digits = kExactDigits);

// Nearest integer, ties to even; a value outside the 64-bit range is an invalid operation.
int64_t Round(long double v);

// Round(v·100)/100: how values are shown to two decimals. Where Round(v·100) is beyond the
// 64-bit integers (and for a value that is not finite) v itself: any value has a shown value,
// and no fault arises.
long double RoundToHundredths(long double v);

// The text of RoundToHundredths(v): the plot's labels, the cursor readout and the polynomial's
// label write any value.
std::string HundredthsText(long double v);

}  // namespace kurvo
