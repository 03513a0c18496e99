// Start on f = sin(3x) + 2cos(5x) + exp(x), [−2; 2], n = 9, eps = 0 (101 iterations) as the batch
// mode runs it, in the offscreen window without pauses: plainly, with the fit recorded and its
// report written (the optimum summed on a thread of its own meanwhile), and the same with the
// insight panel following the fit, as in the window. Against the plain Start, the report's cost.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QtTest>

#include "app/output/fit_report.h"
#include "app/output/picture_file.h"
#include "app/window/entry_box.h"
#include "app/window/form1.h"
#include "offscreen_application.h"

namespace {

using namespace kurvo;

enum Mode { Plain, Report, ReportWithPanel };

// Arguments: N and the mode.
void BM_StartWithReport(benchmark::State& state)
{
    bench::OffscreenApplication();
    const auto mode = static_cast<Mode>(state.range(1));
    TForm1 form;
    form.SetFitSettings({.pause = std::chrono::milliseconds::zero(),
                         .observer = {},
                         .insight = mode != Plain,
                         .insightShown = mode == ReportWithPanel});
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window did not open");
        return;
    }
    const char* entries[] = {"", "1", "3", "2", "5", "1", "1", "0", "0", "0", "0"};
    for (int k = 1; k <= 10; ++k)
        TypeOver(form.Edit[k], entries[k]);
    TypeOver(form.Edit[11], std::to_string(state.range(0)));
    TypeOver(form.Edit[12], "-2");
    TypeOver(form.Edit[13], "2");
    TypeOver(form.Edit[14], "9");
    form.Button1->click();
    QTemporaryDir folder;
    const std::string file = folder.filePath("report.json").toStdString();
    for (auto _ : state) {
        form.Button3->click();
        if (mode != Plain)
            WriteOutputFile(file, FitReport(form.LastFit()));
    }
}
BENCHMARK(BM_StartWithReport)
    ->ArgNames({"N", "mode"})
    ->ArgsProduct({{20, 30000, 200000}, {Plain, Report, ReportWithPanel}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
