// The run of a Start under the user's hand, in the free area below the picture: Pause and Continue,
// Step, Run to the end, the pause per iterate, a slider that picks an iterate of the fit to look
// at, and a button for each view of one iterate. Each command has a key that never clashes with typing: a function key, or Space and → while
// the focus is in no box that takes them.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <optional>
#include <utility>
#include <vector>

#include "app/window/run_view_table.h"
#include "commands/run_control.h"

namespace kurvo {

inline constexpr Qt::Key kPauseKey = Qt::Key_F5;  // Pause and Continue; Space too
inline constexpr Qt::Key kStepKey = Qt::Key_F6;   // Step; → too
inline constexpr Qt::Key kToEndKey = Qt::Key_F7;  // Run to the end

class RunControls : public QObject {
    Q_OBJECT

public:
    // The controls on the window, acting on the session's run control.
    RunControls(QWidget* window, RunControl& run);

    QPushButton* PauseButton;  // "Пауза" while the fit plays, "Продолжить" while it is paused
    QPushButton* StepButton;
    QPushButton* ToEndButton;
    QSpinBox* PauseBox;  // the pause per iterate, in milliseconds
    QSlider* IterateSlider;  // K = 0 … the last iteration of the fit on show
    // In the order of the table of views.
    std::vector<std::pair<RunView, QPushButton*>> ViewButtons;

    void ShowCaptions();
    // The buttons follow the state of the run.
    void ShowRun();
    // The iterations of the fit on show, 0 … last (none: no fit), and whether one can be picked;
    // the slider stays at the last while the fit plays.
    void ShowIterations(std::optional<int> last, bool pickable);

    // Whether this input belongs to the run controls while a command holds the window: their own
    // widgets' input, or a run command's key.
    bool TakesInput(QObject* watched, QEvent* event) const;

signals:
    void StepToBegin();        // Step while no Start runs: a Start, paused after its first iteration
    void RunChanged();         // the user changed the run's state
    void IteratePicked(int K);  // by the user, with the slider or its keys
    void ViewAsked(RunView view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Command { PauseOrContinue, Step, ToEnd };
    std::optional<Command> CommandOfKey(const QObject* receiver, const QKeyEvent& key) const;
    void Execute(Command command);
    bool IsControl(const QObject* object) const;
    void CreateViewButtons(QWidget* window);

    QWidget* window_;
    RunControl& run_;
    QLabel* pauseLabel_;
    QLabel* iterateLabel_;
    QLabel* iterateValue_;
};

}  // namespace kurvo
