/*
 * Builds the row of controls that pause, step and finish a fit, and the slider that picks an
 * iterate to look at. Buttons and keys meet in Execute, which drives the RunControl, refreshes the
 * buttons and then tells the listeners. Keys come through a filter on the whole application, and
 * CommandOfKey decides whether one is a command or belongs to the widget receiving it. ShowRun and
 * ShowIterations bring the controls in line with the run's state and must be called when that
 * changes elsewhere.
 */
#include "app/window/run_controls.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace kurvo {

namespace {

// Below the picture: the run's commands and the pause on one row, the iterate to look at below.
constexpr QRect kPauseButtonPlace(344, 624, 100, 24);
// The buttons stand 4 pixels apart: 344 + 100 + 4 = 448, then 448 + 72 + 4 = 524. Widening one
// means moving those after it.
constexpr QRect kStepButtonPlace(448, 624, 72, 24);
constexpr QRect kToEndButtonPlace(524, 624, 88, 24);
constexpr QPoint kPauseLabelPosition(620, 628);
constexpr QRect kPauseBoxPlace(696, 624, 76, 24);
// The views' buttons share the rest of the row, to the picture's right edge.
constexpr int kViewButtonsLeft = 780;
constexpr int kViewButtonsRight = 985;
constexpr int kViewButtonsGap = 4;
constexpr QPoint kIterateLabelPosition(344, 660);
constexpr QRect kIterateSliderPlace(440, 656, 456, 24);
constexpr QPoint kIterateValuePosition(904, 660);
constexpr int kPauseStep = 50;  // ms per step of the pause's box

// Returns the control's own type, so the caller can create, place and store it in one expression
// without a cast.
template <class Control>
Control* Placed(Control* control, const QString& name, const QRect& place)
{
    control->setObjectName(name);
    control->setGeometry(place);
    control->setFocusPolicy(Qt::ClickFocus);  // Tab keeps to the boxes and buttons of the problem
    return control;
}

// The label gets no size here; whoever sets its text must call adjustSize, or the text may be cut
// off.
QLabel* PlacedLabel(QWidget* window, const char* name, QPoint position)
{
    auto* label = new QLabel(window);
    label->setObjectName(name);
    label->move(position);
    return label;
}

// Space and → belong to the widget that receives them where it takes them: typing, choosing,
// sliding, and (outside a command) pressing a button.
bool TakesArrowsAndSpace(const QObject* receiver, bool commandRuns)
{
    const auto* focus = qobject_cast<const QWidget*>(receiver);
    // A key sent to the window itself has no control to claim it, so it is free to be a command.
    if (!focus || focus == focus->window())
        return false;
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
        qobject_cast<const QComboBox*>(focus) || qobject_cast<const QAbstractSlider*>(focus))
        return true;
    // A clicked button keeps the focus. During a command it gives up Space, so that Space pauses
    // the run instead of pressing that button again.
    return !commandRuns && qobject_cast<const QAbstractButton*>(focus);
}

}  // namespace

