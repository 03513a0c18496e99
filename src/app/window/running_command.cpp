#include "app/window/running_command.h"

#include <QCoreApplication>
#include <QKeyEvent>


namespace kurvo {

namespace {

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

}  // namespace

RunningCommand::RunningCommand(QWidget& window, QLabel& progressLabel, TPaintBox& paintBox, StopToken& stop,
                               InputPassing passes)
    : window_(window), progressLabel_(progressLabel), paintBox_(paintBox), stop_(stop), passes_(std::move(passes)),
      shownRevision_(paintBox.Canvas().Revision())
{
    stop_.Begin([this](long double sampled) { Serve(sampled); });
    clock_.start();
    QCoreApplication::instance()->installEventFilter(this);
}

RunningCommand::~RunningCommand()
{
    stop_.End();
    QCoreApplication::processEvents();  // what arrived since the last poll, through the filter
    QCoreApplication::instance()->removeEventFilter(this);
    HideProgress();
}

void RunningCommand::HideProgress()
{
    progressLabel_.hide();
}

// The window's own input is the user's reaction to the running command: Esc stops it, and the rest
// would only act on the state the command leaves behind. Boxes that the command opens keep theirs.
bool RunningCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsUserInput(event->type()))
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_ || (passes_ && passes_(watched, event)))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stop_.Request();
    return true;
}

// From the command's polls: at most every kServeInterval the picture drawn so far goes to the
// screen, the progress line is brought up to date, and the window's events are handled.
void RunningCommand::Serve(long double sampled)
{
    const qint64 now = clock_.elapsed();
    if (now - served_ < kServeInterval.count())
        return;
    served_ = now;
    if (paintBox_.Canvas().Revision() != shownRevision_) {
        shownRevision_ = paintBox_.Canvas().Revision();
        paintBox_.update();
    }
    if (now >= kProgressDelay.count())
        ShowProgress(sampled);
    QCoreApplication::processEvents();
}

void RunningCommand::ShowProgress(long double sampled)
{
    constexpr double kMegabyte = 1 << 20;
    const QString text =
        iteration_ > 0
            ? QCoreApplication::translate("RunningCommand", "Подбор: итерация %1. Esc — остановить").arg(iteration_)
        : bytesRead_ >= 0
            ? QCoreApplication::translate("RunningCommand", "Чтение файла: %1 МБ. Esc — остановить")
                  .arg(static_cast<double>(bytesRead_) / kMegabyte, 0, 'f', 1)
            : QCoreApplication::translate("RunningCommand", "Рисование: %1% отрезка. Esc — остановить")
                  .arg(static_cast<int>(sampled * 100));
    if (progressLabel_.text() != text)
        progressLabel_.setText(text);
    progressLabel_.show();
}

}  // namespace kurvo
