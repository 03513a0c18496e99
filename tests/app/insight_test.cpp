// The insight panel, its actions and the convergence chart in the window: the panel's lines after
// a fit that reaches the optimum, the coefficients on the clipboard to the last bit, one point of
// the chart per iteration, the saved picture, the optimum's curve over the picture, and the life
// of a fit's result: outdated by new data or a new picture, stopped by the user, its chart closed
// with the window.
#include <QApplication>
#include <QClipboard>
#include <QLegendMarker>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/window/form1.h"
#include "app/window/polynomial_curve.h"
#include "app/output/picture_file.h"
#include "app/text/translation.h"
#include "solver/basis_exact.h"
#include "box_recorder.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;

namespace {

// The list after "name = [" on a line, each number read back as an extended value.
std::vector<long double> ListOf(const QString& line, const QString& name)
{
    std::vector<long double> values;
    const qsizetype start = line.indexOf(name + " = [");
    if (start < 0)
        return values;
    const qsizetype end = line.indexOf(']', start);
    for (const QString& word : line.mid(start + name.size() + 4, end - start - name.size() - 4).split(", "))
        values.push_back(std::strtold(word.toLatin1().constData(), nullptr));
    return values;
}

std::vector<long double> Reversed(std::vector<long double> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

}  // namespace

class InsightTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<BoxRecorder> boxes;

    void Start(const std::map<int, QString>& entries)
    {
        for (const auto& [k, text] : entries)
            kurvo::testing::TypeInto(form->Edit[k], text);
        form->Button1->click();
        form->Button3->click();
    }

    // f = x on [0; 1] with N = 2 and n = 1: the fit reaches the line, the optimum itself.
    void StartTheLine() { Start({{8, "1"}, {11, "2"}, {12, "0"}, {13, "1"}, {14, "1"}}); }

    // The line fitted, its optimum on the panel and its curve shown.
    void ShowTheLinesOptimum()
    {
        StartTheLine();
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
        form->Insight->OptimumButton->click();
        QVERIFY(form->Insight->OptimumButton->isChecked());
    }

    // The panel's labels with a text, but the first, the line on the fit's state.
    QList<QLabel*> ResultLabels() const
    {
        QList<QLabel*> labels;
        for (QLabel* label : form->Insight->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->text() != form->Insight->Lines()[0])
                labels << label;
        return labels;
    }

private slots:
    void init()
    {
        form = OpenWindow();
        QVERIFY(form);
        form->SetPause(std::chrono::milliseconds::zero());
        boxes = std::make_unique<BoxRecorder>();
    }

    void cleanup()
    {
        SetLanguage(Language::Russian);
        boxes.reset();
        form.reset();
    }

    void panelIsInItsPlaceAndEmptyAtFirst()
    {
        QCOMPARE(form->Insight->objectName(), QString("InsightPanel"));
        QCOMPARE(form->Insight->geometry(), QRect(8, 432, 328, 176));  // the row of the points below it
        QCOMPARE(form->Insight->Lines().join(""), QString());
        QVERIFY(!form->Insight->CopyButton->isEnabled());
        QVERIFY(!form->Insight->OptimumButton->isEnabled());
    }

