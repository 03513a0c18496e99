#include "app/window/form1.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QShortcut>
#include <utility>

#include "app/application.h"
#include "app/window/choice_row.h"
#include "app/input/points_source.h"
#include "app/output/error_report.h"
#include "app/text/translation.h"
#include "app/text/utf8_text.h"
#include "app/window/about_box.h"
#include "app/window/entry_box.h"
#include "app/window/form_layout.h"
#include "app/window/message_boxes.h"
#include "app/window/shown_text.h"
#include "commands/commands.h"
#include "problem/entry_boxes.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

// The line of a running command, in the free area below the cursor readout.
constexpr QRect kProgressLabelPlace(16, 412, 320, 16);

// The basis row, on the language's, to its right.
constexpr QPoint kBasisLabelPosition(212, 642);
constexpr QRect kBasisBoxPlace(260, 640, 76, 20);

}  // namespace

TForm1::TForm1()
{
    setObjectName("Form1");
    setWindowTitle(kApplicationTitle);
    setFont(WindowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(palette);
    setAutoFillBackground(true);

    CreateControls();
    Views = new RunViews(this, session_, [this] { return Fit->IterateOnShow(); });
    Fit = new FitOnShow(session_, *Insight, *PaintBox1, *Run, *Views);
    Languages = new LanguageChoice(this);
    CreateBasisChoice();
    CreateMenu();
    Files = new Exports(this, *PaintBox1, session_, *Insight, *Menu);
    Picture = new PictureView(*PaintBox1, session_, *this, *Menu);
    Lessons = new LessonControls(this, *Menu, *this, [this] { return CurrentLesson(); });
    ShowCaptions();
    SetTabOrder();
    ConnectEvents();

    placement_.PlaceAsLaidOut();
}

void TForm1::CreateControls()
{
    QPushButton* buttons[4] = {};
    for (const ControlPlace& c : SpecifiedLayout()) {
        switch (c.kind) {
        case ControlKind::Label:
            Label[c.number] = Placed(new QLabel(this), c);
            Label[c.number]->setTextFormat(Qt::PlainText);
            SetLabelCaption(c.number, c.text);
            break;
        case ControlKind::PaintBox:
            PaintBox1 = Placed(new TPaintBox(this, font(), session_.Picture()), c);
            break;
        case ControlKind::Button:
            buttons[c.number] = Placed(MakeButton(QString::fromStdString(c.text), this), c);
            break;
        case ControlKind::Edit:
            Edit[c.number] = Placed(MakeEntryBox(QString::fromUtf8(EntryBoxOf(c.number).preset), this), c);
            break;
        }
    }
    Insight = new InsightPanel(this);
    Button1 = buttons[1];
    Button2 = buttons[2];
    Button3 = buttons[3];
    ProgressLabel = new QLabel(this);
    ProgressLabel->setObjectName("ProgressLabel");
    ProgressLabel->setGeometry(kProgressLabelPlace);
    ProgressLabel->setTextFormat(Qt::PlainText);
    ProgressLabel->hide();
    Points = new PointsControls(this);
    Run = new RunControls(this, session_.Run());
}

// The bases under their formulas, which no language changes.
void TForm1::CreateBasisChoice()
{
    std::tie(basisLabel_, BasisBox) = MakeChoiceRow(this, "Basis", kBasisLabelPosition, kBasisBoxPlace);
    for (const BasisEntry& entry : Bases())
        BasisBox->addItem(entry.name, static_cast<int>(entry.basis));
    // The fit on show no longer is one in the chosen basis, or by the chosen method.
    connect(BasisBox, &QComboBox::currentIndexChanged, this, [this] { ShowOutdated(); });
    methodChoice_ = new MethodChoice(this);
    connect(methodChoice_, &MethodChoice::Changed, this, [this] { ShowOutdated(); });
}

Basis TForm1::ChosenBasis() const
{
    return static_cast<Basis>(BasisBox->currentData().toInt());
}

void TForm1::CreateMenu()
{
    Menu = new MainMenu(this);
    connect(Menu->OpenPoints, &QAction::triggered, Points, &PointsControls::ChooseFile);
}

void TForm1::SetBasis(Basis basis)
{
    BasisBox->setCurrentIndex(BasisBox->findData(static_cast<int>(basis)));
}

// The captions in words, in the current language.
void TForm1::ShowCaptions()
{
    for (const ControlPlace& c : SpecifiedLayout()) {
        if (!c.translated)
            continue;
        if (c.kind == ControlKind::Label) {
            Label[c.number]->setText(TranslatedCaption(c));
            Label[c.number]->adjustSize();
        } else {
            (c.number == 1 ? Button1 : c.number == 2 ? Button2 : Button3)->setText(TranslatedCaption(c));
        }
    }
    Languages->ShowCaptions();
    Points->ShowCaptions();
    Run->ShowCaptions();
    basisLabel_->setText(tr("Базис:"));
    Menu->ShowCaptions();
    Lessons->ShowCaptions();
    basisLabel_->adjustSize();
    BasisBox->setToolTip(tr("Базис коэффициентов итерации; t = (2x − C − D)/(D − C)"));
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ShowCaptions();
        if (Fit)
            Fit->ShowOptimum(Insight->OptimumButton->isChecked());  // its legend in the new language
    }
    QWidget::changeEvent(event);
}

