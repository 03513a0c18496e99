// How the finished picture is shown: zoomed by the gestures over it (the wheel, a drag, a box
// drawn with Shift, + and −), back to its specified view by Home and the View menu, and in lecture
// mode's thick lines. Each change is a command of its own, between the other commands.
#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

#include "app/window/command_runner.h"
#include "app/window/main_menu.h"
#include "app/window/paint_box.h"
#include "commands/session.h"

namespace kurvo {

class PictureView : public QObject {
    Q_OBJECT

public:
    // The gestures of the paint box and the View menu's items, connected.
    PictureView(TPaintBox& paintBox, Session& session, CommandRunner& commands, MainMenu& menu);

    // Lecture mode (Session::SetLecture), as the View menu sets it.
    void SetLectureMode(bool on);

private:
    void ZoomAbout(double factor, QPointF at);
    void Pan(QPointF by);
    void ZoomInto(QRectF box);
    void ShowSpecifiedView();
    void ChangeZoom(const std::function<std::optional<ViewBox>(const PointsView&)>& zoom);

    TPaintBox& paintBox_;
    Session& session_;
    CommandRunner& commands_;
    MainMenu& menu_;
};

}  // namespace kurvo
