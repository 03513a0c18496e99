/*
 * Turns the gestures reported by the paint box, and two items of the View menu, into commands that
 * change the session's zoom or lecture mode. The gesture handlers hand ChangeZoom a function from
 * the view now shown to the box wanted, and ChangeZoom alone decides whether the request may run.
 * A request that comes while a command runs is dropped, not queued.
 */
#include "app/window/picture_view.h"

#include <QSignalBlocker>

#include "app/text/translation.h"
#include "plot/zoom.h"

namespace kurvo {

namespace {

// A box of a pixel or two is a click, not a choice.
constexpr double kLeastBox = 3;

}  // namespace

PictureView::PictureView(TPaintBox& paintBox, Session& session, CommandRunner& commands, MainMenu& menu)
    : QObject(&paintBox), paintBox_(paintBox), session_(session), commands_(commands), menu_(menu)
{
    connect(&paintBox_, &TPaintBox::ZoomAsked, this, &PictureView::ZoomAbout);
    connect(&paintBox_, &TPaintBox::PanAsked, this, &PictureView::Pan);
    connect(&paintBox_, &TPaintBox::BoxAsked, this, &PictureView::ZoomInto);
    connect(&paintBox_, &TPaintBox::HomeAsked, this, &PictureView::ShowSpecifiedView);
    connect(menu_.SpecifiedView, &QAction::triggered, this, &PictureView::ShowSpecifiedView);
    // The mode is saved here, on a toggle of the menu item, and not in SetLectureMode, so setting
    // it from code leaves the saved choice alone.
    connect(menu_.LectureMode, &QAction::toggled, this, [this](bool on) {
        SetLectureMode(on);
        SaveLectureMode(on);
    });
}

// A gesture zooms the finished picture, between commands; a box that does not fit is reported and
// changes nothing.
void PictureView::ChangeZoom(const std::function<std::optional<ViewBox>(const PointsView&)>& zoom)
{
    if (commands_.CommandRunning() || !session_.Picture().content.Holds(paintBox_.Canvas()))
        return;
    // The shown view is read inside the command, so successive gestures build on one another
    // rather than on the specified view.
    commands_.RunCommand([&] { session_.SetZoom(zoom(ShownView(session_.Picture())), paintBox_.Canvas()); });
}

void PictureView::ZoomAbout(double factor, QPointF at)
{
    ChangeZoom([&](const PointsView& view) { return ZoomedAbout(view, factor, at.x(), at.y()); });
}

void PictureView::Pan(QPointF by)
{
    ChangeZoom([&](const PointsView& view) { return PannedBy(view, by.x(), by.y()); });
}

void PictureView::ZoomInto(QRectF box)
{
    // One short side is enough to refuse: a box 2 wide and 200 high does nothing, nor does one
    // with a negative side.
    if (box.width() < kLeastBox || box.height() < kLeastBox)
        return;
    ChangeZoom([&](const PointsView& view) {
        return BoxBetween(view, box.left(), box.top(), box.right(), box.bottom());
    });
}

void PictureView::ShowSpecifiedView()
{
    // Without a zoom the specified view is already shown, so Home then starts no command.
    if (!commands_.CommandRunning() && session_.Zoom())
        commands_.RunCommand([this] { session_.SetZoom(std::nullopt, paintBox_.Canvas()); });
}

void PictureView::SetLectureMode(bool on)
{
    // Without the blocker, setChecked would emit toggled, and the constructor's handler would call
    // this method again and save the mode.
    const QSignalBlocker quiet(menu_.LectureMode);
    menu_.LectureMode->setChecked(on);
    paintBox_.SetOverlayWidth(on ? LectureInk(1).width : 1);
    if (!commands_.CommandRunning())
        commands_.RunCommand([&] { session_.SetLecture(on, paintBox_.Canvas()); });
}

}  // namespace kurvo
