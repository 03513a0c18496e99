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
    QAction* SpecifiedView;  // View: the picture unzoomed (Home)
    QAction* LectureMode;    // View, checkable: thick lines in strong colours for a projector

    // The menus' titles and the texts of their actions in the current language.
    void ShowCaptions();
};

}  // namespace kurvo
