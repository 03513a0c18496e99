#include "app/window/main_menu.h"

#include <QRect>

namespace kurvo {

namespace {

// From just right of the row of f's coefficients to the window's right edge, above the picture.
constexpr QRect kMainMenuPlace(456, 2, 640, 24);

}  // namespace

MainMenu::MainMenu(QWidget* window) : QMenuBar(window)
{
    setObjectName("MainMenu");
    setNativeMenuBar(false);  // it stands in the window's free area, not at the top of the screen
    setGeometry(kMainMenuPlace);
    File = addMenu(QString());
    File->setObjectName("FileMenu");
    OpenPoints = File->addAction(QString());
    SavePicture = File->addAction(QString());
    SaveIterations = File->addAction(QString());
    SaveIterations->setEnabled(false);
    File->addSeparator();
    OpenLesson = File->addAction(QString());
    SaveLesson = File->addAction(QString());
    RecentLessons = File->addMenu(QString());
    RecentLessons->setObjectName("RecentLessonsMenu");
    Lessons = addMenu(QString());
    Lessons->setObjectName("LessonsMenu");
    View = addMenu(QString());
    View->setObjectName("ViewMenu");
    for (const RunViewEntry& entry : RunViewTable()) {
        QAction* action = View->addAction(QString());
        action->setObjectName(QString(entry.name) + "Action");
        connect(action, &QAction::triggered, this, [this, view = entry.view] { emit ViewAsked(view); });
        Views.emplace_back(entry.view, action);
    }
    View->addSeparator();
    SpecifiedView = View->addAction(QString());
    LectureMode = View->addAction(QString());
    LectureMode->setObjectName("LectureMode");
    LectureMode->setCheckable(true);
    ShowCaptions();
}

QAction* MainMenu::ViewAction(RunView view) const
{
    for (auto [shown, action] : Views)
        if (shown == view)
            return action;
    return nullptr;
}

void MainMenu::ShowCaptions()
{
    File->setTitle(tr("&Файл"));
    Lessons->setTitle(tr("&Уроки"));
    View->setTitle(tr("&Вид"));
    // The keys are the window's own shortcuts, shown beside the items; the items do not bind them.
    OpenPoints->setText(tr("Открыть точки…") + "\tCtrl+O");
    SavePicture->setText(tr("Сохранить рисунок…") + "\tCtrl+S");
    SaveIterations->setText(tr("Сохранить итерации (CSV)…"));
    for (auto [view, action] : Views)
        action->setText(ViewCaption(RunViewOf(view)));
    OpenLesson->setText(tr("Открыть урок…"));
    SaveLesson->setText(tr("Сохранить урок…"));
    RecentLessons->setTitle(tr("Недавние уроки"));
    SpecifiedView->setText(tr("Исходный масштаб") + "\tHome");
    LectureMode->setText(tr("Режим лекции: толстые линии"));
    SpecifiedView->setToolTip(tr("Колесо мыши увеличивает, перетаскивание сдвигает, Shift + перетаскивание "
                                 "увеличивает рамку, + и − с клавиатуры"));
}

}  // namespace kurvo
