/*
 * Switches the program's texts between Russian, which needs no translator, and English, which
 * installs one. The current language is process-wide state changed by SetLanguage alone; the saved
 * one is a separate setting that the caller must read and apply.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

#include "runtime/text.h"

namespace kurvo {

namespace {

constexpr const char* kEnglishTranslation = ":/i18n/kurvo_en.qm";
constexpr const char* kLanguageSetting = "language";

struct TranslationState {
    // Matches the start, when no translator is installed.
    Language language = Language::Russian;
    QTranslator english;
};

TranslationState& Translation()
{
    static TranslationState state;
    return state;
}

QSettings UserSettings()
{
    return QSettings("kurvo", "kurvo");
}

}  // namespace

std::string LanguageCode(Language language)
{
    return language == Language::English ? "en" : "ru";
}

// An unknown code gives nullopt, and the caller picks the default.
std::optional<Language> LanguageOfCode(const std::string& code)
{
    for (Language language : {Language::Russian, Language::English})
        if (code == LanguageCode(language))
            return language;
    return std::nullopt;
}

void SetLanguage(Language language)
{
    TranslationState& state = Translation();
    // Choosing the current language again neither reloads nor reinstalls the translator.
    if (language == state.language)
        return;
    if (language == Language::English) {
        // The translation is a resource of the program: only a broken build lacks it.
        if (!state.english.load(kEnglishTranslation))
            qFatal("kurvo: %s is missing", kEnglishTranslation);
        QCoreApplication::installTranslator(&state.english);
    } else {
        QCoreApplication::removeTranslator(&state.english);
    }
    state.language = language;
}

Language CurrentLanguage()
{
    return Translation().language;
}

Language SavedLanguage()
{
    const QString code = UserSettings().value(kLanguageSetting).toString();
    // No saved value, or one that is no code, falls back to Russian.
    return LanguageOfCode(code.toStdString()).value_or(Language::Russian);
}

void SaveLanguage(Language language)
{
    UserSettings().setValue(kLanguageSetting, QString::fromStdString(LanguageCode(language)));
}

QString Translated(const std::string& text)
{
    // Without a translation for the text, Qt gives back the text itself.
    return QCoreApplication::translate(kTextContext, text.c_str());
}

std::string TranslatedMessage(const Error& error)
{
    // Translation comes before the argument is set in, since the lookup needs the unfilled text.
    return FillIn(Translated(error.Text()).toStdString(), error.Argument());
}

}  // namespace kurvo