RunControls::RunControls(QWidget* window, RunControl& run) : QObject(window), window_(window), run_(run)
{
    PauseButton = Placed(new QPushButton(window), "PauseButton", kPauseButtonPlace);
    StepButton = Placed(new QPushButton(window), "StepButton", kStepButtonPlace);
    ToEndButton = Placed(new QPushButton(window), "ToEndButton", kToEndButtonPlace);
    pauseLabel_ = PlacedLabel(window, "PauseLabel", kPauseLabelPosition);
    PauseBox = Placed(new QSpinBox(window), "PauseBox", kPauseBoxPlace);
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a pause of
    // 500 to 99. The value is set before valueChanged is connected, so it is not written back to
    // the run.
    PauseBox->setRange(0, static_cast<int>(kLongestPause.count()));
    PauseBox->setSingleStep(kPauseStep);
    PauseBox->setValue(static_cast<int>(run_.Pause().count()));
    CreateViewButtons(window);
    iterateLabel_ = PlacedLabel(window, "IterateLabel", kIterateLabelPosition);
    IterateSlider = Placed(new QSlider(Qt::Horizontal, window), "IterateSlider", kIterateSliderPlace);
    iterateValue_ = PlacedLabel(window, "IterateValue", kIterateValuePosition);

    connect(PauseButton, &QPushButton::clicked, this, [this] { Execute(Command::PauseOrContinue); });
    connect(StepButton, &QPushButton::clicked, this, [this] { Execute(Command::Step); });
    connect(ToEndButton, &QPushButton::clicked, this, [this] { Execute(Command::ToEnd); });
    connect(PauseBox, &QSpinBox::valueChanged, this,
            [this](int ms) { run_.SetPause(std::chrono::milliseconds(ms)); });
    // Fires for changes by code as well as by the user, so it just updates the text; picking an
    // iterate is left to actionTriggered below.
    connect(IterateSlider, &QSlider::valueChanged, this, [this](int K) {
        iterateValue_->setText(tr("%1 из %2").arg(K).arg(IterateSlider->maximum()));
        iterateValue_->adjustSize();
    });
    // Comes from the user's actions, not from setValue. At this moment value() is still the old
    // one, so the new place is read from sliderPosition().
    connect(IterateSlider, &QSlider::actionTriggered, this, [this] {
        emit IteratePicked(IterateSlider->sliderPosition());
    });
    // Installed on the application to see keys before the focused widget does, whichever it is;
    // eventFilter then narrows them to this window.
    QApplication::instance()->installEventFilter(this);
    ShowIterations(std::nullopt, false);
    ShowRun();
    ShowCaptions();
}

// The row's width is shared evenly, the last button taking the pixels left over.
void RunControls::CreateViewButtons(QWidget* window)
{
    std::vector<const RunViewEntry*> views;
    for (const RunViewEntry& entry : RunViewTable())
        if (entry.ofOneIterate)
            views.push_back(&entry);
    const int count = static_cast<int>(views.size());
    // With three views: (985 − 780 − 8) / 3 = 65, so the buttons start at 780, 849 and 918, and
    // the last is 67 wide to end at 985. The max avoids a division by zero when no view qualifies.
    const int width = (kViewButtonsRight - kViewButtonsLeft - kViewButtonsGap * (count - 1)) / std::max(count, 1);
    int left = kViewButtonsLeft;
    for (const RunViewEntry* entry : views) {
        const int right = entry == views.back() ? kViewButtonsRight : left + width;
        const QRect place(left, kPauseBoxPlace.top(), right - left, kPauseBoxPlace.height());
        auto* button = Placed(new QPushButton(window), QString(entry->name) + "Button", place);
        connect(button, &QPushButton::clicked, this, [this, view = entry->view] { emit ViewAsked(view); });
        ViewButtons.emplace_back(entry->view, button);
        left = right + kViewButtonsGap;
    }
}

void RunControls::ShowCaptions()
{
    PauseButton->setToolTip(tr("Пауза и продолжение подбора (F5; пробел, когда фокус не в поле ввода)"));
    StepButton->setText(tr("Шаг"));
    StepButton->setToolTip(tr("Одна итерация, затем пауза; без подбора — пуск с паузой после первой итерации "
                              "(F6; →, когда фокус не в поле ввода)"));
    ToEndButton->setText(tr("До конца"));
    ToEndButton->setToolTip(tr("Подбор до конца без пауз (F7)"));
    pauseLabel_->setText(tr("Пауза, мс:"));
    pauseLabel_->adjustSize();
    PauseBox->setToolTip(tr("Сколько каждая итерация остаётся на экране, 0 … 2000 мс"));
    for (auto [view, button] : ViewButtons) {
        button->setText(ViewCaption(RunViewOf(view)));
        button->setToolTip(ViewToolTip(RunViewOf(view)));
    }
    iterateLabel_->setText(tr("Итерация K:"));
    iterateLabel_->adjustSize();
    IterateSlider->setToolTip(tr("Показать итерацию K подбора: после подбора или на паузе"));
    // The pause button's caption depends on the state of the run, so its translation is refreshed
    // there.
    ShowRun();
}

