// The insight panel, its actions and the convergence chart in the window: the panel's lines after
// a fit that reaches the optimum, read whole in both languages at every scale, each quantity
// explained by its tooltip, p with its significant digits, E − E* where E* = 0, the coefficients
// on the clipboard to the last bit, one point of the chart per iteration, the saved picture, the
// optimum's curve over the picture, and the life of a fit's result: outdated by new data or a new
// picture, stopped by the user, its chart closed with the window.
#include <QApplication>
#include <QClipboard>
#include <QLegendMarker>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QChartView>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>
#include <memory>
#include <set>

#include "app/window/form1.h"
#include "app/window/polynomial_curve.h"
#include "app/output/picture_file.h"
#include "app/text/translation.h"
#include "solver/basis_exact.h"
#include "window_fixture.h"

using namespace kurvo;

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

// The rows of a CSV text, each a list of its fields, quotes undone.
std::vector<QStringList> CsvRows(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"')
            field += text[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            row << std::exchange(field, QString());
        else if (!quoted && c == '\n') {
            row << std::exchange(field, QString());
            rows.push_back(std::exchange(row, QStringList()));
        } else
            field += c;
    }
    return rows;
}

std::vector<long double> Reversed(std::vector<long double> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

constexpr const char* kPontius = KURVO_TEST_DATA "/nist/pontius.txt";

// sin x + cos x on [0; 10] with N = 100 and the degree n.
std::map<int, QString> SinCos(const QString& n)
{
    return {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {11, "100"}, {12, "0"}, {13, "10"}, {14, n}};
}

// The panel's lines by their place from the top.
enum ShownLine { Progress = 1, Gradient = 2, ErrorLine = 4, OptimumLine = 6, Condition = 7, Powers = 11, InBasis = 12 };

// The size of the window whose contents have the font of `fontPixels` (11 at its layout's size).
QSize WindowSizeForFont(int fontPixels)
{
    return QSize(1110, 701) * fontPixels / 11;
}

// The problems of the E − E* table: f = x² on [0; 1] with N = 4, whose grid points and values are
// exact, has E* = 0; on [−1; 1] with N = 20 the grid's 80-bit points leave E* ≈ 10⁻³⁹ ≠ 0.
struct SquareFit {
    std::map<int, QString> entries;
    Basis basis;
    bool optimumZero;
};

const SquareFit kSquareFits[] = {
    {{{7, "1"}, {11, "4"}, {12, "0"}, {13, "1"}, {14, "2"}}, Basis::Monomial, true},
    {{{7, "1"}, {11, "4"}, {12, "0"}, {13, "1"}, {14, "3"}}, Basis::Chebyshev, true},
    {{{7, "1"}, {11, "20"}, {14, "2"}}, Basis::Monomial, false},
};

}  // namespace

class InsightTest : public QObject, kurvo::testing::WindowFixture {
    Q_OBJECT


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

    void ChooseMethod(Method method)
    {
        auto* box = form->findChild<QComboBox*>("MethodBox");
        box->setCurrentIndex(box->findData(static_cast<int>(method)));
    }

    // The fit shown in full: its statistics and its optimum on the panel.
    void WaitForTheResult()
    {
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
    }

    QLabel* LineLabel(int line) const { return form->Insight->findChild<QLabel*>(QString("InsightLine%1").arg(line)); }

