#include "runtime/convert.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo {

FormatSettings Format;

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexDigit(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

size_t SkipBlanks(const std::string& s, size_t i)
{
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

// The C library's number conversions follow the process locale, which the window toolkit sets
// from the user's environment. Ours have their own separator setting, so they run the library in
// the "C" locale, whatever the process has chosen.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

class CLocaleScope {
public:
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

[[noreturn]] void NotAnInteger(const std::string& text)
{
    throw Error(kNotAnInteger, text);
}

[[noreturn]] void NotAFloat(const std::string& text)
{
    throw Error(kNotAReal, text);
}

// Length of the hexadecimal prefix at i ("$", "x", "X", "0x", "0X"), or 0 if there is none.
size_t HexPrefix(const std::string& s, size_t i)
{
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X'))
        return 1;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X'))
        return 2;
    return 0;
}

}  // namespace

int32_t StrToInt(const std::string& text)
{
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    if (size_t prefix = HexPrefix(text, i)) {
        i += prefix;
        uint32_t pattern = 0;
        size_t digits = 0;
        for (; i < text.size(); ++i, ++digits) {
            int d = HexDigit(text[i]);
            if (d < 0 || digits == 8)
                NotAnInteger(text);
            pattern = pattern << 4 | static_cast<uint32_t>(d);
        }
        if (digits == 0)
            NotAnInteger(text);
        return static_cast<int32_t>(negative ? 0u - pattern : pattern);
    }

    int64_t magnitude = 0;
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        if (!IsDigit(text[i]))
            NotAnInteger(text);
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > int64_t{1} << 31)
            NotAnInteger(text);
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (digits == 0 || value > INT32_MAX)
        NotAnInteger(text);
    return static_cast<int32_t>(value);
}

long double StrToFloat(const std::string& text)
{
    const std::string& sep = Format.DecimalSeparator;
    std::string plain;  // the number in the C library's own syntax
    size_t i = SkipBlanks(text, 0);
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        plain += text[i++];

    size_t mantissaDigits = 0;
    bool separatorSeen = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        } else if (!separatorSeen && !sep.empty() && text.compare(i, sep.size(), sep) == 0) {
            plain += '.';
            i += sep.size();
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        NotAFloat(text);

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            NotAFloat(text);
    }
    if (SkipBlanks(text, i) != text.size())
        NotAFloat(text);

    fault::Preserve keepFlags;  // an overflowing text is refused, not a fault
    errno = 0;
    long double value = strtold_l(plain.c_str(), nullptr, CLocale());
    if (errno == ERANGE && std::isinf(value))
        NotAFloat(text);
    return value;
}

std::string FloatToStr(long double v)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";
    if (v == 0)
        return "0";

    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buf[64];
    {
        CLocaleScope c;
        std::snprintf(buf, sizeof buf, "%.14Le", v);
    }
    std::string s = buf;
    bool negative = s[0] == '-';
    size_t start = negative ? 1 : 0;
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(start, 1) + s.substr(start + 2, e - start - 2);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0" + Format.DecimalSeparator + std::string(-exponent - 1, '0') + digits;
        } else if (digits.size() <= static_cast<size_t>(exponent) + 1) {
            out += digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, exponent + 1) + Format.DecimalSeparator + digits.substr(exponent + 1);
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += Format.DecimalSeparator + digits.substr(1);
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::string IntToStr(int64_t v)
{
    return std::to_string(v);
}

namespace {

// Whether Round(v) is a 64-bit integer; no fault for any v, a NaN included.
bool RoundFits(long double v)
{
    const long double r = std::nearbyintl(v);
    return std::isgreaterequal(r, -0x1p63L) && std::isless(r, 0x1p63L);
}

}  // namespace

int64_t Round(long double v)
{
    if (!RoundFits(v))
        fault::Raise(FE_INVALID);
    return static_cast<int64_t>(std::nearbyintl(v));
}

long double RoundToHundredths(long double v)
{
    // From 2^63/100 on the hundredfold is a whole number in extended precision, its own rounding,
    // but one that no 64-bit integer holds, and dividing it by 100 again need not give v back: the
    // value stays as it is. Below 2^1000 v·100 cannot overflow.
    constexpr long double kNoOverflow = 0x1p1000L;
    if (std::isless(std::fabs(v), kNoOverflow) && RoundFits(v * 100))
        return static_cast<long double>(Round(v * 100)) / 100;
    return v;
}

std::string HundredthsText(long double v)
{
    return FloatToStr(RoundToHundredths(v));
}

std::string SignificantText(long double v, int digits)
{
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, digits);
    return std::string(text, end);
}

}  // namespace kurvo
