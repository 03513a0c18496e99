// The application's own settings: its title, its look, and the number format of the user's locale.
#pragma once

#include <QFont>
#include <QLocale>
#include <string>

namespace kurvo {

// The title of the main window and of the error report.
inline constexpr const char* kApplicationTitle = "Kurvo";

// The window's font: narrow enough that the formula template of Label1 leaves room for the
// entry boxes set into it, with Cyrillic glyphs for the Russian captions.
inline constexpr const char* kWindowFontFamily = "DejaVu Sans Condensed";
inline constexpr int kWindowFontPixelSize = 11;
QFont WindowFont();

// The decimal separator that numbers are read and written with in this locale.
std::string DecimalSeparator(const QLocale& locale);

// Drops Qt's notice that XDG_RUNTIME_DIR is unset (Kurvo keeps nothing there, and the notice is
// all a user without a session manager would see); every other Qt message goes on as before.
// Call before QApplication exists.
void QuietRuntimeDirNotice();

// Settings that the window and the batch mode rely on: call once, after the application object
// (QApplication, or the batch mode's QGuiApplication) exists.
void SetUpApplication();

}  // namespace kurvo