    // Every line shows its whole text in the room it is given: wrapped within its width and as
    // tall as its rows, or cut to one row; the lines lie one below the other within the area that
    // scrolls, which is no wider than the panel shows and scrolls down to the last of them.
    void VerifyEveryLineIsRead()
    {
        for (int round = 0; round < 3; ++round)  // the layouts of the window, the panel and its area
            QCoreApplication::processEvents();
        QScrollArea* area = form->Insight->LinesArea;
        QWidget* lines = area->widget();
        QVERIFY(form->Insight->rect().contains(area->geometry()));
        QVERIFY(!area->geometry().intersects(form->Insight->CopyButton->geometry()));
        QVERIFY2(lines->width() <= area->viewport()->width(), qPrintable(QString::number(lines->width())));
        const int hidden = lines->height() - area->viewport()->height();
        if (hidden > 0) {
            QVERIFY(area->verticalScrollBar()->isVisible());
            QCOMPARE(area->verticalScrollBar()->maximum(), hidden);
        }
        QList<QRect> taken;
        const QStringList texts = form->Insight->Lines();
        for (int line = 0; line < texts.size(); ++line) {
            QLabel* label = LineLabel(line);
            QVERIFY(label);
            QCOMPARE(label->isVisible(), !texts[line].isEmpty());
            if (!label->isVisible())
                continue;
            const QString text = label->text();
            const QRect room = label->contentsRect();
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
            const QRect needed = label->fontMetrics().boundingRect(room, flags, text);
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(QString("%1: %2 × %3 in %4 × %5")
                                    .arg(text).arg(needed.width()).arg(needed.height()).arg(room.width()).arg(room.height())));
            QVERIFY2(lines->rect().contains(label->geometry()), qPrintable(text));
            for (const QRect& other : taken)
                QVERIFY2(!other.intersects(label->geometry()), qPrintable(text));
            taken << label->geometry();
        }
    }

    // The rows of a line's tooltip.
    QStringList ToolTipRows(int line) const
    {
        return QTextDocumentFragment::fromHtml(LineLabel(line)->toolTip()).toPlainText().split('\n', Qt::SkipEmptyParts);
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
    void init() { QVERIFY(OpenForm(std::chrono::milliseconds::zero())); }

    void cleanup()
    {
        SetLanguage(Language::Russian);
        CloseForm();
    }

    void panelIsInItsPlaceAndEmptyAtFirst()
    {
        QCOMPARE(form->Insight->objectName(), QString("InsightPanel"));
        QCOMPARE(form->Insight->geometry(), QRect(8, 432, 328, 176));  // the row of the points below it
        QCOMPARE(form->Insight->Lines().join(""), QString());
        QVERIFY(!form->Insight->CopyButton->isEnabled());
        QVERIFY(!form->Insight->OptimumButton->isEnabled());
    }

    // On [17; 22] the fit in T_k(t) reaches its optimum, but its coefficients rounded to powers of x
    // make another polynomial: the panel gives E of the printed one beside E of the fit. A fit whose
    // printed polynomial is itself has no such line.
    void printedPolynomialsErrorWhereRoundingUndoesTheFit()
    {
        const auto printedLine = [this] {
            for (const QString& line : form->Insight->Lines())
                if (line.startsWith("E напечатанного p"))
                    return line;
            return QString();
        };
        StartTheLine();
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(form->Insight->OptimumButton->isEnabled());
        QCOMPARE(printedLine(), QString());

        form->SetBasis(Basis::Chebyshev);
        Start({{1, "5"}, {2, "-3"}, {3, "4"}, {4, "-6"}, {5, "5"}, {6, "-3"}, {7, "1"}, {8, "-1"}, {9, "0"},
               {10, "0"}, {11, "18"}, {12, "17"}, {13, "22"}, {14, "13"}});
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_VERIFY(!printedLine().isEmpty());
        QVERIFY2(printedLine().startsWith("E напечатанного p = 25.63 (E подбора = 15.78)"), qPrintable(printedLine()));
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
            // Not the relative excess, ∞ for any rounding noise, but E(P) − 0 exactly: the residuals
            // of P = (2⁻⁶⁴, 1 − 2⁻⁶⁴) are −2⁻⁶⁴, −2⁻⁶⁵ and 0, so E(P) = 5·2⁻¹³⁰, where the fit's own E
            // (above) lost the middle one to rounding.
            "минимум E* = 0   E − E* = 3.673e-39",
            "число обусловленности κ₂(VᵀV) = 9.941",
            "κ мало: метод сопряжённых градиентов сходится почти за n + 1 шагов",
            "",  // E* = 0: no cure to name
            "",  // the printed polynomial is the fit's own
            "p(x) = 1·x^1 + 5.421e-20",  // where Label10 has 0
            "",  // the fit ran in x^k itself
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
    // chart keeps every run, each in its own colour and named by its data, basis, n and eps, with a
    // row of the table for each.
    void basesSideBySide()
    {
        const std::map<int, QString> sinCos = {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {10, "1e-9"},
                                               {11, "100"}, {12, "0"}, {13, "10"}, {14, "9"}};
        ConvergenceChart& chart = form->Views->Open<ConvergenceChart>();
        Start(sinCos);
        QVERIFY(form->WindowSession().MeasuredFit());
        QTRY_COMPARE(form->Insight->Lines()[9], QString("Далеко от оптимума: поможет базис T_k(t)"));
        QCOMPARE(form->Insight->Lines()[7], QString("число обусловленности κ₂(VᵀV) = 1.093e+21"));
        QTRY_COMPARE(chart.Excess->count(), qsizetype(1));
        QCOMPARE(chart.Excess->name(), QString("E − E*, x^k, FR, n = 9, eps = 1e-09: f(x) = sin1 +cos1"));

        // κ₂ in P_k(t), 17.64, by an independent 80-digit eigenvalue computation.
        struct Run {
            Basis basis;
            QString name, kappa;
        };
        const Run runs[] = {{Basis::Chebyshev, "T_k(t)", "8.426"}, {Basis::Legendre, "P_k(t)", "17.64"}};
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
            QCOMPARE(chart.Excess->name(), "E − E*, " + run.name + ", FR, n = 9, eps = 1e-09: f(x) = sin1 +cos1");
        }
        // Three runs, three lines and three rows: the first stopped at once, far from the optimum, the
        // others went to it; each line has a colour of its own and a place in the legend.
        const std::vector<QLineSeries*> lines = chart.RunLines();
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines.back(), chart.Excess);
        const QString bases[] = {"x^k", "T_k(t)", "P_k(t)"};
        const qsizetype counts[] = {1, 11, 11};
        std::set<QRgb> colours;
        for (size_t k = 0; k < lines.size(); ++k) {
            QVERIFY2(lines[k]->name().startsWith("E − E*, " + bases[k] + ", FR, n = 9"), qPrintable(lines[k]->name()));
            QCOMPARE(lines[k]->count(), counts[k]);
            QVERIFY(chart.Legend()->markers(lines[k]).front()->isVisible());
            colours.insert(lines[k]->pen().color().rgb());
        }
        QCOMPARE(colours.size(), size_t(3));
        QCOMPARE(chart.Table->rowCount(), 3);
        const QString iterations[] = {"1", "11", "11"};
        const QString kappas[] = {"1.093e+21", "8.426", "17.64"};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE("E − E*, " + chart.Table->item(row, 0)->text(), lines[row]->name());
            QCOMPARE(chart.Table->item(row, 1)->text(), iterations[row]);
            QCOMPARE(chart.Table->item(row, 5)->text(), kappas[row]);
            QCOMPARE(chart.Table->item(row, 2)->text(), QString("m < eps"));
        }

        // The clear button forgets them: no line with a point, no row.
        chart.ClearButton->click();
        QCOMPARE(chart.Table->rowCount(), 0);
        QVERIFY(chart.RunLines().empty());
        QVERIFY(form->WindowSession().Runs().Runs().empty());
        for (QLineSeries* series : {chart.Excess, chart.Gradient, chart.Change})
            QCOMPARE(series->count(), qsizetype(0));
    }

    // The method chosen in the window is the Start's: sin x + cos x on [0; 10] (N = 100, n = 9,
    // eps = 1e-9) in T_k(t) by steepest descent, β = 0 in every iteration, converges; its run is
    // named by the method's short name, and the next Start by Fletcher–Reeves is a run of its own.
    void methodChoiceIsTheStarts()
    {
        const std::map<int, QString> sinCos = {{1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {10, "1e-9"},
                                               {11, "100"}, {12, "0"}, {13, "10"}, {14, "9"}};
        ConvergenceChart& chart = form->Views->Open<ConvergenceChart>();
        form->SetBasis(Basis::Chebyshev);
        ChooseMethod(Method::SteepestDescent);
        Start(sinCos);
        WaitForTheResult();
        const FitInsight& fit = *form->WindowSession().MeasuredFit();
        QCOMPARE(fit.FittedMethod(), Method::SteepestDescent);
        QCOMPARE(fit.Statistics()->stop, StopReason::Converged);
        for (const IterationRecord& r : fit.Iterations())
            QVERIFY2(r.beta == 0, qPrintable(QString::number(r.Iter)));
        QTRY_COMPARE(chart.Excess->name(), QString("E − E*, T_k(t), SD, n = 9, eps = 1e-09: f(x) = sin1 +cos1"));

        ChooseMethod(Method::FletcherReeves);
        form->Button3->click();
        WaitForTheResult();
        const std::vector<RunSummary>& runs = form->WindowSession().Runs().Runs();
        QCOMPARE(runs.size(), size_t(2));
        QCOMPARE(runs[0].method, Method::SteepestDescent);
        QCOMPARE(runs[1].method, Method::FletcherReeves);
        QVERIFY(runs[1].iterations < runs[0].iterations);
    }

    // The chart opens from the View menu. The table as CSV reads back to the session's runs, every real to its last bit, the caption of
    // the points (which holds a comma) quoted; the chart as PNG has its view's pixels, as SVG it is
    // an XML document with a line of vectors for every series, in the runs' colours.
    void chartAndTableAreSaved()
    {
        form->Menu->ViewAction(RunView::Convergence)->trigger();  // View → the chart
        QVERIFY(form->findChild<ConvergenceChart*>());
        ConvergenceChart& chart = *form->findChild<ConvergenceChart*>();
        QVERIFY(chart.isVisible());
        StartTheLine();
        form->SetBasis(Basis::Chebyshev);
        QVERIFY(form->LoadPoints(kPontius));
        Start({{14, "2"}});
        WaitForTheResult();
        QTRY_COMPARE(chart.Table->item(1, 4)->text() != "—", true);  // E − E* has come in
        QTemporaryDir folder;

        chart.SaveTable(folder.filePath("runs.csv"));
        QFile csv(folder.filePath("runs.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const std::vector<QStringList> rows = CsvRows(QString::fromUtf8(csv.readAll()));
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows[0].join(','), QString("run,data,basis,method,n,eps,iterations,stop,E,E_above_optimum,kappa"));
        const std::vector<RunSummary>& runs = form->WindowSession().Runs().Runs();
        for (size_t k = 0; k < runs.size(); ++k) {
            const QStringList& row = rows[k + 1];
            QCOMPARE(row.size(), 11);
            QCOMPARE(row[0].toULongLong(), runs[k].number);
            QCOMPARE(row[1], QString::fromStdString(runs[k].data));
            QCOMPARE(row[2], QString(BasisOption(runs[k].basis)));
            QCOMPARE(row[3], QString(MethodOf(runs[k].method).option));
            QCOMPARE(row[4].toInt(), runs[k].n);
            QCOMPARE(row[6].toInt(), runs[k].iterations);
            QCOMPARE(row[7], QString("converged"));
            const std::pair<int, long double> reals[] = {
                {5, runs[k].eps}, {8, runs[k].E}, {9, runs[k].Excess().value()}, {10, runs[k].kappa.value()}};
            for (const auto& [column, value] : reals)
                QVERIFY2(std::strtold(row[column].toLatin1().constData(), nullptr) == value, qPrintable(row[column]));
        }
        QVERIFY(rows[2][1].contains(", "));  // "(x, y): pontius.txt (40)"

        chart.SaveChart(folder.filePath("chart.png"));
        const QImage png(folder.filePath("chart.png"));
        const auto* view = chart.findChild<QChartView*>();
        QCOMPARE(png.size(), view->size() * view->devicePixelRatio());

        chart.SaveChart(folder.filePath("chart.svg"));
        QFile svg(folder.filePath("chart.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray bytes = svg.readAll();
        QXmlStreamReader xml(bytes);
        int paths = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && (xml.name() == u"path" || xml.name() == u"polyline"))
                ++paths;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(paths >= 5, qPrintable(QString::number(paths)));  // two runs, |∇E|, m and the mark
        QVERIFY(QSvgRenderer(bytes).isValid());
        for (QLineSeries* line : chart.RunLines())
            QVERIFY(bytes.contains(line->pen().color().name().toLatin1()));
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
        ConvergenceChart& chart = form->Views->Open<ConvergenceChart>();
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
        QCOMPARE(form->Views->Open<ConvergenceChart>().Mark->at(0).x(), 2.0);
    }

    void savedPictureIsThePngOfTheSurface()
    {
        StartTheLine();
        QTemporaryDir folder;
        const QString file = folder.filePath("kurvo.png");
        form->Files->SavePicture(file);
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), PictureBytes(form->PaintBox1->Canvas()));
    }

    // The extension decides the format; the vector pictures hold the overlays shown, each one path
    // in its colour, with its legend.
    void savedPictureTakesItsFormatFromTheExtension()
    {
        ShowTheLinesOptimum();
        QTemporaryDir folder;
        form->Files->SavePicture(folder.filePath("kurvo.svg"));
        form->Files->SavePicture(folder.filePath("kurvo.pdf"));
        QFile svgFile(folder.filePath("kurvo.svg"));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(svgFile.readAll());
        QVERIFY(svg.startsWith("<?xml") && svg.contains("<svg"));
        const QString optimum = "stroke=\"" + kOptimumColor.name() + "\"";
        QCOMPARE(svg.count(QRegularExpression(optimum + "[^>]*>\\s*<path")), 1);
        QString texts;  // the generator writes a text in runs of one script each
        for (const QRegularExpressionMatch& text : QRegularExpression(">([^<]*)</text>").globalMatch(svg))
            texts += text.captured(1);
        QVERIFY2(texts.contains(QString::fromUtf8("p* — оптимум МНК")), qPrintable(texts));
        QFile pdf(folder.filePath("kurvo.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF-"));
    }

    // File → "Сохранить итерации (CSV)…" waits for a fit, then writes a line for each iteration.
    void iterationsAreSavedAsCsvAfterAFit()
    {
        QVERIFY(!form->Menu->SaveIterations->isEnabled());
        form->Button1->click();
        form->Button2->click();
        QVERIFY(!form->Menu->SaveIterations->isEnabled());
        StartTheLine();
        WaitForTheResult();
        QVERIFY(form->Menu->SaveIterations->isEnabled());
        QTemporaryDir folder;
        const QString file = folder.filePath("iterations.csv");
        form->Files->SaveIterations(file);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
        const auto& iterations = form->WindowSession().Insight().Iterations();
        QCOMPARE(lines.size(), qsizetype(iterations.size()) + 1);
        QVERIFY(lines.front().startsWith("K,alpha,beta,m,E,"));
        QCOMPARE(lines.back().section(',', 0, 0).toInt(), iterations.back().Iter);
        QVERIFY(!lines.back().endsWith(','));  // E − E* known once the optimum is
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
        QTest::newRow("another method") << -1;  // nor one by the chosen method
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
        } else if (button == -1) {
            ChooseMethod(Method::SteepestDescent);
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
        ConvergenceChart& chart = form->Views->Open<ConvergenceChart>();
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

    void linesAreReadWholeAtEveryScale_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("pontius");  // NIST's Pontius points with n = 2, else sin x + cos x
        QTest::addColumn<QString>("n");
        QTest::addColumn<int>("fontPixels");
        for (int fontPixels : {11, 22}) {
            const QString scale = fontPixels == 11 ? ", scale 1" : ", scale 2";
            QTest::newRow(qPrintable("sin x + cos x, n = 9" + scale)) << Language::Russian << false << "9" << fontPixels;
            QTest::newRow(qPrintable("Pontius" + scale)) << Language::Russian << true << "2" << fontPixels;
            QTest::newRow(qPrintable("sin x + cos x, n = 20" + scale)) << Language::Russian << false << "20" << fontPixels;
            QTest::newRow(qPrintable("English, sin x + cos x, n = 9" + scale)) << Language::English << false << "9" << fontPixels;
        }
    }

    // A Start in T_k(t), at the scale of the row and then at the other one: no line is clipped,
    // none covers another, and the area scrolls to every one of them.
    void linesAreReadWholeAtEveryScale()
    {
        QFETCH(Language, language);
        QFETCH(bool, pontius);
        QFETCH(QString, n);
        QFETCH(int, fontPixels);
        SetLanguage(language);
        form->resize(WindowSizeForFont(fontPixels));
        QCOMPARE(form->font().pixelSize(), fontPixels);
        form->SetBasis(Basis::Chebyshev);
        if (pontius)
            QVERIFY(form->LoadPoints(kPontius));
        Start(pontius ? std::map<int, QString>{{14, n}} : SinCos(n));
        WaitForTheResult();
        VerifyEveryLineIsRead();
        if (QTest::currentTestFailed())
            return;
        form->resize(WindowSizeForFont(33 - fontPixels));
        VerifyEveryLineIsRead();
    }

    // Label10 rounds p to hundredths; the panel gives every coefficient to four significant digits,
    // in powers of x and in the fit's basis, a long p cut to its row and copied whole.
    void polynomialShowsItsSignificantDigits()
    {
        // Pontius in T_k(t): NIST's certified coefficients, and the same p in T_k(t) of the data's
        // range [150000; 3000000], by hand from them.
        form->SetBasis(Basis::Chebyshev);
        QVERIFY(form->LoadPoints(kPontius));
        Start({{14, "2"}});
        WaitForTheResult();
        QCOMPARE(form->Label[10]->text(), QString("p(x) = 0x^2 + 0x^1 + 0"));
        QCOMPARE(form->Insight->Lines()[Powers], QString("p(x) = −3.161e-15·x^2 + 7.321e-07·x^1 + 0.0006736"));
        QCOMPARE(form->Insight->Lines()[InBasis], QString("p(x) = −0.003209·T_2(t) + 1.029·T_1(t) + 1.143·T_0(t)"));
        QCOMPARE(LineLabel(Powers)->text(), form->Insight->Lines()[Powers]);  // short enough to show whole

        // sin x + cos x of degree 20: both lines cut to one row, every term in the whole text and on
        // the clipboard.
        form->UsePoints(false);
        Start(SinCos("20"));
        WaitForTheResult();
        const FitStatistics& fit = *form->WindowSession().MeasuredFit()->Statistics();
        for (auto [line, term] : {std::pair{Powers, "·x^"}, {InBasis, "·T_"}}) {
            QLabel* label = LineLabel(line);
            QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
            const QString whole = form->Insight->Lines()[line];
            QVERIFY(whole.startsWith(label->text().chopped(1)));
            QCOMPARE(whole.count(term), line == Powers ? 20 : 21);  // x^0 = 1 goes unwritten
        }
        QGuiApplication::clipboard()->clear();
        form->Insight->CopyButton->click();
        const QStringList copied = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), 3);
        QCOMPARE(ListOf(copied[0], "fit").size(), size_t(21));
        QVERIFY(ListOf(copied[0], "fit") == fit.P);
        QVERIFY(Reversed(ListOf(copied[1], "fit")) == fit.P);
        QVERIFY(ListOf(copied[2], "fit_basis") == fit.inBasis);
    }

    void everyQuantityIsExplainedByItsTooltip_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("after");  // what follows the quantity at the start of its row
        QTest::newRow("Russian") << Language::Russian << " — ";
        QTest::newRow("English") << Language::English << ": ";
    }

    // Each quantity that a line shows begins a row of that line's tooltip, in the window's language.
    void everyQuantityIsExplainedByItsTooltip()
    {
        QFETCH(Language, language);
        QFETCH(QString, after);
        form->SetBasis(Basis::Chebyshev);
        Start(SinCos("9"));
        WaitForTheResult();
        SetLanguage(language);
        QCoreApplication::processEvents();
        const std::pair<int, QStringList> shown[] = {
            {Progress, {"K", "E"}}, {Gradient, {"|∇E|", "m"}}, {ErrorLine, {"E"}},
            {OptimumLine, {"E*", "(E − E*)/E*"}}, {Condition, {"κ₂(VᵀV)"}}, {Powers, {"p"}}, {InBasis, {"p"}},
        };
        for (const auto& [line, quantities] : shown) {
            const QStringList rows = ToolTipRows(line);
            for (const QString& quantity : quantities)
                QVERIFY2(std::any_of(rows.begin(), rows.end(), [&](const QString& row) { return row.startsWith(quantity + after); }),
                         qPrintable(quantity + " in " + rows.join(" | ")));
            if (language == Language::English)
                for (const QString& row : rows)
                    QVERIFY2(!row.contains(QRegularExpression("[а-яё]")), qPrintable(row));
        }
    }

    void aZeroOptimumShowsTheErrorAboveIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("x², n = 2, E* = 0") << 0;
        QTest::newRow("x², n = 3 in T_k(t), E* = 0") << 1;
        QTest::newRow("x² on a rounded grid, E* ≈ 1e-39") << 2;
    }

    // Where E* = 0 the relative excess would be ∞ for any rounding noise: the panel gives E − E*,
    // as the chart does. Any E* above 0, however small, keeps the relative excess.
    void aZeroOptimumShowsTheErrorAboveIt()
    {
        QFETCH(int, row);
        const SquareFit& square = kSquareFits[row];
        form->SetBasis(square.basis);
        Start(square.entries);
        WaitForTheResult();
        FitInsight& insight = form->WindowSession().Insight();
        const OptimumSummary& optimum = *insight.Optimum();
        QCOMPARE(optimum.E == 0, square.optimumZero);
        const QString line = form->Insight->Lines()[OptimumLine];
        QVERIFY2(!line.contains("∞"), qPrintable(line));
        const QString excess = square.optimumZero
                                   ? "E − E* = " + FourDigits(*insight.ErrorAboveOptimum(insight.Iterations().back()))
                                   : "(E − E*)/E* = " + FourDigits(optimum.excess);
        QCOMPARE(line, "минимум E* = " + FourDigits(optimum.E) + "   " + excess);
        QVERIFY2(ToolTipRows(OptimumLine).last().startsWith(excess.left(excess.indexOf(" = ")) + " — "),
                 qPrintable(ToolTipRows(OptimumLine).join(" | ")));
    }
};

QTEST_MAIN(InsightTest)
#include "insight_test.moc"
