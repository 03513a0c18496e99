// The language of the window's texts: Russian, as the program writes them, or English.
#pragma once

#include <optional>
#include <string>

namespace kurvo {

enum class Language { Russian, English };

// "ru" and "en", as --lang and the settings name them.
std::string LanguageCode(Language language);
std::optional<Language> LanguageOfCode(const std::string& code);

}  // namespace kurvo
