/*
 * Decodes the text one character at a time and gives the offset of the first bad character's lead
 * byte, not of the byte that failed.
 */
#include "runtime/utf8.h"

#include <cstdint>

namespace kurvo {

size_t InvalidUtf8At(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length;
        char32_t c;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07;
        } else {
            // A continuation byte (80 to BF) without a lead, or F8 and above.
            return i;
        }
        // Keeps the loop below from reading past the end.
        if (text.size() - i < length)
            return i;
        for (size_t j = 1; j < length; ++j) {
            const auto byte = static_cast<unsigned char>(text[i + j]);
            if ((byte & 0xC0) != 0x80)
                return i;
            c = c << 6 | (byte & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        // C0 80 decodes to 0, below 0x80 for length 2, so it is refused.
        if (c < kShortest[length] || c > 0x10FFFF || surrogate)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

}  // namespace kurvo
