// The user's own points: a text file of x, y pairs, read into the extended values the fit works on
// and the decimal texts as written, which the exact optimum takes without any rounding.
//
// One pair a line, the two values separated by a comma, a semicolon, a tab or blanks; "#" starts a
// comment that runs to the end of its line; blank lines are skipped; the first line with content
// may be a header (a line none of whose fields reads as a number). A value is a decimal number:
// a sign, digits with at most one decimal separator, an exponent "e" or "E"; it may stand in
// double quotes, where a comma cannot separate values. The text is UTF-8, or UTF-16 with its
// byte-order mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/command_control.h"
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

// The most a points file may hold: past either the read stops with kPointsTooLarge.
inline constexpr int64_t kMostPoints = 10'000'000;
inline constexpr int64_t kMostPointsBytes = int64_t{1} << 30;  // 1 GiB

// The reading's options: the decimal point is always taken; `decimalSeparator` (one character)
// is taken as well when given. A comma or semicolon that is a decimal separator does not separate
// values. When none is given, the comma is taken if the file's lines show it as a decimal comma:
// some line has a comma between two digits and a semicolon or a tab to separate its values, and
// no line with digits has commas alone between its values. A comma in a quoted value is then a
// decimal comma too.
struct PointsSyntax {
    std::string decimalSeparator;
    int64_t mostPoints = kMostPoints;
};

// The points of a file's bytes; `name` is the file's name for the messages. A fault is an Error
// naming the file, the line and the column ("NAME:LINE:COLUMN", in characters of the text), with
// one of the texts below. Pure: no input or output.
PointsData ParsePoints(std::string_view bytes, const std::string& name, const PointsSyntax& syntax = {});

// "(x, y): NAME (COUNT)", the folders of the name left out: how Label9 names the points in
// place of the formula of f.
std::string PointsCaption(const PointsData& points);

// What watches a read of a file: the stop token, polled at least every kReadPollInterval while
// the read waits for input and after every block (a stop throws CommandStopped); the number of
// bytes read so far, told at the start and after every block; the most bytes taken.
struct ReadWatch {
    const StopToken* stop = &StopToken::Unwatched();
    std::function<void(int64_t bytesRead)> progress;
    int64_t mostBytes = kMostPointsBytes;
};
inline constexpr int kReadPollInterval = 20;  // milliseconds

// The bytes of a file, "-" for standard input. A FIFO without a writer, a pipe or a terminal is
// waited for, as long as nobody stops the read. Error kPointsUnreadable when it cannot be read,
// kPointsTooLarge past watch.mostBytes.
std::string ReadFileBytes(const std::string& path, const ReadWatch& watch = {});

inline constexpr const char* kPointsUnreadable = KURVO_TEXT("kurvo", "Cannot read %s");
inline constexpr const char* kPointsNotUtf8 = KURVO_TEXT("kurvo", "%s: the text is not UTF-8");
inline constexpr const char* kPointsNotANumber = KURVO_TEXT("kurvo", "%s is not a number");
inline constexpr const char* kPointsNotFinite = KURVO_TEXT("kurvo", "%s is not a finite number");
inline constexpr const char* kPointsOutOfRange = KURVO_TEXT("kurvo", "%s is beyond the range of 80-bit numbers");
inline constexpr const char* kPointsMissingValue = KURVO_TEXT("kurvo", "%s: a value is missing");
inline constexpr const char* kPointsOneValue = KURVO_TEXT("kurvo", "%s: the line holds one value, not x and y");
inline constexpr const char* kPointsThirdValue = KURVO_TEXT("kurvo", "%s: a third value; a line holds x and y");
inline constexpr const char* kPointsNone = KURVO_TEXT("kurvo", "%s holds no points");
inline constexpr const char* kPointsNotUtf16 = KURVO_TEXT("kurvo", "%s: the text is not UTF-16");
// The argument: "FILE: 1073741824 bytes", "FILE:LINE: 10000000 points".
inline constexpr const char* kPointsTooLarge =
    KURVO_TEXT("kurvo", "%s is the limit of a points file; the file goes on past it");

}  // namespace kurvo
