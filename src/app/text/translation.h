// The window's texts in the chosen language, through Qt's translation: the Russian texts of the
// program are the source, and the English translation is built into the program.
#pragma once

#include <QSettings>
#include <QString>
#include <string>

#include "app/text/language.h"
#include "runtime/error.h"

namespace kurvo {

// Installs the translation of the language (none for Russian), and Qt's own translation for its
// dialogs and buttons (English is Qt's own). Qt then sends every widget a LanguageChange event.
void SetLanguage(Language language);

// Qt's own texts stay English whatever the language: for the batch mode, whose lines scripts read
// (a file error's reason among them).
void KeepQtTextsEnglish();
Language CurrentLanguage();

// The language the user last chose in the window; Russian before any choice.
Language SavedLanguage();
void SaveLanguage(Language language);

// Where the window's choices are remembered for the user.
QSettings UserSettings();
// Whether the user last left the window in lecture mode; off before any choice.
bool SavedLectureMode();
void SaveLectureMode(bool on);

// A text made below the window (a KURVO_TEXT constant), in the current language.
QString Translated(const std::string& text);

// The error's message in the current language: its text translated, then its argument set in.
std::string TranslatedMessage(const Error& error);

}  // namespace kurvo
