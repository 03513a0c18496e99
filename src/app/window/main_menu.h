// The window's menus, in the free area above the picture: File (points, picture, lessons), Lessons
// (the lessons that come with Kurvo) and View (how the picture is shown). The specified controls
// keep their places; the menus only add ways to reach what is new.
#pragma once

#include <QMenu>
#include <QMenuBar>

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
    QAction* Runs;         // View: the convergence chart with the session's runs
    QAction* OpenLesson;   // File: a lesson file's Open dialog
    QAction* SaveLesson;   // File: the session saved as a lesson file
    QMenu* RecentLessons;  // File: the lesson files opened or saved last
    QAction* SpecifiedView;  // View: the picture unzoomed (Home)
    QAction* LectureMode;    // View, checkable: thick lines in strong colours for a projector

    // The menus' titles and the texts of their actions in the current language.
    void ShowCaptions();
};

}  // namespace kurvo
