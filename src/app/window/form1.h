// The main window: the input panel on the left, the drawing surface PaintBox1 on the right. Its
// own are the specified controls, their handlers, the data they enter and the boundary where the
// commands run; what the window adds to them is a class of its own each.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>

#include "app/window/command_runner.h"
#include "app/window/exports.h"
#include "app/window/fit_on_show.h"
#include "app/window/form_scale.h"
#include "app/window/insight_panel.h"
#include "app/window/language_choice.h"
#include "app/window/lesson_controls.h"
#include "app/window/main_menu.h"
#include "app/window/method_choice.h"
#include "app/window/paint_box.h"
#include "app/window/picture_view.h"
#include "app/window/points_controls.h"
#include "app/window/run_controls.h"
#include "app/window/run_views.h"
#include "app/window/running_command.h"
#include "app/window/window_placement.h"
#include "commands/session_observer.h"
#include "commands/lesson.h"
#include "commands/session.h"
#include "problem/problem_state.h"

namespace kurvo {

inline constexpr int kLabelCount = 15;

class TForm1 : public QWidget, public SessionObserver, private CommandRunner {
    Q_OBJECT

public:
    TForm1();

    // The controls, under their names (Edit[k] is Edit k, Label[k] is Label k; index 0 is unused).
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    std::array<QLineEdit*, kEditCount + 1> Edit{};
    std::array<QLabel*, kLabelCount + 1> Label{};
    TPaintBox* PaintBox1;
    InsightPanel* Insight = nullptr;  // below the cursor readout
    // Below the cursor readout: the line that shows a long Draw or Start running, and the language
    // of the captions, warnings and errors.
    QLabel* ProgressLabel;
    LanguageChoice* Languages;
    PointsControls* Points;  // the user's points in place of f
    // Below the cursor readout, beside the language: the basis of the fit's coefficients.
    QComboBox* BasisBox;
    MainMenu* Menu;  // above the picture
    Exports* Files;  // the picture and the iterations saved
    PictureView* Picture;  // its zoom, and lecture mode
    LessonControls* Lessons;  // the lessons' menus, and the title and note of the lesson opened
    RunControls* Run;  // below the picture: the run of a Start, and the iterate to look at
    RunViews* Views;   // the views of the fit, each a window of its own
    FitOnShow* Fit = nullptr;  // the panel, the curves over the picture and the views follow it

    // The text of the entry box Edit k (1..14), and whether the user has ever changed it.
    std::string EditText(int k) const;
    bool EditModified(int k) const;
    // What a data entry reads of the boxes.
    EntryTexts EnteredTexts() const;
    // Button1 is the default button: Enter in an entry box clicks it.
    bool DataEntered() const;
    // Replaces the caption of the label Label k.
    void SetLabelCaption(int k, const std::string& caption);

    // SessionObserver
    void ShowCaption(CommandCaption caption, const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    void SetDataEntered() override;
    void ShowPictureNow() override;
    void PauseOnIterate(RunControl& run) override;

    // How long each iterate of a Start stays on screen, as the pause's box sets it: kIteratePause
    // unless the user or a test sets it.
    void SetPause(std::chrono::milliseconds pause);
    Basis ChosenBasis() const;
    void SetBasis(Basis basis);
    // The user's work in this window.
    Session& WindowSession() { return session_; }

    // The scale of the window's contents (FormScale): 1 where the window has the size of its layout.
    double ContentScale() const { return scale_.Factor(); }


    // Reads the points of a file ("-": standard input; decimalSeparator as in PointsSyntax, empty:
    // guessed) and fits them from now on; a file that cannot be read or parsed is an error that
    // changes nothing. The read runs as Draw and Start do: with the progress line, and Esc or
    // closing the window stops it (a FIFO without a writer too). True when they were read.
    bool LoadPoints(const QString& path, const std::string& decimalSeparator = "");
    // The points file of the command line, read once the window is on screen.
    void LoadPointsWhenShown(const QString& path);
    // Fits the points last read, or f; Label9 says which.
    void UsePoints(bool used);

    // The window's session as a lesson: the texts typed, the data, the basis, the pause, and the
    // title, note, view and runs of the lesson opened last.
    Lesson CurrentLesson() const;

signals:
    // The caption of Label k has been set (by a command; the initial captions are not reported), whole
    // where the label shows only its beginning.
    void LabelCaptionSet(int k, const QString& caption);

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void PaintBox1MouseMove(int X, int Y);
    // Step while no Start runs: a Start, paused after its first iteration.
    void StepToBegin();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void CreateBasisChoice();
    void CreateMenu();
    // A lesson opened: the boxes filled, the data, basis and pause set, the data entered as by a
    // click on Button1, the title and the note shown; nothing starts.
    void ShowLesson(const Lesson& lesson);
    void ShowCaptions();
    void SetTabOrder();
    void ConnectEvents();
    bool CommandRunning() const override { return commandRunning_; }
    void RunCommand(const std::function<void()>& command, const std::function<void()>& beforeReport = {}) override;
    void RunLongCommand(const std::function<void(RunningCommand&)>& command) override;
    void Start(bool stepping);
    bool TakesInputWhileRunning(QObject* watched, QEvent* event) const;
    void NewPicture();
    void ShowIterations();
    void ShowOutdated();
    void ShowPictureState();

    QLabel* basisLabel_;
    MethodChoice* methodChoice_;  // below the language and the basis
    std::array<bool, kEditCount + 1> modified_{};
    Session session_;
    bool commandRunning_ = false;
    bool closeRequested_ = false;
    FormScale scale_{*this};
    WindowPlacement placement_{*this, scale_};
};

}  // namespace kurvo
