// Driving a Start by hand: Step begins it paused and advances exactly one iteration, by key and by
// mouse; a paused fit sleeps, keeps its panel live, and stops at once on Esc; Continue and Run to
// the end play it out; the slider picks an iterate over the picture without touching the canvas.
// The views of the line search and of the residuals follow the fit while open, and the pick; every
// view opens from the View menu, and a view of one iterate from its button below the picture.
#include <QtTest>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "app/window/form1.h"
#include "app/window/qt_canvas.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::OpenWindow;

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

class RunControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // sin x on [−1; 1], N = 20, n = 5, eps = 0: a fit of many iterations.
    void EnterAFitOfManyIterations()
    {
        for (const auto& [k, text] : std::vector<std::pair<int, QString>>{
                 {2, "0"}, {4, "0"}, {12, "-1"}, {13, "1"}, {11, "20"}, {14, "5"}, {10, "0"}})
            kurvo::testing::TypeInto(form->Edit[k], text);
        form->Button1->click();
    }

    // The iteration K that the panel shows.
    int PanelIteration() const
    {
        const QString line = form->Insight->Lines().value(1);
        static const QRegularExpression number("K = (\\d+)");
        const auto match = number.match(line);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    bool Paused() const
    {
        RunControl& run = form->WindowSession().Run();
        return run.Running() && run.Current() == RunControl::State::Paused;
    }

    // Runs the steps one after another, each `gap` ms after the one before, while whatever the
    // caller does next (a click that starts the fit) holds the thread.
    void Schedule(std::vector<std::function<void()>> steps, int gap = 250)
    {
        int at = gap;
        for (auto& step : steps) {
            QTimer::singleShot(at, form.get(), step);
            at += gap;
        }
    }

private slots:
    void init()
    {
        form = OpenWindow();
        QVERIFY(form);
        EnterAFitOfManyIterations();
    }

    void cleanup() { form.reset(); }

    void controlsHaveKeysInTheirTooltipsAndWaitForAStart()
    {
        QVERIFY(form->Run->PauseButton->toolTip().contains("F5"));
        QVERIFY(form->Run->StepButton->toolTip().contains("F6"));
        QVERIFY(form->Run->ToEndButton->toolTip().contains("F7"));
        QVERIFY(!form->Run->PauseButton->isEnabled());
        QVERIFY(!form->Run->IterateSlider->isEnabled());
        QCOMPARE(form->Run->PauseBox->value(), 200);
        QVERIFY(!form->Run->PauseButton->geometry().intersects(form->PaintBox1->geometry()));
    }

    // F6 begins the fit paused after iteration 1; each Step (mouse, then →) adds exactly one; the
    // paused process sleeps; Esc stops it at once.
    void stepAdvancesExactlyOneIterationAndAPausedFitSleeps()
    {
        double cpu = 0;
        std::vector<int> seen;
        QString readout;
        Schedule({
            [&] {
                seen.push_back(PanelIteration());
                QVERIFY(Paused());
                cpu = ProcessCpuSeconds();
            },
            [] {},
            [] {},
            [] {},
            [&] {
                cpu = ProcessCpuSeconds() - cpu;  // over one second of pause
                QTest::mouseClick(form->Run->StepButton, Qt::LeftButton);
            },
            [&] {
                seen.push_back(PanelIteration());
                QTest::keyClick(form->Run->StepButton, Qt::Key_Right);
            },
            [&] {
                seen.push_back(PanelIteration());
                QVERIFY(Paused());
                // The cursor readout is live while paused.
                QTest::mouseMove(form->PaintBox1, QPoint(100, 200));  // x ≈ −0.7
            },
            [&] {
                readout = form->Label[11]->text();
                QTest::keyClick(form->Run->StepButton, Qt::Key_Escape);
            },
        });
        QTest::keyClick(form.get(), Qt::Key_F6);
        QCOMPARE(seen, (std::vector<int>{1, 2, 3}));
        QVERIFY2(readout != "0", qPrintable(readout));
        qInfo("CPU time over one second of pause: %.4f s", cpu);
        QVERIFY2(cpu < 0.05, qPrintable(QString("CPU time over one second of pause: %1 s").arg(cpu)));
        QVERIFY(!form->WindowSession().Run().Running());
        QCOMPARE(form->Insight->Lines().value(0).isEmpty(), false);  // stopped by the user
    }

    // Pause by F5 holds a playing fit past its pause; Space continues it; F7 runs it to its end.
    void pauseContinueAndRunToTheEnd()
    {
        int pausedAt = 0;
        int laterStill = 0;
        Schedule({
            [&] { QTest::keyClick(form->Edit[1], Qt::Key_F5); },
            [&] {
                QVERIFY(Paused());
                pausedAt = PanelIteration();
                QCOMPARE(form->Run->PauseButton->text(), QString("Продолжить"));
            },
            [&] {
                laterStill = PanelIteration();
                form->Edit[1]->clearFocus();
                QTest::keyClick(form.get(), Qt::Key_Space);
            },
            [&] { QTest::keyClick(form.get(), Qt::Key_F7); },
        });
        form->Button3->click();
        QVERIFY(pausedAt >= 1);
        QCOMPARE(laterStill, pausedAt);
        QVERIFY(form->WindowSession().Insight().Iterations().size() > static_cast<size_t>(pausedAt));
        QVERIFY(form->Insight->Lines().value(3).startsWith("Остановка"));
    }

    // Space and → type into an entry box that has the focus; F-keys still command the run.
    void typingInABoxIsNoRunCommand()
    {
        form->Edit[1]->setFocus();
        QTest::keyClick(form->Edit[1], Qt::Key_Right);
        QVERIFY(!form->WindowSession().Run().Running());
        QCOMPARE(form->Insight->Lines().join(""), QString());  // no Start began
    }

    // After the fit, the slider picks iterate K: the panel and an overlay show it, the canvas's pixels
    // stay as the fit left them.
    void sliderPicksAnIterateOverThePicture()
    {
        form->SetPause(std::chrono::milliseconds::zero());
        form->Button3->click();
        QSlider* slider = form->Run->IterateSlider;
        QVERIFY(slider->isEnabled());
        const int last = static_cast<int>(form->WindowSession().Insight().Iterations().size());
        QCOMPARE(slider->maximum(), last);
        QCOMPARE(slider->value(), last);
        const QImage canvas = CanvasImage(form->PaintBox1->Canvas()).copy();
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Home);
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(PanelIteration(), 2);
        const auto& overlay = form->PaintBox1->OverlayOf(TPaintBox::OverlayKind::PickedIterate);
        QVERIFY(!overlay.curve.isEmpty());
        QVERIFY(overlay.legend.contains("2"));
        QCOMPARE(CanvasImage(form->PaintBox1->Canvas()), canvas);
        // A mouse click on the slider's track pages towards it.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 3, slider->height() / 2));
        QVERIFY(PanelIteration() > 2);
        // New data: the fit on show is outdated, nothing is left to pick.
        form->Button1->click();
        QVERIFY(!slider->isEnabled());
        QVERIFY(form->PaintBox1->OverlayOf(TPaintBox::OverlayKind::PickedIterate).curve.isEmpty());
    }

    // Open before the Start, the line search follows every iteration to the last; its probes and
    // vertex are the last iteration's, α* comes with the optimum; a pick shows that iteration.
    void lineSearchViewFollowsTheFitAndThePick()
    {
        form->SetPause(std::chrono::milliseconds::zero());
        LineSearchChart& view = form->Views->Open<LineSearchChart>();
        QVERIFY(!view.Shown());
        form->Button3->click();
        FitInsight& insight = form->WindowSession().Insight();
        const int last = static_cast<int>(insight.Iterations().size());
        QCOMPARE(view.Shown(), std::optional<int32_t>(last));
        QTRY_VERIFY(view.Exact->count() == 2);
        const IterationRecord& r = insight.Iterations().back();
        QCOMPARE(view.Vertex->at(0).x(), static_cast<double>(r.alpha));
        QCOMPARE(view.Probes->count(), 3);
        QCOMPARE(view.Probes->at(2).y(), static_cast<double>(r.Eplus - r.E0));
        QVERIFY(view.Note->text().contains("α*"));
        QVERIFY(view.Phi->count() >= 9);

        form->Run->IterateSlider->setFocus();
        QTest::keyClick(form->Run->IterateSlider, Qt::Key_Home);
        QTest::keyClick(form->Run->IterateSlider, Qt::Key_Right);
        QCOMPARE(view.Shown(), std::optional<int32_t>(1));
        QCOMPARE(view.Vertex->at(0).x(), static_cast<double>(insight.Iterations().front().alpha));
    }

    // The residuals of the picked iterate at every grid point, the optimum's beside them, RMS on the
    // note; a closed view is not computed for a pick, and shows it when opened again.
    void residualsViewShowsThePickAndAClosedViewCostsNothing()
    {
        form->SetPause(std::chrono::milliseconds::zero());
        form->Button3->click();
        FitInsight& insight = form->WindowSession().Insight();
        QTRY_VERIFY(insight.Optimum().has_value());
        ResidualsChart& view = form->Views->Open<ResidualsChart>();
        const int last = static_cast<int>(insight.Iterations().size());
        QCOMPARE(view.Shown(), std::optional<int32_t>(last));
        QCOMPARE(view.Iterate->count(), 21);  // N = 20
        QCOMPARE(view.Optimum->count(), 21);
        QVERIFY(view.Note->text().contains(FourDigits(insight.ResidualRms(insight.Iterations().back()))));

        view.close();
        form->Run->IterateSlider->setFocus();
        QTest::keyClick(form->Run->IterateSlider, Qt::Key_Home);
        QCOMPARE(view.Shown(), std::optional<int32_t>(last));  // closed: not computed
        form->Views->Open<ResidualsChart>();
        QCOMPARE(view.Shown(), std::optional<int32_t>(0));
    }

    // Every view of the table opens from the View menu; a view of one iterate from its button too,
    // which stands in the row below the picture, the row's buttons sharing its width to the
    // picture's right edge. Each opens once, and goes when the window closes.
    void everyViewOpensFromTheMenuAndFromItsButton_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QRect>("button");  // none: the view has no button in the row
        QTest::newRow("convergence") << int(RunView::Convergence) << "ConvergenceChart" << QRect();
        QTest::newRow("line search") << int(RunView::LineSearch) << "LineSearchChart" << QRect(780, 624, 100, 24);
        QTest::newRow("residuals") << int(RunView::Residuals) << "ResidualsChart" << QRect(884, 624, 101, 24);
    }

    void everyViewOpensFromTheMenuAndFromItsButton()
    {
        QFETCH(int, view);
        QFETCH(QString, window);
        QFETCH(QRect, button);
        const auto shown = [&] {
            QList<QWidget*> views;
            for (QWidget* w : form->findChildren<QWidget*>(window, Qt::FindDirectChildrenOnly))
                if (w->isVisible())
                    views << w;
            return views;
        };
        QVERIFY(shown().isEmpty());
        form->Menu->ViewAction(RunView(view))->trigger();
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown()[0]->isWindow());
        shown()[0]->close();

        auto* pressed = form->findChild<QPushButton*>(QString(RunViewOf(RunView(view)).name) + "Button");
        QCOMPARE(pressed != nullptr, button.isValid());
        if (pressed) {
            QCOMPARE(pressed->geometry(), button);
            QCOMPARE(pressed->text(), form->Menu->ViewAction(RunView(view))->text());
            pressed->click();
            QCOMPARE(shown().size(), 1);
        }
        form->Menu->ViewAction(RunView(view))->trigger();
        QCOMPARE(shown().size(), 1);
        form->close();
        QVERIFY(shown().isEmpty());
    }
};

QTEST_MAIN(RunControlsTest)
#include "run_controls_test.moc"