void TForm1::SetTabOrder()
{
    QWidget* previous = Button1;
    for (int k = 1; k <= kEditCount; ++k) {
        setTabOrder(previous, Edit[k]);
        previous = Edit[k];
    }
    setTabOrder(previous, Button2);
    setTabOrder(Button2, Button3);
}

void TForm1::ConnectEvents()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(PaintBox1, &TPaintBox::MouseMoved, this, &TForm1::PaintBox1MouseMove);
    connect(Points, &PointsControls::FileChosen, this,
            [this](const QString& path, const std::string& decimalSeparator) { LoadPoints(path, decimalSeparator); });
    connect(Points, &PointsControls::UseChanged, this, &TForm1::UsePoints);
    connect(Run, &RunControls::StepToBegin, this, &TForm1::StepToBegin);
    connect(Lessons, &LessonControls::Opened, this, &TForm1::ShowLesson);
    const auto openView = [this](RunView view) { Views->Open(view); };
    connect(Menu, &MainMenu::ViewAsked, this, openView);
    connect(Run, &RunControls::ViewAsked, this, openView);
    connect(Insight->ChartButton, &QPushButton::clicked, this, [openView] { openView(RunView::Convergence); });
    auto* about = new QShortcut(QKeySequence::HelpContents, this);
    connect(about, &QShortcut::activated, this, [this] { ShowAboutBox(this); });
    for (int k = 1; k <= kEditCount; ++k) {
        // Only the user's edits count; setText does not emit textEdited.
        connect(Edit[k], &QLineEdit::textEdited, this, [this, k] { modified_[k] = true; });
        // Outside a dialog Qt has no default button: Enter in a box clicks Button1 once it is one.
        connect(Edit[k], &QLineEdit::returnPressed, this, [this] {
            if (DataEntered())
                Button1->click();
        });
    }
}

std::string TForm1::EditText(int k) const
{
    fault::Preserve keep;
    return BoxText(Edit[k]);
}

bool TForm1::EditModified(int k) const
{
    return modified_[k];
}

EntryTexts TForm1::EnteredTexts() const
{
    EntryTexts texts;
    for (int k = 1; k <= kEditCount; ++k) {
        texts.text[k] = EditText(k);
        texts.modified[k] = EditModified(k);
    }
    return texts;
}

bool TForm1::DataEntered() const
{
    return Button1->isDefault();
}

void TForm1::SetDataEntered()
{
    fault::Preserve keep;
    Button1->setDefault(true);
}

void TForm1::SetLabelCaption(int k, const std::string& caption)
{
    fault::Preserve keep;
    const QString text = QString::fromStdString(caption);
    Label[k]->setText(LabelShownText(text));
    SizeToCaption(Label[k], k == LabelOf(CommandCaption::Polynomial), scale_.Scaled(kLeftColumnRight));
    emit LabelCaptionSet(k, text);
}

void TForm1::ShowCaption(CommandCaption caption, const std::string& text)
{
    SetLabelCaption(LabelOf(caption), text);
}

void TForm1::ShowWarning(const std::string& text)
{
    fault::Preserve keep;
    PaintBox1->ShowNow();  // the box opens over the picture as the command has drawn it so far
    auto box = MakeWarningBox(text, this);
    ShowModal(*box);
}

