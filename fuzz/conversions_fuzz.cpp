// libFuzzer target for the conversions alone, at full speed: StrToInt, StrToFloat, FloatToStr and
// IntToStr on any text, against their grammar (fuzz/conversion_properties.h).
#include <cstdint>
#include <string>

#include "conversion_properties.h"
#include "runtime/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the decimal separator: the point, the comma, or a character of two bytes.
    if (size == 0)
        return 0;
    static const char* const kSeparators[] = {".", ",", "\xD9\xAB"};  // U+066B ARABIC DECIMAL SEPARATOR
    kurvo::Format.DecimalSeparator = kSeparators[data[0] % 3];
    kurvo::fuzz::CheckConversions(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
