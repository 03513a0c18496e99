// libFuzzer target for the points file, on raw bytes: any encoding, separator, length and number.
// An accepted file gives finite points, in order, one for each line with content other than the
// header, each value strtold of its text and its exact decimal; a refused one names
// "NAME:LINE:COLUMN" with the line and column within the file, or says that it holds no points.
// Each property is a function of its own, written apart from the reader.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "problem/points_file.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace {

using kurvo::fuzz::Require;

constexpr std::string_view kName = "in.txt";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// The file's lines as the user sees them: cut at line feeds, a carriage return before one dropped.
std::vector<std::string_view> Lines(std::string_view bytes)
{
    if (bytes.starts_with(kBom))
        bytes.remove_prefix(kBom.size());
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view line = bytes.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return lines;
}

// The values of a line: its text before "#", cut at blanks, commas and semicolons that are not the
// decimal separator; empty pieces dropped.
std::vector<std::string_view> Tokens(std::string_view line, std::string_view separator)
{
    line = line.substr(0, line.find('#'));
    std::string cuts = " \t,;";
    if (separator.size() == 1)
        cuts.erase(std::min(cuts.find(separator[0]), cuts.size()), 1);
    std::vector<std::string_view> tokens;
    for (size_t start = 0; start < line.size();) {
        const size_t end = std::min(line.find_first_of(cuts, start), line.size());
        if (end > start)
            tokens.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

// A decimal number in the C library's form, or nothing: a sign, digits with one point (or the
// separator), an exponent.
std::optional<std::string> PlainNumber(std::string_view token, std::string_view separator)
{
    std::string plain;
    size_t i = 0;
    if (token[0] == '+' || token[0] == '-')
        plain += token[i++];
    size_t digits = 0;
    bool point = false;
    for (; i < token.size(); ++i) {
        if (token[i] >= '0' && token[i] <= '9') {
            plain += token[i];
            ++digits;
        } else if (!point && (token[i] == '.' || (!separator.empty() && token.substr(i).starts_with(separator)))) {
            point = true;
            plain += '.';
            i += token[i] == '.' ? 0 : separator.size() - 1;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        plain += token[i++];
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            plain += token[i++];
        const size_t start = i;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
            plain += token[i];
        if (i == start)
            return std::nullopt;
    }
    if (i != token.size())
        return std::nullopt;
    return plain;
}

long double Strtold(const std::string& plain)
{
    kurvo::fault::Preserve keep;
    return strtold_l(plain.c_str(), nullptr, CLocale());
}

bool SameValue(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// Every value finite, and as strtold reads its text; its exact decimal the same number.
void CheckValue(long double value, const kurvo::DecimalNumber& exact, std::string_view token, std::string_view separator)
{
    Require(std::isfinite(value));
    const std::optional<std::string> plain = PlainNumber(token, separator);
    Require(plain.has_value());
    const long double read = Strtold(*plain);
    Require(SameValue(value, read));
    Require(Strtold(exact.significand + "e" + std::to_string(exact.exponent)) == value);
    Require(exact.significand == "0" || exact.significand.back() != '0');  // trailing zeros in the exponent
}

// An accepted file: one point for each line with content after the header, in order.
void CheckAccepted(std::string_view bytes, const kurvo::PointsData& points, std::string_view separator)
{
    Require(points.x.size() == points.y.size() && points.xText.size() == points.x.size() &&
            points.yText.size() == points.x.size() && points.name == kName);
    size_t next = 0;
    bool first = true;
    for (std::string_view line : Lines(bytes)) {
        const std::vector<std::string_view> tokens = Tokens(line, separator);
        if (tokens.empty())
            continue;
        // A header is a first line of content none of whose values is a number.
        if (std::exchange(first, false)) {
            bool header = true;
            for (std::string_view token : tokens)
                header = header && !PlainNumber(token, separator);
            if (header)
                continue;
        }
        Require(tokens.size() == 2 && next < points.x.size());
        CheckValue(points.x[next], points.xText[next], tokens[0], separator);
        CheckValue(points.y[next], points.yText[next], tokens[1], separator);
        ++next;
    }
    Require(next == points.x.size() && next > 0);
}

// The byte of a line where its character `column` (from 1) starts; the line's end past its last.
size_t ByteOfColumn(std::string_view line, long column)
{
    for (size_t i = 0; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && --column == 0)
            return i;
    Require(column == 1);
    return line.size();
}

// A refused file: "NAME:LINE:COLUMN" with the line one of the file's and the column within it or
// just past its end, or "NAME holds no points". A value quoted stands in the file at that place;
// any other fault but a text that is not UTF-8 is on a line with content.
void CheckRefused(std::string_view bytes, const std::string& message)
{
    const std::string none = std::string(kName) + " holds no points";
    if (message == none)
        return;
    Require(message.starts_with(std::string(kName) + ":"));
    char* end = nullptr;
    const char* place = message.c_str() + kName.size() + 1;
    const long line = std::strtol(place, &end, 10);
    Require(end != place && *end == ':' && end[1] >= '1' && end[1] <= '9');
    const long column = std::strtol(end + 1, &end, 10);
    const std::string_view rest = std::string_view(message).substr(static_cast<size_t>(end - message.c_str()));
    const std::vector<std::string_view> lines = Lines(bytes);
    Require(line >= 1 && static_cast<size_t>(line) <= lines.size());
    const std::string_view text = lines[line - 1];
    const size_t at = ByteOfColumn(text, column);
    if (rest.starts_with(": '")) {
        const size_t close = rest.rfind("' is ");
        Require(close != std::string_view::npos && close > 3);
        Require(text.substr(at).starts_with(rest.substr(3, close - 3)));
    } else if (rest != ": the text is not UTF-8") {
        Require(rest.starts_with(": ") && text.substr(0, text.find('#')).find_first_not_of(" \t") != std::string_view::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the decimal separator besides the point; the rest is the file.
    if (size == 0)
        return 0;
    static const char* const kSeparators[] = {"", ",", ";", "\xD9\xAB"};  // U+066B ARABIC DECIMAL SEPARATOR
    const kurvo::PointsSyntax syntax{kSeparators[data[0] % 4]};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    kurvo::fault::Clear();
    try {
        CheckAccepted(bytes, kurvo::ParsePoints(bytes, std::string(kName), syntax), syntax.decimalSeparator);
    } catch (const kurvo::Error& e) {
        CheckRefused(bytes, e.Message());
    }
    Require(std::fetestexcept(kurvo::fault::kFaultFlags) == 0);
    return 0;
}
