// The lessons the window offers: those that come with Kurvo, compiled in under :/lessons (the
// same files as share/kurvo/lessons), and the lesson files opened or saved last, which the user's
// settings remember.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "commands/lesson.h"

namespace kurvo {

inline constexpr int kRecentLessonCount = 8;

// The shipped lessons' paths, in the order of their file names.
QStringList ShippedLessons();

// The text in the language of the captions.
QString ShownText(const LessonText& text);

// Most recent first, at most kRecentLessonCount.
QStringList RecentLessons();
void RememberLesson(const QString& path);
void ForgetLesson(const QString& path);

// A title and a note for a lesson that has none, asked in a small dialog; nothing when cancelled.
struct LessonTexts {
    LessonText title, note;
};
std::optional<LessonTexts> AskLessonTexts(QWidget* parent);

}  // namespace kurvo