    void panelAfterTheLineIsReached()
    {
        StartTheLine();
        QCOMPARE(form->Label[10]->text(), QString("p(x) = 1x^1 + 0"));
        const QStringList expected = {
            "",  // no word on the fit's state: it is current
            "Итерация K = 3   сумма квадратов отклонений E = 2.939e-39",
            "норма градиента |∇E| = 1.084e-19   изменение m = 5.421e-20",
            "Остановка: m < eps, итераций: 3",
            "E = 2.939e-39   среднеквадратичное отклонение = 3.13e-20",
            "max|f − p| = 5.421e-20   E с коэффициентами, округлёнными до сотых, = 0",
            "минимум E* = 0   (E − E*)/E* = ∞",
            "число обусловленности κ₂(VᵀV) = 9.941",
            "κ мало: метод сопряжённых градиентов сходится почти за n + 1 шагов",
            "",  // E* = 0: the excess is ∞ for any rounding noise and names no cure
        };
        QVERIFY(form->WindowSession().MeasuredFit());  // its optimum, which the panel shows as soon as it is ready
        QTRY_COMPARE(form->Insight->Lines(), expected);
        QVERIFY(form->Insight->CopyButton->isEnabled());
        QVERIFY(form->Insight->OptimumButton->isEnabled());
        // The lines follow the language of the window.
        SetLanguage(Language::English);
        QTRY_COMPARE(form->Insight->Lines()[3], QString("Stopped: m < eps after 3 iterations"));
        QCOMPARE(form->Insight->CopyButton->text(), QString("Copy"));
        SetLanguage(Language::Russian);
        QTRY_COMPARE(form->Insight->Lines(), expected);
        // A new Start forgets the last fit's lines before its first iteration.
        form->Insight->ShowStart();
        QCOMPARE(form->Insight->Lines().join(""), QString());
    }

