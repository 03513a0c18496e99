#include "conversion_properties.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string_view>

#include "fuzz_check.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace kurvo::fuzz {

namespace {

constexpr std::string_view kDigits = "0123456789";

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

bool AllOf(std::string_view text, std::string_view alphabet)
{
    return text.find_first_not_of(alphabet) == std::string_view::npos;
}

// Takes one "+" or "-" off the front; whether it was "-".
bool TakeSign(std::string_view& text)
{
    if (text.empty() || (text[0] != '+' && text[0] != '-'))
        return false;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

std::string_view WithoutLeadingBlanks(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return text;
}

// The grammar of an integer text, read by the C library: nothing when the text is not one.
std::optional<int32_t> GrammarInt(std::string_view text)
{
    text = WithoutLeadingBlanks(text);
    const bool negative = TakeSign(text);
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!text.starts_with(prefix))
            continue;
        const std::string hex(text.substr(prefix.size()));
        if (hex.empty() || hex.size() > 8 || !AllOf(hex, "0123456789abcdefABCDEF"))
            return std::nullopt;
        const auto pattern = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
        return static_cast<int32_t>(negative ? 0u - pattern : pattern);
    }
    if (text.empty() || !AllOf(text, kDigits))
        return std::nullopt;
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
    if (text.size() > 10)
        return std::nullopt;
    const long long magnitude = std::strtoll(std::string(text).c_str(), nullptr, 10);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// The grammar of a real text with the separator `separator`, read by the C library's strtold:
// nothing when the text is not one or its value is beyond the extended range.
std::optional<long double> GrammarFloat(std::string_view text, std::string_view separator)
{
    text = WithoutLeadingBlanks(text);
    text.remove_suffix(text.size() - (text.find_last_not_of(' ') + 1));  // npos + 1 == 0
    std::string plain;
    const size_t e = std::min(text.find_first_of("eE"), text.size());
    std::string_view mantissa = text.substr(0, e);
    if (TakeSign(mantissa))
        plain += '-';
    const size_t at = separator.empty() ? std::string_view::npos : mantissa.find(separator);
    const std::string_view whole = mantissa.substr(0, at);
    const std::string_view fraction = at == std::string_view::npos ? "" : mantissa.substr(at + separator.size());
    if (whole.size() + fraction.size() == 0 || !AllOf(whole, kDigits) || !AllOf(fraction, kDigits))
        return std::nullopt;
    plain += std::string(whole) + "." + std::string(fraction);
    if (e < text.size()) {
        std::string_view exponent = text.substr(e + 1);
        plain += TakeSign(exponent) ? "e-" : "e";
        if (exponent.empty() || !AllOf(exponent, kDigits))
            return std::nullopt;
        plain += exponent;
    }
    fault::Preserve keep;  // the library's overflow is the answer here, not a fault of the conversions
    const long double value = strtold_l(plain.c_str(), nullptr, CLocale());
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// FloatToStr by printf: "%.15Lg" has its thresholds of notation, with "E", the program's separator
// and the exponent's sign and leading zeros dropped.
std::string PrintfFloatText(long double value)
{
    if (value == 0)
        return "0";
    char buffer[64];
    locale_t previous = uselocale(CLocale());
    std::snprintf(buffer, sizeof buffer, "%.15Lg", value);
    uselocale(previous);
    std::string text = buffer;
    std::string exponent;
    if (const size_t e = text.find('e'); e != std::string::npos) {
        const int power = std::atoi(text.c_str() + e + 1);
        exponent = "E" + std::to_string(power);
        text.resize(e);
    }
    if (const size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, Format.DecimalSeparator);
    return text + exponent;
}

bool SameBits(long double a, long double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckInteger(const std::string& text)
{
    const std::optional<int32_t> expected = GrammarInt(text);
    int32_t value;
    try {
        value = StrToInt(text);
    } catch (const Error& e) {
        Require(!expected && e.Message() == "'" + text + "' is not a valid integer value");
        return;
    }
    Require(expected && value == *expected);
    Require(IntToStr(value) == std::to_string(value) && StrToInt(IntToStr(value)) == value);
}

void CheckFloat(const std::string& text)
{
    const std::optional<long double> expected = GrammarFloat(text, Format.DecimalSeparator);
    long double value;
    try {
        value = StrToFloat(text);
    } catch (const Error& e) {
        Require(!expected && e.Message() == "'" + text + "' is not a valid floating point value");
        return;
    }
    Require(expected && SameBits(value, *expected) && std::isfinite(value));
    const std::string shown = FloatToStr(value);
    Require(shown == PrintfFloatText(value));
    // Read back, the 15 digits give a value that shows as the same text.
    const long double again = StrToFloat(shown);
    const long double tolerance = std::fabs(value) * 1e-14L;
    Require(std::fabs(again - value) <= tolerance && FloatToStr(again) == shown);
}

}  // namespace

void CheckConversions(const std::string& text)
{
    fault::Clear();
    CheckInteger(text);
    CheckFloat(text);
    Require(std::fetestexcept(fault::kFaultFlags) == 0);  // conversions leave no fault behind
}

}  // namespace kurvo::fuzz
