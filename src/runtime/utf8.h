// UTF-8 validity of the program's own texts (std::string). The standard library has no check, and
// Qt's (QStringDecoder) is not available below the window.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kurvo {

// Where the text stops being UTF-8 (every character in its shortest encoding, none a surrogate or
// beyond U+10FFFF), npos when it is UTF-8 throughout.
size_t InvalidUtf8At(std::string_view text);

// The number of characters of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<size_t> Utf8Length(std::string_view text);

}  // namespace kurvo