    // sin x + cos x on [0; 10] with N = 100 and n = 9, in x^k, then in T_k(t), then in P_k(t): the
    // panel shows κ₂ in the basis and names the cure only where the fit stopped far from the
    // optimum; the copy gives p in powers of x and the fit's own coefficients in its basis; the
    // chart keeps the last run beside the current one.
    void basesSideBySide()
    {
        const std::map<int, QString> sinCos = {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {10, "1e-9"},
                                               {11, "100"}, {12, "0"}, {13, "10"}, {14, "9"}};
        ConvergenceChart& chart = form->OpenChart();
        Start(sinCos);
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_COMPARE(form->Insight->Lines()[9], QString("Далеко от оптимума: поможет базис T_k(t)"));
        QCOMPARE(form->Insight->Lines()[7], QString("число обусловленности κ₂(VᵀV) = 1.093e+21"));
        QTRY_COMPARE(chart.Excess->count(), qsizetype(1));
        QCOMPARE(chart.Excess->name(), QString("E − E*"));
        QVERIFY(!chart.Legend()->markers(chart.Previous).front()->isVisible());

        // κ₂ in P_k(t), 17.64, by an independent 80-digit eigenvalue computation.
        struct Run {
            Basis basis;
            QString name, kappa, previous;
            qsizetype previousCount;
        };
        const Run runs[] = {{Basis::Chebyshev, "T_k(t)", "8.426", "x^k", 1}, {Basis::Legendre, "P_k(t)", "17.64", "T_k(t)", 11}};
        for (const Run& run : runs) {
            form->SetBasis(run.basis);
            form->Button3->click();
            const FitInsight& fit = *form->WindowSession().MeasuredFit();
            QCOMPARE(fit.Iterations().size(), size_t(11));
            QTRY_COMPARE(form->Insight->Lines()[7], "число обусловленности κ₂(VᵀV) в базисе " + run.name + " = " + run.kappa);
            QCOMPARE(form->Insight->Lines()[9], QString());
            QVERIFY(fit.Optimum()->excess < 1e-9L);
            QCOMPARE(form->Label[10]->text(),
                     QString("p(x) = 0x^9 + 0x^8 + 0x^7 + -0.02x^6 + 0.08x^5 + -0.15x^4 + 0.13x^3 + -0.73x^2 + 1.08x^1 + 1"));

            QGuiApplication::clipboard()->clear();
            form->Insight->CopyButton->click();
            const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 3);
            QVERIFY(ListOf(lines[0], "fit") == fit.Statistics()->P);
            QVERIFY(ListOf(lines[2], "fit_basis") == fit.Statistics()->inBasis);
            QVERIFY(lines[2].contains(run.name));
            QVERIFY(fit.Statistics()->P == PowersOfX(run.basis, ScaledAxis::Of(0, 10), fit.Statistics()->inBasis));

            QTRY_COMPARE(chart.Excess->count(), qsizetype(11));
            QCOMPARE(chart.Previous->count(), run.previousCount);
            QCOMPARE(chart.Excess->name(), "E − E*, " + run.name);
            QCOMPARE(chart.Previous->name(), "E − E*, " + run.previous + " (прошлый Пуск)");
            QVERIFY(chart.Legend()->markers(chart.Previous).front()->isVisible());
        }
    }

    void copyGivesBackEveryExtendedValue()
    {
        Start({{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {11, "100"}, {12, "0"}, {13, "10"}, {14, "9"}});
        const FitInsight& fit = *form->WindowSession().MeasuredFit();
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());  // the optimum has reached the panel
        QGuiApplication::clipboard()->clear();
        form->Insight->CopyButton->click();
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith("# Python: numpy.polynomial.Polynomial(fit), lowest degree first"));
        QVERIFY(lines[1].endsWith("% Octave: polyval(fit, x), highest degree first"));
        QVERIFY(ListOf(lines[0], "fit") == fit.Statistics()->P);
        QVERIFY(ListOf(lines[0], "optimum") == fit.Optimum()->c);
        QVERIFY(Reversed(ListOf(lines[1], "fit")) == fit.Statistics()->P);
        QVERIFY(Reversed(ListOf(lines[1], "optimum")) == fit.Optimum()->c);
        QCOMPARE(fit.Statistics()->P.size(), size_t(10));
    }

    // x² − x on [−1000; 1000] with N = 20 and n = 3: seven iterations, every value positive.
    void chartHoldsOnePointPerIteration()
    {
        ConvergenceChart& chart = form->OpenChart();
        Start({{7, "1"}, {8, "-1"}, {11, "20"}, {12, "-1000"}, {13, "1000"}, {14, "3"}});
        const size_t iterations = form->WindowSession().MeasuredFit()->Iterations().size();
        QTRY_COMPARE(chart.Excess->count(), qsizetype(iterations));  // E − E* once the optimum is known
        QCOMPARE(iterations, size_t(7));
        for (QLineSeries* series : {chart.Excess, chart.Gradient, chart.Change}) {
            QCOMPARE(series->count(), qsizetype(iterations));
            for (qsizetype k = 0; k < series->count(); ++k)
                QCOMPARE(series->at(k).x(), double(k + 1));
        }
        QCOMPARE(chart.Mark->at(0).x(), 4.0);  // n + 1
        const IterationRecord& last = form->WindowSession().MeasuredFit()->Iterations().back();
        QCOMPARE(chart.Change->at(6).y(), double(std::log10(last.m)));
        // A second Start begins the chart again.
        form->Button3->click();
        QCOMPARE(chart.Gradient->count(), qsizetype(iterations));
    }

    // The mark K = n + 1 belongs to the fit on show, whatever degree has been entered since.
    void chartMarksTheDegreeOfItsOwnFit()
    {
        Start({{8, "1"}, {14, "1"}});
        kurvo::testing::TypeInto(form->Edit[14], "5");
        form->Button1->click();
        QCOMPARE(form->OpenChart().Mark->at(0).x(), 2.0);
    }

    void savedPictureIsThePngOfTheSurface()
    {
        StartTheLine();
        QTemporaryDir folder;
        const QString file = folder.filePath("kurvo.png");
        form->SavePicture(file);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), PictureBytes(form->PaintBox1->Canvas()));
    }

    // The optimum is shown over the picture and leaves the picture itself alone.
    void optimumCurveIsAnOverlay()
    {
        Start({{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {11, "100"}, {12, "0"}, {13, "10"}, {14, "9"}});
        const QByteArray before = PictureBytes(form->PaintBox1->Canvas());
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
        form->Insight->OptimumButton->click();
        const QImage shown = form->PaintBox1->grab().toImage();
        QCOMPARE(PictureBytes(form->PaintBox1->Canvas()), before);
        int green = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                green += shown.pixelColor(x, y) == kOptimumColor;
        QVERIFY2(green > 500, qPrintable(QString::number(green)));
        form->Button2->click();  // a new picture drops the curve
        QVERIFY(!form->Insight->OptimumButton->isChecked());
    }

    // The optimum's legend follows a change of language while the curve is shown.
    void optimumLegendFollowsTheLanguage()
    {
        Start({{1, "1"}, {2, "1"}, {11, "20"}, {14, "3"}});
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
        form->Insight->OptimumButton->click();
        const QImage russian = form->PaintBox1->grab().toImage();
        SetLanguage(Language::English);
        QCoreApplication::processEvents();  // the window hears of the language change
        const QImage english = form->PaintBox1->grab().toImage();
        SetLanguage(Language::Russian);
        QCoreApplication::processEvents();
        QVERIFY(english != russian);
        QCOMPARE(form->PaintBox1->grab().toImage(), russian);
    }

    void newDataOrANewPictureOutdatesTheResult_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("data entry") << 1;
        QTest::newRow("Draw") << 2;
        QTest::newRow("another basis") << 0;  // the fit shown is not one in the chosen basis
    }

    // The panel keeps the last fit's lines, greyed under a line that says they are outdated; its
    // coefficients and its optimum, of a function no longer shown, wait for the next Start.
    void newDataOrANewPictureOutdatesTheResult()
    {
        QFETCH(int, button);
        ShowTheLinesOptimum();
        const QStringList shown = form->Insight->Lines();
        if (button == 0) {
            form->SetBasis(Basis::Chebyshev);
        } else {
            kurvo::testing::TypeInto(form->Edit[7], "1");  // f = x² + x
            form->Button1->click();
        }
        if (button == 2)
            form->Button2->click();
        const QStringList outdated = form->Insight->Lines();
        QCOMPARE(outdated[0], QString("Устарело: данные или рисунок изменились после пуска"));
        QCOMPARE(outdated.mid(1), shown.mid(1));
        QVERIFY(!ResultLabels().isEmpty());
        for (QLabel* label : ResultLabels())
            QVERIFY2(!label->isEnabled(), qPrintable(label->text()));
        QVERIFY(!form->Insight->CopyButton->isEnabled());
        QVERIFY(!form->Insight->OptimumButton->isEnabled());
        QVERIFY(!form->Insight->OptimumButton->isChecked());  // the old optimum's curve is gone
        form->Insight->OptimumButton->click();
        QVERIFY(!form->Insight->OptimumButton->isChecked());
        SetLanguage(Language::English);
        QTRY_COMPARE(form->Insight->Lines()[0], QString("Outdated: the data or the picture changed since this Start"));
        SetLanguage(Language::Russian);
        // The next Start is current again.
        form->Button3->click();
        QVERIFY(form->WindowSession().MeasuredFit());
        QCOMPARE(form->Insight->Lines()[0], QString());
        for (QLabel* label : ResultLabels())
            QVERIFY2(label->isEnabled(), qPrintable(label->text()));
        QVERIFY(form->Insight->CopyButton->isEnabled());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
    }

    // The optimum's curve takes as many coefficients as the optimum has, whatever degree has been
    // entered since: a higher one reads past them (the sanitizers fail the test), a lower one drops
    // terms.
    void optimumCurveTakesTheOptimumsOwnDegree()
    {
        ShowTheLinesOptimum();
        const std::vector<long double> c = form->WindowSession().MeasuredFit()->Optimum()->c;
        const QPolygonF curve = PolynomialCurve(c, form->WindowSession().Picture());
        for (const char* n : {"9", "0"}) {
            kurvo::testing::TypeInto(form->Edit[14], n);
            form->Button1->click();
            QCOMPARE(form->WindowSession().Problem().n, std::atoi(n));
            QCOMPARE(PolynomialCurve(c, form->WindowSession().Picture()), curve);
            SetLanguage(Language::English);  // redraws a shown optimum
            QCoreApplication::processEvents();
            SetLanguage(Language::Russian);
            QCoreApplication::processEvents();
        }
    }

    // Esc during a Start: the panel says the fit was stopped, under its last iteration, and in the
    // window's language.
    void aStoppedStartSaysSo()
    {
        form->SetPause(std::chrono::milliseconds(100));
        for (const auto& [k, text] : std::map<int, QString>{{8, "1"}, {10, "0"}, {11, "2"}, {12, "0"}, {13, "1"}})
            kurvo::testing::TypeInto(form->Edit[k], text);
        form->Button1->click();
        QTimer::singleShot(500, form.get(), [this] { QTest::keyClick(form->Edit[1], Qt::Key_Escape); });
        form->Button3->click();
        const QStringList lines = form->Insight->Lines();
        QCOMPARE(lines[0], QString("Остановлено пользователем"));
        QVERIFY2(lines[1].startsWith("Итерация K = "), qPrintable(lines[1]));
        QCOMPARE(lines.mid(3).join(""), QString());
        QVERIFY(!form->Insight->CopyButton->isEnabled());
        QVERIFY(!form->Insight->OptimumButton->isEnabled());
        SetLanguage(Language::English);
        QTRY_COMPARE(form->Insight->Lines()[0], QString("Stopped by the user"));
    }

    // The chart is the main window's: closing the window closes it, and the program can end.
    void closingTheWindowClosesTheChart()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        ConvergenceChart& chart = form->OpenChart();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        form->close();
        QVERIFY(!form->isVisible());
        QVERIFY(!chart.isVisible());
        QCOMPARE(chart.parentWidget(), form.get());  // and destroyed with it
        QApplication::setQuitOnLastWindowClosed(true);
    }

    void aNewPictureClearsTheReadout_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("Draw") << 2;
        QTest::newRow("Start") << 3;
    }

    // The readout described the last picture: a new one shows the captions of a window that has
    // not seen the cursor yet.
    void aNewPictureClearsTheReadout()
    {
        QFETCH(int, button);
        StartTheLine();
        form->PaintBox1MouseMove(200, 100);
        QVERIFY(form->Label[11]->text() != "0");
        QVERIFY(form->Label[12]->text() != "0");
        (button == 2 ? form->Button2 : form->Button3)->click();
        QCOMPARE(form->Label[11]->text(), QString("0"));
        QCOMPARE(form->Label[12]->text(), QString("0"));
    }

    // e^x on [40; 41] with n = 0: the coefficient's hundredfold is beyond the 64-bit integers, so
    // Label10 writes it whole, and the panel measures E with that same coefficient: E itself. No
    // error box; the result, its optimum and the copy are there.
    void aCoefficientBeyondTwoDecimalsIsMeasuredAsShown()
    {
        Start({{5, "1"}, {6, "1"}, {12, "40"}, {13, "41"}, {14, "0"}});
        QCOMPARE(boxes->Texts(), QStringList());
        QCOMPARE(form->Label[10]->text(), QString("p(x) = 4.06117337449581E17"));
        QVERIFY(form->WindowSession().MeasuredFit() && form->WindowSession().MeasuredFit()->Statistics());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
        const QStringList lines = form->Insight->Lines();
        QCOMPARE(lines[4], QString("E = 3.117e+35   среднеквадратичное отклонение = 1.218e+17"));
        QCOMPARE(lines[5], QString("max|f − p| = 2.337e+17   E с коэффициентами, округлёнными до сотых, = 3.117e+35"));
        QVERIFY2(lines[7].startsWith("число обусловленности κ₂(VᵀV) = "), qPrintable(lines[7]));
        QVERIFY(form->Insight->CopyButton->isEnabled());
    }
};

QTEST_MAIN(InsightTest)
#include "insight_test.moc"
