// The window's menus, in the free area above the picture: File (points, picture, lessons), Lessons
// (the lessons that come with Kurvo) and View (the views of the fit, and how the picture is shown). The specified controls
// keep their places; the menus only add ways to reach what is new.
#pragma once

#include <QMenu>
#include <QMenuBar>
#include <utility>
#include <vector>

#include "app/window/run_view_table.h"

namespace kurvo {

class MainMenu : public QMenuBar {
    Q_OBJECT

public:
    explicit MainMenu(QWidget* window);

    QMenu* File;
    QMenu* Lessons;
    QMenu* View;
    QAction* OpenPoints;   // File: the points' Open dialog
    QAction* SavePicture;  // File: the picture's Save dialog
    QAction* SaveIterations;  // File: the iterations of the last fit as CSV, once there is one
    // View: each view of the fit, in the order of the table of views.
    std::vector<std::pair<RunView, QAction*>> Views;
    QAction* OpenLesson;   // File: a lesson file's Open dialog
    QAction* SaveLesson;   // File: the session saved as a lesson file
    QMenu* RecentLessons;  // File: the lesson files opened or saved last
    QAction* SpecifiedView;  // View: the picture unzoomed (Home)
    QAction* LectureMode;    // View, checkable: thick lines in strong colours for a projector

    QAction* ViewAction(RunView view) const;

    // The menus' titles and the texts of their actions in the current language.
    void ShowCaptions();

signals:
    void ViewAsked(RunView view);
};

}  // namespace kurvo
