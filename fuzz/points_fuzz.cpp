// libFuzzer target for the points file, on raw bytes: any encoding, separator, length and number,
// with the decimal separator given or guessed and sometimes a limit of a few points. An accepted
// file gives finite points, in order, one for each line with values other than the header, each
// value strtold of its text (unquoted, with the separator given or guessed) and its exact decimal;
// a refused one names "NAME:LINE:COLUMN" with the line and column within the text (UTF-16 decoded),
// the line past the limit, or says that it holds no points. The model of the file (encodings,
// lines, the guess, values) is written apart from the reader.
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cctype>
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

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

// How the target asks for the file to be read: the decimal separator given (none: guessed) and
// the most points taken.
struct Asked {
    std::string separator;
    int64_t mostPoints;
};

void AppendCodePoint(std::string& out, uint32_t c)
{
    const int extra = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static const unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[extra] | (c >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k)
        out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

// The file's text: UTF-8 without its byte-order mark, or UTF-16 after its mark turned into UTF-8.
// A UTF-16 text stops where a unit is cut short or a surrogate is unpaired: `broken` then.
struct Decoded {
    std::string text;
    bool broken = false;
};

Decoded Decode(std::string_view bytes)
{
    const bool little = bytes.starts_with("\xFF\xFE"), big = bytes.starts_with("\xFE\xFF");
    if (!little && !big) {
        if (bytes.starts_with("\xEF\xBB\xBF"))
            bytes.remove_prefix(3);
        return {std::string(bytes)};
    }
    Decoded decoded;
    auto unit = [&](size_t k) {
        const auto a = static_cast<unsigned char>(bytes[k]), b = static_cast<unsigned char>(bytes[k + 1]);
        return static_cast<uint32_t>(little ? a | b << 8 : a << 8 | b);
    };
    for (size_t k = 2; k < bytes.size(); k += 2) {
        if (k + 2 > bytes.size())
            return decoded.broken = true, decoded;
        uint32_t c = unit(k);
        if (c >= 0xDC00 && c <= 0xDFFF)
            return decoded.broken = true, decoded;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (k + 4 > bytes.size() || unit(k + 2) < 0xDC00 || unit(k + 2) > 0xDFFF)
                return decoded.broken = true, decoded;
            c = 0x10000 + (c - 0xD800) * 0x400 + (unit(k + 2) - 0xDC00);
            k += 2;
        }
        AppendCodePoint(decoded.text, c);
    }
    return decoded;
}

// The text's lines as the user sees them: cut at line feeds, a carriage return before one dropped.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Whether a line is UTF-8: shortest forms of code points up to U+10FFFF, no surrogates.
bool IsUtf8(std::string_view line)
{
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const int extra = lead < 0x80 ? 0 : lead >= 0xC0 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2
                        : lead >= 0xF0 && lead < 0xF8                 ? 3
                                                                      : -1;
        if (extra < 0 || line.size() - i <= static_cast<size_t>(extra))
            return false;
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += 1 + extra;
    }
    return true;
}

// A line's text before its comment, which starts at the first "#", quoted or not.
std::string_view Content(std::string_view line)
{
    return line.substr(0, line.find('#'));
}

// The separator guessed when none is given: the comma when some line shows a decimal comma (a
// comma between two digits where a semicolon or a tab parts the values) and no line with digits
// parts its values by commas alone. Quoted text counts for none of this.
std::string GuessedSeparator(const std::vector<std::string_view>& lines)
{
    bool shown = false;
    for (std::string_view line : lines) {
        std::string outside;  // the line with its quoted stretches and quotes as NUL bytes
        bool inQuotes = false;
        for (char c : Content(line)) {
            inQuotes = inQuotes != (c == '"');
            outside += inQuotes || c == '"' ? '\0' : c;
        }
        if (outside.find(',') == std::string::npos)
            continue;
        if (outside.find_first_of(";\t") == std::string::npos) {
            if (outside.find_first_of("0123456789") != std::string::npos)
                return "";
            continue;
        }
        for (size_t i = 1; i + 1 < outside.size(); ++i)
            shown = shown || (outside[i] == ',' && std::isdigit(static_cast<unsigned char>(outside[i - 1])) &&
                              std::isdigit(static_cast<unsigned char>(outside[i + 1])));
    }
    return shown ? "," : "";
}

// The decimal separators besides the point: outside quotes the one given or guessed; inside them
// the one given, or the comma.
struct Separators {
    std::string outside, quoted;
};

