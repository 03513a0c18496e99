// The user's own points: a text file of x, y pairs, read into the extended values the fit works on
// and the decimal texts as written, which the exact optimum takes without any rounding.
//
// One pair a line, the two values separated by a comma, a semicolon, a tab or blanks; "#" starts a
// comment that runs to the end of its line; blank lines are skipped; the first line with content
// may be a header (a line none of whose fields reads as a number). A value is a decimal number:
// a sign, digits with at most one decimal separator, an exponent "e" or "E".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.h"

namespace kurvo {

// A decimal number exactly as written: significand · 10^exponent.
struct DecimalNumber {
    std::string significand;  // an integer's digits without leading zeros, "-" first when negative; "0"
    int64_t exponent = 0;
    bool operator==(const DecimalNumber&) const = default;
};

struct PointsData {
    std::string name;                      // the file's name as given
    std::vector<long double> x, y;         // each value rounded once to the nearest extended
    std::vector<DecimalNumber> xText, yText;  // each value as written
    std::string sha256;                    // of the file's bytes, in hexadecimal; set by whoever read them
    int64_t Count() const { return static_cast<int64_t>(x.size()); }
};

// The reading's options: the decimal point is always taken; `decimalSeparator` (one character)
// is taken as well when given. A comma or semicolon that is a decimal separator does not separate
// values.
struct PointsSyntax {
    std::string decimalSeparator;
};

// The points of a file's bytes; `name` is the file's name for the messages. A fault is an Error
// naming the file, the line and the column ("NAME:LINE:COLUMN"), with one of the texts below.
PointsData ParsePoints(std::string_view bytes, const std::string& name, const PointsSyntax& syntax = {});

// "(x, y): NAME (COUNT)", the folders of the name left out: how Label9 names the points in
// place of the formula of f.
std::string PointsCaption(const PointsData& points);

// The bytes of a file, "-" for standard input. Error kPointsUnreadable when it cannot be read.
std::string ReadFileBytes(const std::string& path);

inline constexpr const char* kPointsUnreadable = KURVO_TEXT("kurvo", "Cannot read %s");
inline constexpr const char* kPointsNotUtf8 = KURVO_TEXT("kurvo", "%s: the text is not UTF-8");
inline constexpr const char* kPointsNotANumber = KURVO_TEXT("kurvo", "%s is not a number");
inline constexpr const char* kPointsNotFinite = KURVO_TEXT("kurvo", "%s is not a finite number");
inline constexpr const char* kPointsOutOfRange = KURVO_TEXT("kurvo", "%s is beyond the range of 80-bit numbers");
inline constexpr const char* kPointsMissingValue = KURVO_TEXT("kurvo", "%s: a value is missing");
inline constexpr const char* kPointsOneValue = KURVO_TEXT("kurvo", "%s: the line holds one value, not x and y");
inline constexpr const char* kPointsThirdValue = KURVO_TEXT("kurvo", "%s: a third value; a line holds x and y");
inline constexpr const char* kPointsNone = KURVO_TEXT("kurvo", "%s holds no points");

}  // namespace kurvo
