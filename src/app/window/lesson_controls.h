// The lessons in the window: the Lessons menu of those that come with Kurvo, the File menu's Open
// and Save and its lesson files opened or saved last, and the title and note of the lesson opened
// last, between the menus and the picture (in the window's title too).
#pragma once

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <functional>

#include "app/window/command_runner.h"
#include "app/window/main_menu.h"
#include "commands/lesson.h"

namespace kurvo {

class LessonControls : public QObject {
    Q_OBJECT

public:
    // The texts on the window and the menus' items; `current` gives the window's session as a
    // lesson, to save.
    LessonControls(QWidget* window, MainMenu& menu, CommandRunner& commands, std::function<Lesson()> current);

    QLabel* Title;
    QPlainTextEdit* Note;  // frameless and read-only; it scrolls when the note is long

    // Reads the lesson file (a path, or a shipped lesson's resource) and tells Opened. A file that
    // cannot be read or checked is an error that changes nothing. True when it was opened.
    bool Open(const QString& path);
    // The lesson of the command line, opened once the window is on screen, so that the data
    // entry's warnings open over it.
    void OpenWhenShown(const QString& path);
    bool Save(const QString& path);
    // File menu: the Open and Save dialogs; a lesson without a title is asked for one.
    void OpenAs();
    void SaveAs();

    // The lesson opened last, whose title, note, view and runs go on to a save; its texts shown.
    const Lesson& Last() const { return lesson_; }
    void Show(const Lesson& lesson);

    // The menus and texts in the current language.
    void ShowCaptions();

signals:
    // A lesson has been read, for the window to show.
    void Opened(const Lesson& lesson);

private:
    void ShowTexts();
    void FillMenus();

    QWidget* window_;
    MainMenu& menu_;
    CommandRunner& commands_;
    std::function<Lesson()> current_;
    Lesson lesson_;
};

}  // namespace kurvo
