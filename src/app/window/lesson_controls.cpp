/*
 * Moves a lesson between its file, the texts on the window and whoever holds the session. Open
 * reads the file through the command runner, brings the recent list up to date and emits Opened;
 * it leaves lesson_ alone, so the title and note change only once Show is called with the lesson.
 * Save writes what current_ returns at that moment. Both judge success by a local that is set only
 * after the file work has finished, so a failure leaves the texts as they were.
 */
#include "app/window/lesson_controls.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMetaObject>
#include <optional>
#include <utility>

#include "app/application.h"
#include "app/lesson/lesson_file.h"
#include "app/output/error_report.h"
#include "app/window/lesson_menus.h"

namespace kurvo {

namespace {

// Between the menus and the picture.
constexpr QRect kLessonTitlePlace(460, 26, 636, 15);
constexpr QRect kLessonNotePlace(456, 42, 644, 42);

}  // namespace

// The menu and the command runner are kept by reference and must outlive this object. The function
// `current` is stored here and called at each save, so it has to stay callable as long.
LessonControls::LessonControls(QWidget* window, MainMenu& menu, CommandRunner& commands, std::function<Lesson()> current)
    : QObject(window), window_(window), menu_(menu), commands_(commands), current_(std::move(current))
{
    Title = new QLabel(window);
    Title->setObjectName("LessonTitle");
    Title->setGeometry(kLessonTitlePlace);
    // Plain text, so that markup characters in a lesson's title appear as typed.
    Title->setTextFormat(Qt::PlainText);
    QFont bold = window->font();
    bold.setBold(true);
    Title->setFont(bold);
    Note = new QPlainTextEdit(window);
    Note->setObjectName("LessonNote");
    Note->setGeometry(kLessonNotePlace);
    Note->setReadOnly(true);
    Note->setFrameShape(QFrame::NoFrame);
    Note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Note->setFocusPolicy(Qt::NoFocus);
    Note->viewport()->setAutoFillBackground(false);
    Note->document()->setDocumentMargin(1);
    connect(menu_.OpenLesson, &QAction::triggered, this, &LessonControls::OpenAs);
    connect(menu_.SaveLesson, &QAction::triggered, this, &LessonControls::SaveAs);
}

// The title in the window's title and above the picture, the note below it (whole in its
// tooltip), in the current language.
void LessonControls::ShowTexts()
{
    const QString title = ShownText(lesson_.title);
    window_->setWindowTitle(title.isEmpty() ? QString(kApplicationTitle) : QString(kApplicationTitle) + " — " + title);
    Title->setText(title);
    Title->setVisible(!title.isEmpty());
    Note->setPlainText(ShownText(lesson_.note));
    // The paragraph tag makes Qt treat the tooltip as rich text, which it wraps; the note is
    // escaped first, so that a "<" in it stays a character.
    Note->setToolTip(Note->toPlainText().isEmpty() ? QString() : "<p>" + Note->toPlainText().toHtmlEscaped() + "</p>");
    Note->setVisible(!lesson_.note.Empty());
}

// The shipped lessons under their titles, and the recent files under their paths.
void LessonControls::FillMenus()
{
    menu_.Lessons->clear();
    for (const QString& path : ShippedLessons()) {
        QString title = QFileInfo(path).completeBaseName();
        // The base name set above stands when the lesson cannot be read: the empty handler drops
        // the message, and one bad file costs only its own title.
        RunReportingErrors([&] { title = ShownText(ReadLesson(path.toStdString()).title); }, [](const std::string&) {});
        menu_.Lessons->addAction(title, this, [this, path] { Open(path); });
    }
    menu_.RecentLessons->clear();
    for (const QString& path : RecentLessons())
        menu_.RecentLessons->addAction(path, this, [this, path] { Open(path); });
    menu_.RecentLessons->setEnabled(!menu_.RecentLessons->isEmpty());
}

void LessonControls::ShowCaptions()
{
    FillMenus();
    ShowTexts();
}

bool LessonControls::Open(const QString& path)
{
    // Stays empty unless ReadLesson returns, which is how the steps below tell success from
    // failure.
    std::optional<Lesson> lesson;
    commands_.RunCommand([&] { lesson = ReadLesson(QFile::encodeName(path).toStdString()); });
    const bool shipped = path.startsWith(":/");
    // Resource paths are kept out of the recent files. A file that exists but cannot be read keeps
    // its entry; only a path that no longer exists is forgotten.
    if (!shipped && lesson)
        RememberLesson(path);
    else if (!shipped && !QFileInfo::exists(path))
        ForgetLesson(path);
    FillMenus();
    if (lesson)
        emit Opened(*lesson);
    return lesson.has_value();
}

void LessonControls::OpenWhenShown(const QString& path)
{
    // Queued, so Open runs from the event loop after the caller has returned. The path is captured
    // by value because the caller's string may be gone by then.
    QMetaObject::invokeMethod(this, [this, path] { Open(path); }, Qt::QueuedConnection);
}

void LessonControls::Show(const Lesson& lesson)
{
    lesson_ = lesson;
    ShowTexts();
}

bool LessonControls::Save(const QString& path)
{
    bool saved = false;
    RunInErrorReport(window_, [&] {
        WriteLesson(QFile::encodeName(path).toStdString(), current_());
        saved = true;
    });
    if (saved) {
        RememberLesson(path);
        FillMenus();
    }
    return saved;
}

void LessonControls::OpenAs()
{
    const QString path =
        QFileDialog::getOpenFileName(window_, tr("Открыть урок"), QString(), tr("Уроки Kurvo (*.kurvo);;Все файлы (*)"));
    if (!path.isEmpty())
        Open(path);
}

void LessonControls::SaveAs()
{
    // A title is asked for only when there is none, and cancelling ends the save. The answers go
    // into lesson_ before the file dialog opens, so they stay even if that dialog is cancelled.
    if (lesson_.title.Empty()) {
        const std::optional<LessonTexts> texts = AskLessonTexts(window_);
        if (!texts)
            return;
        lesson_.title = texts->title;
        lesson_.note = texts->note;
        ShowTexts();
    }
    QFileDialog dialog(window_, tr("Сохранить урок"), "lesson.kurvo");
    dialog.setObjectName("SaveLessonDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({tr("Уроки Kurvo (*.kurvo)")});
    // A name typed without a suffix gets this one: "wave" is saved as "wave.kurvo".
    dialog.setDefaultSuffix("kurvo");
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Save(dialog.selectedFiles().first());
}

}  // namespace kurvo
