/*
 * Finds the shipped lessons in the program's resources and keeps the list of recent files. That
 * list lives in the user's settings alone: each change reads it, edits the copy and writes it
 * back, so no copy in memory can go stale. The dialog for a title and note is built anew for each
 * question.
 */
#include "app/window/lesson_menus.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/text/translation.h"

namespace kurvo {

namespace {

constexpr const char* kShippedFolder = ":/lessons";
constexpr const char* kRecentSetting = "lessons/recent";

void SaveRecent(const QStringList& paths)
{
    UserSettings().setValue(kRecentSetting, paths.mid(0, kRecentLessonCount));
}

}  // namespace

QStringList ShippedLessons()
{
    QStringList paths;
    const QDir folder(kShippedFolder);
    for (const QString& name : folder.entryList({"*.kurvo"}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

QString ShownText(const LessonText& text)
{
    // Any language other than English gets the Russian text.
    return QString::fromStdString(CurrentLanguage() == Language::English ? text.en : text.ru);
}

QStringList RecentLessons()
{
    // Cut on reading as well as on writing, so a longer list found in the settings still keeps to
    // the limit.
    return UserSettings().value(kRecentSetting).toStringList().mid(0, kRecentLessonCount);
}

void RememberLesson(const QString& path)
{
    QStringList paths = RecentLessons();
    // Removing before prepending moves a known path to the front without a duplicate: b remembered
    // in a, b, c gives b, a, c. Paths are compared as strings, so two spellings of one file are
    // two entries.
    paths.removeAll(path);
    paths.prepend(path);
    SaveRecent(paths);
}

void ForgetLesson(const QString& path)
{
    QStringList paths = RecentLessons();
    paths.removeAll(path);
    SaveRecent(paths);
}

std::optional<LessonTexts> AskLessonTexts(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName("LessonTextsDialog");
    dialog.setWindowTitle(QCoreApplication::translate("kurvo::LessonMenus", "Урок"));
    auto* title = new QLineEdit(&dialog);
    auto* note = new QPlainTextEdit(&dialog);
    note->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QCoreApplication::translate("kurvo::LessonMenus", "Название:"), title);
    layout->addRow(QCoreApplication::translate("kurvo::LessonMenus", "Заметка для класса:"), note);
    layout->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const std::string titleText = title->text().toStdString();
    const std::string noteText = note->toPlainText().toStdString();
    // The one text typed serves both languages, so the lesson reads the same whichever is current.
    return LessonTexts{{titleText, titleText}, {noteText, noteText}};
}

}  // namespace kurvo