// A value of a line: its text without quotes, where it starts, whether it stood in quotes.
struct Token {
    std::string_view text;
    size_t at;
    bool quoted;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether c parts values: a comma or a semicolon that is not the decimal separator.
bool Parts(char c, std::string_view separator)
{
    return (c == ',' || c == ';') && separator != std::string_view(&c, 1);
}

// The value that starts at `at`: in quotes when a closing quote ends it at a blank, a parting
// character or the line's end; else up to the first of those. `at` is moved past it.
Token ValueAt(std::string_view line, size_t& at, std::string_view separator)
{
    auto ends = [&](size_t k) { return k == line.size() || IsBlank(line[k]) || Parts(line[k], separator); };
    const size_t start = at;
    if (start < line.size() && line[start] == '"') {
        const size_t close = line.find('"', start + 1);
        if (close != std::string_view::npos && ends(close + 1)) {
            at = close + 1;
            return {line.substr(start + 1, close - start - 1), start + 1, true};
        }
    }
    while (!ends(at))
        ++at;
    return {line.substr(start, at - start), start, false};
}

// The values of a line's content: between two of them blanks, with at most one parting character
// among them; a parting character with nothing on one side leaves an empty value there.
std::vector<Token> Tokens(std::string_view line, std::string_view separator)
{
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    line = line.substr(0, line.find_last_not_of(" \t") + 1);
    std::vector<Token> tokens;
    for (size_t at = first;;) {
        tokens.push_back(ValueAt(line, at, separator));
        if (at == line.size())
            return tokens;
        while (IsBlank(line[at]))
            ++at;
        if (Parts(line[at], separator))
            for (++at; at < line.size() && IsBlank(line[at]);)
                ++at;
    }
}

// A decimal number in the C library's form, or nothing: a sign, digits with one point (or the
// separator), an exponent.
std::optional<std::string> PlainNumber(std::string_view token, std::string_view separator)
{
    if (token.empty())
        return std::nullopt;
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

std::optional<std::string> PlainNumber(const Token& token, const Separators& separators)
{
    return PlainNumber(token.text, token.quoted ? separators.quoted : separators.outside);
}

// "nan", "inf" or "infinity" in any case, with a sign or without.
bool IsNonFiniteWord(std::string_view text)
{
    if (text.starts_with('+') || text.starts_with('-'))
        text.remove_prefix(1);
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

// A header: the first line with values, none of them empty, a number or a non-finite word.
bool IsHeader(const std::vector<Token>& tokens, const Separators& separators)
{
    for (const Token& token : tokens)
        if (token.text.empty() || PlainNumber(token, separators) || IsNonFiniteWord(token.text))
            return false;
    return true;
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
void CheckValue(long double value, const kurvo::DecimalNumber& exact, const Token& token, const Separators& separators)
{
    Require(std::isfinite(value));
    const std::optional<std::string> plain = PlainNumber(token, separators);
    Require(plain.has_value());
    const long double read = Strtold(*plain);
    Require(SameValue(value, read));
    Require(Strtold(exact.significand + "e" + std::to_string(exact.exponent)) == value);
    Require(exact.significand == "0" || exact.significand.back() != '0');  // trailing zeros in the exponent
}

// The file as the model reads it: its lines, the separators, and the values of each line.
struct Model {
    std::vector<std::string_view> lines;
    Separators separators;
    std::vector<std::vector<Token>> tokens;  // of each line
};

Model ModelOf(std::string_view text, const Asked& asked)
{
    Model model;
    model.lines = Lines(text);
    model.separators.outside = asked.separator.empty() ? GuessedSeparator(model.lines) : asked.separator;
    model.separators.quoted = asked.separator.empty() ? "," : asked.separator;
    for (std::string_view line : model.lines)
        model.tokens.push_back(Tokens(Content(line), model.separators.outside));
    return model;
}

// The lines (indices) that hold points: those with values, the header left out.
std::vector<size_t> PointLines(const Model& model)
{
    std::vector<size_t> lines;
    bool first = true;
    for (size_t k = 0; k < model.lines.size(); ++k) {
        if (model.tokens[k].empty())
            continue;
        if (!std::exchange(first, false) || !IsHeader(model.tokens[k], model.separators))
            lines.push_back(k);
    }
    return lines;
}

// An accepted file: UTF-8 text, one point for each line with values after the header, in order,
// no more than asked for.
void CheckAccepted(const Model& model, const kurvo::PointsData& points, const Asked& asked)
{
    Require(points.x.size() == points.y.size() && points.xText.size() == points.x.size() &&
            points.yText.size() == points.x.size() && points.name == kName);
    for (std::string_view line : model.lines)
        Require(IsUtf8(line));
    const std::vector<size_t> lines = PointLines(model);
    Require(lines.size() == points.x.size() && !lines.empty() && points.Count() <= asked.mostPoints);
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::vector<Token>& tokens = model.tokens[lines[k]];
        Require(tokens.size() == 2);
        CheckValue(points.x[k], points.xText[k], tokens[0], model.separators);
        CheckValue(points.y[k], points.yText[k], tokens[1], model.separators);
    }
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

// "LINE:COLUMN" just past a text: its line feeds counted, and the characters after the last.
std::string PlaceAfter(std::string_view text)
{
    const size_t lineStart = text.rfind('\n') + 1;
    long characters = 0;
    for (char c : text.substr(lineStart))
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return std::to_string(std::count(text.begin(), text.end(), '\n') + 1) + ":" + std::to_string(characters + 1);
}

// A number read from a message at `at`, `at` moved past it; nothing when there is no digit.
std::optional<long> NumberAt(std::string_view message, size_t& at)
{
    const size_t start = at;
    long number = 0;
    for (; at < message.size() && message[at] >= '0' && message[at] <= '9' && at - start < 12; ++at)
        number = number * 10 + (message[at] - '0');
    if (at == start || message[start] == '0')
        return std::nullopt;
    return number;
}

// The limit's refusal after "NAME:LINE:", " MOST points is the limit…": LINE is the line that
// would hold the point past the most asked for.
void CheckLimit(const Model& model, long line, std::string_view rest, const Asked& asked)
{
    Require(rest.starts_with(" " + std::to_string(asked.mostPoints) + " points is the limit"));
    const std::vector<size_t> lines = PointLines(model);
    Require(static_cast<int64_t>(lines.size()) > asked.mostPoints &&
            lines[static_cast<size_t>(asked.mostPoints)] + 1 == static_cast<size_t>(line));
}

// A refused file: "NAME:LINE:COLUMN" with the line one of the file's and the column within it or
// just past its end, or "NAME holds no points", or the limit's refusal. A quoted value stands in
// the file at that place; a line not UTF-8 is one; any other fault is on a line with values.
void CheckRefused(const Model& model, std::string_view message, const Asked& asked)
{
    if (message == std::string(kName) + " holds no points")
        return;
    Require(message.starts_with(std::string(kName) + ":"));
    size_t at = kName.size() + 1;
    const std::optional<long> line = NumberAt(message, at);
    Require(line.has_value() && at + 1 < message.size() && message[at++] == ':');
    if (message[at] == ' ')
        return CheckLimit(model, *line, message.substr(at), asked);
    const std::optional<long> column = NumberAt(message, at);
    Require(column.has_value() && static_cast<size_t>(*line) <= model.lines.size());
    const std::string_view rest = message.substr(at), text = model.lines[*line - 1];
    const size_t byte = ByteOfColumn(text, *column);
    if (rest.starts_with(": '")) {
        const size_t close = rest.rfind("' is ");
        Require(close != std::string_view::npos && close > 3);
        Require(text.substr(byte).starts_with(rest.substr(3, close - 3)));
    } else if (rest == ": the text is not UTF-8") {
        Require(!IsUtf8(text));
    } else {
        Require(rest.starts_with(": ") && !model.tokens[*line - 1].empty());
    }
}

// A UTF-16 file cut short or with an unpaired surrogate: refused at the place in the decoded text
// where the fault starts.
void CheckBroken(const Decoded& decoded, std::string_view message)
{
    Require(message == std::string(kName) + ":" + PlaceAfter(decoded.text) + ": the text is not UTF-16");
}

// How the first byte asks for the file to be read: it picks the separator, and sometimes a limit
// of a few points.
Asked AskedBy(uint8_t first)
{
    static const char* const kSeparators[] = {"", ",", ";", "\xD9\xAB", "."};  // U+066B ARABIC DECIMAL SEPARATOR
    const unsigned pick = first / 5;
    return {kSeparators[first % 5], pick % 4 == 1 ? 1 + pick / 4 % 4 : kurvo::kMostPoints};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte says how to read; the rest is the file.
    if (size == 0)
        return 0;
    const Asked asked = AskedBy(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Decoded decoded = Decode(bytes);
    kurvo::fault::Clear();
    try {
        const kurvo::PointsData points =
            kurvo::ParsePoints(bytes, std::string(kName), {asked.separator, asked.mostPoints});
        Require(!decoded.broken);
        CheckAccepted(ModelOf(decoded.text, asked), points, asked);
    } catch (const kurvo::Error& e) {
        if (decoded.broken)
            CheckBroken(decoded, e.Message());
        else
            CheckRefused(ModelOf(decoded.text, asked), e.Message(), asked);
    }
    Require(std::fetestexcept(kurvo::fault::kFaultFlags) == 0);
    return 0;
}
