// UTF-8 validity of texts read below the window (std::string): the standard library has no check,
// and Qt's (QStringDecoder, which the window uses) is not available there.
#pragma once

#include <cstddef>
#include <string_view>

namespace kurvo {

// Where the text stops being UTF-8 (every character in its shortest encoding, none a surrogate or
// beyond U+10FFFF), npos when it is UTF-8 throughout.
size_t InvalidUtf8At(std::string_view text);

}  // namespace kurvo