void TForm1::ShowPictureNow()
{
    PaintBox1->ShowNow();
}

// The window's events are served meanwhile: it repaints itself, the run's controls change the
// run, and the running command sees Esc and a close request, which end the wait at once (the fit
// then stops at its poll), and discards other input. A paused run sleeps between the polls.
void TForm1::PauseOnIterate(RunControl& run)
{
    const RunControl::Wait wait = run.WaitAfterIterate();
    ShowIterations();
    if (wait == RunControl::Wait::None)
        return;
    fault::Preserve keep;
    const StopToken& stop = session_.Stop();
    QEventLoop loop;
    bool pauseOver = false;
    const auto quitWhenDone = [&] {
        if (stop.Requested() || !run.KeepsWaiting(wait, pauseOver))
            loop.quit();
    };
    QTimer pause;
    pause.setSingleShot(true);
    pause.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pause, &QTimer::timeout, &loop, [&] {
        pauseOver = true;
        quitWhenDone();
    });
    if (wait == RunControl::Wait::ForPause)
        pause.start(run.Pause());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        stop.ServeFrontEnd();
        quitWhenDone();
    });
    poll.start(kServeInterval);
    const QMetaObject::Connection commanded = connect(Run, &RunControls::RunChanged, &loop, quitWhenDone);
    loop.exec();
    disconnect(commanded);
    ShowIterations();
}

void TForm1::SetPause(std::chrono::milliseconds pause)
{
    Run->PauseBox->setValue(static_cast<int>(pause.count()));
}

