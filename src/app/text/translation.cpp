/*
 * Keeps one process-wide language state and switches two translators by it, the program's English
 * one and Qt's Russian one. SetLanguage changes both; KeepQtTextsEnglish holds Qt's texts back
 * whatever the language. The saved choices live apart in QSettings: reading or saving them does
 * not switch the current language.
 */
#include "app/text/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "runtime/text.h"

namespace kurvo {

namespace {

constexpr const char* kEnglishTranslation = ":/i18n/kurvo_en.qm";
constexpr const char* kLanguageSetting = "language";
constexpr const char* kLectureSetting = "lecture";

// Qt's own texts (the file dialog's, the standard buttons') in Russian, from Debian's
// qt6-translations-l10n; Qt's source texts are English.
constexpr const char* kQtRussianTranslation = "qtbase_ru";

struct TranslationState {
    Language language = Language::Russian;
    bool qtTextsSet = false;  // Qt's texts follow `language`
    // Once set it stays set, and SetQtTexts then never installs the Russian texts.
    bool qtTextsEnglish = false;
    QTranslator english;
    QTranslator qtRussian;
};

// Built at the first call, then shared by all callers. The translators must live on while
// installed, which a static gives them.
TranslationState& Translation()
{
    static TranslationState state;
    return state;
}

}  // namespace

QSettings UserSettings()
{
    return QSettings("kurvo", "kurvo");
}

std::string LanguageCode(Language language)
{
    return language == Language::English ? "en" : "ru";
}

std::optional<Language> LanguageOfCode(const std::string& code)
{
    // Compares with LanguageCode's own results, so the codes are spelled in one place. The match
    // is exact: "EN" or an empty text gives nullopt.
    for (Language language : {Language::Russian, Language::English})
        if (code == LanguageCode(language))
            return language;
    return std::nullopt;
}

namespace {

// Without the translations package Qt's texts stay English.
void SetQtTexts(TranslationState& state, Language language)
{
    // The file is loaded only if Russian is wanted and allowed. In all other cases, a failed load
    // included, the translator is removed, which does no harm if it was not installed.
    if (language == Language::Russian && !state.qtTextsEnglish &&
        state.qtRussian.load(kQtRussianTranslation, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&state.qtRussian);
    else
        QCoreApplication::removeTranslator(&state.qtRussian);
    state.qtTextsSet = true;
}

}  // namespace

void KeepQtTextsEnglish()
{
    TranslationState& state = Translation();
    // Set before SetQtTexts, which reads it: Russian texts already installed are then taken out
    // again.
    state.qtTextsEnglish = true;
    SetQtTexts(state, state.language);
}

void SetLanguage(Language language)
{
    TranslationState& state = Translation();
    // The state starts as Russian, so a first SetLanguage(Russian) would look like no change;
    // qtTextsSet makes it install Qt's Russian texts all the same.
    if (language != state.language || !state.qtTextsSet)
        SetQtTexts(state, language);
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
    // A setting that is absent reads as an empty text, which is no code, and so gives Russian.
    return LanguageOfCode(code.toStdString()).value_or(Language::Russian);
}

void SaveLanguage(Language language)
{
    UserSettings().setValue(kLanguageSetting, QString::fromStdString(LanguageCode(language)));
}

bool SavedLectureMode()
{
    return UserSettings().value(kLectureSetting, false).toBool();
}

void SaveLectureMode(bool on)
{
    UserSettings().setValue(kLectureSetting, on);
}

QString Translated(const std::string& text)
{
    return QCoreApplication::translate(kTextContext, text.c_str());
}

std::string TranslatedMessage(const Error& error)
{
    // The text is looked up with its placeholder still in it, as the translation knows it; once
    // filled in, it would find no match.
    return FillIn(Translated(error.Text()).toStdString(), error.Argument());
}

}  // namespace kurvo
