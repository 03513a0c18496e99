// libFuzzer target for the text conversions: no input may crash them or trip a sanitizer, every
// refused text is refused with its own message, and every accepted number survives a round trip
// through the program's own formatting.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckInteger(const std::string& text)
{
    int32_t value;
    try {
        value = kurvo::StrToInt(text);
    } catch (const kurvo::Error& e) {
        Require(e.Message() == "'" + text + "' is not a valid integer value");
        return;
    }
    Require(kurvo::StrToInt(kurvo::IntToStr(value)) == value);
}

void CheckFloat(const std::string& text)
{
    long double value;
    try {
        value = kurvo::StrToFloat(text);
    } catch (const kurvo::Error& e) {
        Require(e.Message() == "'" + text + "' is not a valid floating point value");
        return;
    }
    Require(value == value && value - value == 0);  // finite
    long double again = kurvo::StrToFloat(kurvo::FloatToStr(value));
    long double tolerance = (value < 0 ? -value : value) * 1e-14L;
    Require(again - value <= tolerance && value - again <= tolerance);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the decimal separator, the rest is the text.
    if (size == 0)
        return 0;
    kurvo::Format.DecimalSeparator = data[0] % 2 ? "," : ".";
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    kurvo::fault::Clear();
    CheckInteger(text);
    CheckFloat(text);
    Require(std::fetestexcept(kurvo::fault::kFaultFlags) == 0);  // conversions leave no fault behind
    return 0;
}