void TForm1::RunCommand(const std::function<void()>& command, const std::function<void()>& beforeReport)
{
    const uint64_t drawn = PaintBox1->Canvas().Revision();
    commandRunning_ = true;
    RunInErrorReport(this, command, [this, &beforeReport] {
        if (beforeReport)
            beforeReport();
        PaintBox1->ShowNow();
    });
    commandRunning_ = false;
    if (PaintBox1->Canvas().Revision() != drawn)
        PaintBox1->update();
    ShowPictureState();
    if (closeRequested_) {
        closeRequested_ = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Draw and Start may run for long: Esc or closing the window stops them, and the window shows
// their progress. One that a test or script starts while another runs is not run.
void TForm1::RunLongCommand(const std::function<void(RunningCommand&)>& command)
{
    if (commandRunning_)
        return;
    RunningCommand running(*this, *ProgressLabel, *PaintBox1, session_.Stop(),
                           [this](QObject* watched, QEvent* event) { return TakesInputWhileRunning(watched, event); });
    RunCommand([&] { command(running); }, [&running] { running.HideProgress(); });
}

// While a command runs, the run's controls take their input; while a Start is paused, the cursor
// readout follows the mouse over the picture as well.
bool TForm1::TakesInputWhileRunning(QObject* watched, QEvent* event) const
{
    const RunControl& run = session_.Run();
    const bool paused = run.Running() && run.Current() == RunControl::State::Paused;
    return Run->TakesInput(watched, event) || (paused && watched == PaintBox1 && event->type() == QEvent::MouseMove);
}

// Save waits for a picture, the iterations' Save for a fit; a finished picture is drawn afresh for
// the screen's resolution, and the curves over it follow its zoom.
void TForm1::ShowPictureState()
{
    Files->ShowWhatCanBeSaved();
    PaintBox1->Refine();
    Fit->RefreshOverlays();
}

bool TForm1::LoadPoints(const QString& path, const std::string& decimalSeparator)
{
    bool read = false;
    RunLongCommand([&](RunningCommand& running) {
        ReadWatch watch;
        watch.stop = &session_.Stop();
        watch.progress = [&running](int64_t bytes) { running.OnBytesRead(bytes); };
        session_.ChoosePoints(ReadPoints(QFile::encodeName(path).toStdString(), {decimalSeparator}, watch));
        read = true;
        UsePoints(true);
    });
    return read;
}

void TForm1::LoadPointsWhenShown(const QString& path)
{
    QMetaObject::invokeMethod(this, [this, path] { LoadPoints(path); }, Qt::QueuedConnection);
}

void TForm1::UsePoints(bool used)
{
    session_.SetPointsFitted(used);
    Points->ShowPoints(session_.LastPoints(), session_.FittedPoints() != nullptr);
    ShowCaption(CommandCaption::Formula, session_.FunctionCaption());
    ShowOutdated();  // new data, as after a data entry
}

// Everything of the lesson is set before the data entry, which sees it as a click would.
void TForm1::ShowLesson(const Lesson& lesson)
{
    for (const EntryBox& box : kEntryBoxes) {
        const std::optional<std::string>& typed = lesson.typed[box.number];
        Edit[box.number]->setText(FromUtf8(typed.value_or(box.preset)));
        modified_[box.number] = typed.has_value();
    }
    ApplyToSession(lesson, session_);
    UsePoints(lesson.pointsFitted);
    SetBasis(lesson.basis);
    methodChoice_->Choose(lesson.method);
    SetPause(lesson.pause);
    session_.SetZoom(ViewOf(lesson), PaintBox1->Canvas());
    Lessons->Show(lesson);
    Button1Click();
}

Lesson TForm1::CurrentLesson() const
{
    Lesson lesson = Lessons->Last();
    for (int k = 1; k <= kEditCount; ++k)
        lesson.typed[k] = modified_[k] ? std::optional(EditText(k)) : std::nullopt;
    lesson.points = session_.LastPoints() ? std::make_shared<PointsData>(*session_.LastPoints()) : nullptr;
    lesson.pointsFitted = session_.FittedPoints() != nullptr;
    lesson.basis = ChosenBasis();
    lesson.method = methodChoice_->Chosen();
    lesson.pause = session_.Run().Pause();
    // The view as the lesson wrote it while the zoom is still the lesson's.
    if (session_.Zoom() != ViewOf(Lessons->Last()))
        lesson.view = session_.Zoom() ? std::optional(ViewTexts(*session_.Zoom())) : std::nullopt;
    return lesson;
}

void TForm1::Button1Click()
{
    RunCommand([this] { session_.EnterData(EnteredTexts(), *this); });
    ShowOutdated();
}

void TForm1::Button2Click()
{
    RunLongCommand([this](RunningCommand&) {
        if (session_.DataReady())
            NewPicture();
        Insight->OptimumButton->setChecked(false);
        session_.Draw(session_.Request(), PaintBox1->Canvas(), *this);
    });
}

void TForm1::Button3Click()
{
    Start(false);
}

void TForm1::StepToBegin()
{
    Start(true);
}

// After the session's animation and measurement, the fit is followed by the progress line, then
// by the panel and the chart.
void TForm1::Start(bool stepping)
{
    RunLongCommand([this, stepping](RunningCommand& running) {
        if (session_.DataReady())
            NewPicture();
        std::optional<FitRequest> request = session_.Request();
        if (request) {
            request->basis = ChosenBasis();
            request->method = methodChoice_->Chosen();
            request->run.stepping = stepping;
        }
        session_.Start(request, PaintBox1->Canvas(), *this, {&running, Fit});
    });
    ShowIterations();
}

void TForm1::ShowIterations()
{
    Fit->ShowIterations();
}

void TForm1::ShowOutdated()
{
    Fit->ShowOutdated();
}

// The picture about to be drawn is not the one the panel and the cursor readout describe.
void TForm1::NewPicture()
{
    ShowOutdated();
    for (int k : {LabelOf(CommandCaption::CursorX), LabelOf(CommandCaption::CursorY)}) {  // as at start-up
        Label[k]->setText(QString::fromStdString(InitialCaption(ControlKind::Label, k)));
        Label[k]->adjustSize();
    }
}

// While a Start is paused the readout runs within it, as no command of its own.
void TForm1::PaintBox1MouseMove(int X, int Y)
{
    const auto readout = [this, X, Y] { session_.ShowCursor(PaintBox1->Canvas(), X, Y, *this); };
    if (commandRunning_)
        RunInErrorReport(this, readout, {});
    else
        RunCommand(readout);
}

// A close requested while a command runs stops it (Draw and Start at their next poll) and takes
// effect once it has returned.
void TForm1::closeEvent(QCloseEvent* event)
{
    if (!commandRunning_) {
        Views->CloseAll();  // the views belong to the window: they go with it
        QWidget::closeEvent(event);
        return;
    }
    closeRequested_ = true;
    session_.Stop().Request();
    event->ignore();
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placement_.Shown();
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placement_.Moved();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (placement_.ScaleToFit() && !commandRunning_)
        PaintBox1->Refine();
}

}  // namespace kurvo
