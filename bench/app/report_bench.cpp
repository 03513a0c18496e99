// Start on f = sin(3x) + 2cos(5x) + exp(x), [−2; 2], n = 9, eps = 0 (101 iterations) as the batch
// mode runs it, in a session of its own on an offscreen canvas without pauses, writing no picture:
// plainly, and with the fit measured and its report written (the optimum summed on a thread of its
// own meanwhile); and as the window runs it without pauses, with the insight panel following the
// fit and the report written. Against the plain Start, the report's cost; BM_StartInBasis gives it
// in every basis, where the report also takes the normal equations in the basis.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QtTest>
#include <array>

#include "app/application.h"
#include "app/output/fit_report.h"
#include "app/output/picture_file.h"
#include "app/window/entry_box.h"
#include "app/window/form1.h"
#include "app/window/qt_canvas.h"
#include "commands/session.h"
#include "offscreen_application.h"

namespace {

using namespace kurvo;

enum Mode { Plain, Report, ReportWithPanel };

// The entries of the fit, Edit1 to Edit14; N is the benchmark's.
std::array<std::string, kEditCount + 1> Entries(int64_t N)
{
    return {"", "1", "3", "2", "5", "1", "1", "0", "0", "0", "0", std::to_string(N), "-2", "2", "9"};
}

// The window as the batch mode has it: the boxes' texts, and nothing shown.
class QuietForm : public Form {
public:
    explicit QuietForm(std::array<std::string, kEditCount + 1> texts) : texts_(std::move(texts)) {}
    std::string EditText(int k) const override { return texts_[k]; }
    bool EditModified(int) const override { return true; }
    bool DataEntered() const override { return entered_; }
    void SetDataEntered() override { entered_ = true; }
    void SetLabelCaption(int, const std::string&) override {}
    void ShowWarning(const std::string&) override {}

private:
    std::array<std::string, kEditCount + 1> texts_;
    bool entered_ = false;
};

void StartAsTheBatchDoes(benchmark::State& state, bool measured, const std::string& file,
                         Basis basis = Basis::Monomial)
{
    Session session;
    QuietForm form(Entries(state.range(0)));
    QtTextPainter painter(WindowFont());
    Canvas canvas(kPaintBoxWidth, kPaintBoxHeight, &painter);
    session.Button1Click(form);
    for (auto _ : state) {
        session.Button3Click(form, canvas, {}, {.basis = basis, .measured = measured, .seen = false});
        if (measured)
            WriteOutputFile(file, FitReport(session.Problem(), session.MeasuredFit()));
    }
}

void StartInTheWindow(benchmark::State& state, const std::string& file)
{
    TForm1 form;
    form.SetPause(std::chrono::milliseconds::zero());
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window did not open");
        return;
    }
    const auto entries = Entries(state.range(0));
    for (int k = 1; k <= kEditCount; ++k)
        TypeOver(form.Edit[k], entries[k]);
    form.Button1->click();
    Session& session = form.WindowSession();
    for (auto _ : state) {
        form.Button3->click();
        WriteOutputFile(file, FitReport(session.Problem(), session.MeasuredFit()));
    }
}

// Arguments: N and the mode.
void BM_StartWithReport(benchmark::State& state)
{
    bench::OffscreenApplication();
    QTemporaryDir folder;
    const std::string file = folder.filePath("report.json").toStdString();
    const auto mode = static_cast<Mode>(state.range(1));
    if (mode == ReportWithPanel)
        StartInTheWindow(state, file);
    else
        StartAsTheBatchDoes(state, mode == Report, file);
}
BENCHMARK(BM_StartWithReport)
    ->ArgNames({"N", "mode"})
    ->ArgsProduct({{20, 30000, 200000}, {Plain, Report, ReportWithPanel}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Arguments: N, the basis (its place in the table: 0 x^k, 1 t^k, 2 T_k(t), 3 P_k(t)) and whether
// the report is written.
void BM_StartInBasis(benchmark::State& state)
{
    bench::OffscreenApplication();
    QTemporaryDir folder;
    StartAsTheBatchDoes(state, state.range(2) != 0, folder.filePath("report.json").toStdString(),
                        static_cast<Basis>(state.range(1)));
}
BENCHMARK(BM_StartInBasis)
    ->ArgNames({"N", "basis", "report"})
    ->ArgsProduct({{30000}, benchmark::CreateDenseRange(0, static_cast<int>(Bases().size()) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
