/*
 * Builds an error's message from a text and its optional argument.
 */
#include "runtime/error.h"

namespace kurvo {

// The base is initialized before argument is moved from, so both FillIn calls see it whole.
Error::Error(const std::string& text, std::optional<std::string> argument)
    : std::runtime_error(FillIn(text, argument)), text_(text), argument_(std::move(argument)),
      message_(FillIn(text_, argument_))
{
}

std::string FillIn(const std::string& text, const std::optional<std::string>& argument)
{
    const size_t at = text.find("%s");
    if (!argument || at == std::string::npos)
        return text;
    return text.substr(0, at) + *argument + text.substr(at + 2);
}

std::string ErrorReportText(const std::string& message)
{
    // A letter or a UTF-8 byte gets a period, "." or ")" does not; the cast keeps bytes from 0x80
    // up positive.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

}  // namespace kurvo
