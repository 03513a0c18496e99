// A text of N characters pasted into an entry box of the window and entered, on the offscreen
// platform: the paste (Qt lays out the whole text of the box), the box painted, the data entry
// with its conversions, and the window painted with the formula of f or the error report.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/window/form1.h"
#include "offscreen_application.h"

namespace {

using namespace kurvo;

// Pastes N zeros and a 5 into Edit9 (A9 = 5), or a letter first (an error report), and enters them.
void BM_PasteAndEnter(benchmark::State& state)
{
    bench::OffscreenApplication();
    const bool refused = state.range(1);
    const QString text = (refused ? "x" : "") + QString(state.range(0), '0') + "5";
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window did not open");
        return;
    }
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(text);
        form.Edit[9]->setFocus();
        form.Edit[9]->selectAll();
        QTest::keySequence(form.Edit[9], QKeySequence::Paste);
        form.Edit[9]->repaint();
        // The error report opens modally: once it is painted, close it.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->repaint();
                box->close();
            }
        });
        form.Button1->click();
        form.Label[9]->repaint();
        state.PauseTiming();
        form.Edit[9]->setText("0");  // the next paste starts from a short text again
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!refused && form.WindowSession().Problem().SavedText[9].size() != static_cast<size_t>(text.size()))
        state.SkipWithError("the text did not reach SavedText whole");
}
BENCHMARK(BM_PasteAndEnter)
    ->ArgsProduct({{1000, 40000, 1000000}, {0, 1}})
    ->ArgNames({"chars", "refused"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