void RunControls::ShowRun()
{
    // The state counts only while a run is on; otherwise the button reads "Пауза" and is disabled.
    const bool paused = run_.Running() && run_.Current() == RunControl::State::Paused;
    PauseButton->setText(paused ? tr("Продолжить") : tr("Пауза"));
    PauseButton->setEnabled(run_.Running());
    ToEndButton->setEnabled(run_.Running());
}

void RunControls::ShowIterations(std::optional<int> last, bool pickable)
{
    // A new range can move the value, and the slider would then emit valueChanged. With that
    // silenced, the text must be set by hand at the end.
    const QSignalBlocker quiet(IterateSlider);
    IterateSlider->setRange(0, last.value_or(0));
    // While picking is off, the slider follows the last iterate. Once it is on, the user's choice
    // stays, cut to the range: 7 becomes 5 if the last is 5.
    if (!pickable)
        IterateSlider->setValue(last.value_or(0));
    IterateSlider->setEnabled(last && pickable);
    // No iterations at all hides the text, while a last iterate of 0 still shows it.
    iterateValue_->setVisible(last.has_value());
    iterateValue_->setText(tr("%1 из %2").arg(IterateSlider->value()).arg(IterateSlider->maximum()));
    iterateValue_->adjustSize();
}

bool RunControls::IsControl(const QObject* object) const
{
    for (const QWidget* control : {static_cast<QWidget*>(PauseButton), static_cast<QWidget*>(StepButton),
                                   static_cast<QWidget*>(ToEndButton), static_cast<QWidget*>(PauseBox),
                                   static_cast<QWidget*>(IterateSlider)}) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        // Descendants count too: typing in the pause box goes to the line edit inside it, not to
        // the spin box.
        if (widget && (widget == control || control->isAncestorOf(widget)))
            return true;
    }
    return false;
}

bool RunControls::TakesInput(QObject* watched, QEvent* event) const
{
    // A command key counts wherever the focus is, and its release as well as its press. Other
    // events count by the widget they go to.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return CommandOfKey(watched, *static_cast<QKeyEvent*>(event)).has_value() || IsControl(watched);
    return IsControl(watched);
}

std::optional<RunControls::Command> RunControls::CommandOfKey(const QObject* receiver, const QKeyEvent& key) const
{
    // Ctrl+Space or Shift+F5 is not a command here. The keypad flag is let through because some
    // platforms set it on the arrow keys.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (key.key()) {
    case kPauseKey: return Command::PauseOrContinue;
    case kStepKey: return Command::Step;
    case kToEndKey: return Command::ToEnd;
    case Qt::Key_Space:
        // Space has no meaning without a run, so the receiver is asked as during a command, when
        // buttons do not keep the key.
        if (run_.Running() && !TakesArrowsAndSpace(receiver, true))
            return Command::PauseOrContinue;
        return std::nullopt;
    case Qt::Key_Right:
        // Works without a run too, where Step asks to begin one; a focused button then keeps the
        // arrow for itself.
        if (!TakesArrowsAndSpace(receiver, run_.Running()))
            return Command::Step;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool RunControls::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride ahead of the key press. Accepting it keeps a shortcut from taking
    // the key, which then arrives as a KeyPress.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Other windows keep their keys, even those this one treats as commands.
    if (!widget || widget->window() != window_)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<Command> command = CommandOfKey(watched, *key);
    if (!command)
        return false;
    // The command runs on the press alone, so the override before it does not run it twice.
    // Repeats of a held key are swallowed without effect: holding F6 makes one step.
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
        Execute(*command);
    event->accept();
    return true;
}

void RunControls::Execute(Command command)
{
    // Without a run, pausing and running to the end do nothing, and a step becomes a request to
    // begin.
    if (!run_.Running()) {
        if (command == Command::Step)
            emit StepToBegin();
        return;
    }
    switch (command) {
    case Command::PauseOrContinue:
        if (run_.Current() == RunControl::State::Paused)
            run_.Continue();
        else
            run_.PauseRun();
        break;
    case Command::Step: run_.Step(); break;
    case Command::ToEnd: run_.RunToEnd(); break;
    }
    // The buttons are refreshed before the signal, so listeners find them already matching the new
    // state.
    ShowRun();
    emit RunChanged();
}

}  // namespace kurvo
