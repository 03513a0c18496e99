// Draw and Start in the window: the refusal before data entry, the picture on PaintBox1 and on
// the screen, the whole fit with its label, the errors that end a command, the pause of the
// animation, and a close request that waits for the running command.
#include <QElapsedTimer>
#include <QtTest>
#include <climits>
#include <functional>
#include <memory>

#include "app/application.h"
#include "commands/commands.h"
#include "app/window/qt_canvas.h"
#include "app/window/form1.h"
#include "plot/view.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "window_fixture.h"

using namespace kurvo;


namespace {

// Counts the paint events that a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

bool AllPixelsAre(const Canvas& canvas, Color colour)
{
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) != colour)
                return false;
    return true;
}

}  // namespace

class CommandsTest : public QObject, kurvo::testing::WindowFixture {
    Q_OBJECT


    // Types the entries of boxes 1..14 that are given (the others keep their texts), enters the
    // data and forgets the boxes that data entry showed.
    using Entries = std::map<int, QString>;  // box number, text

    void EnterData(const Entries& entries)
    {
        for (const auto& [k, text] : entries)
            kurvo::testing::TypeInto(form->Edit[k], text);
        form->Button1->click();
        boxes->boxes.clear();
    }

    const Canvas& Picture() { return form->PaintBox1->Canvas(); }
    QString Label(int k) { return form->Label[k]->text(); }

private slots:
    void init() { QVERIFY(OpenForm()); }
    void cleanup() { CloseForm(); }

    void drawAndStartRefuseBeforeTheFirstDataEntry()
    {
        form->Button2->click();
        form->Button3->click();
        QCOMPARE(boxes->Texts(), QStringList({"Данные не введены", "Данные не введены"}));
        for (const auto& box : boxes->boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QString("Warning"));
        }
        QVERIFY(AllPixelsAre(Picture(), clBtnFace));
        QCOMPARE(Label(10), QString("p(x) = "));
    }

    // f = sin x on [−1; 1]: KX = 310, KY = 169, X0 = 320, Y0 = 328.
    void drawShowsTheSineWithAxesLabelsAndFrame()
    {
        EnterData({{1, "1"}, {2, "1"}});
        form->Button2->click();
        QVERIFY(boxes->boxes.empty());
        const Canvas& c = Picture();
        QCOMPARE(c.Pixel(10, 470), clRed);   // f(−1)
        QCOMPARE(c.Pixel(630, 186), clRed);  // f(0.999)
        QCOMPARE(c.Pixel(320, 100), clBlue);  // the y axis
        QCOMPARE(c.Pixel(100, 328), clBlue);  // the x axis
        QCOMPARE(c.Pixel(323, 5), clBlue);    // the arrowhead of y
        for (QPoint corner : {QPoint(0, 0), QPoint(640, 0), QPoint(0, 528), QPoint(640, 528)})
            QCOMPARE(c.Pixel(corner.x(), corner.y()), clBlack);
        QCOMPARE(c.Pixel(500, 60), clBtnFace);

        // The label of FMax, "0.84", at (310, 186): dark text on the window colour.
        int dark = 0;
        for (int y = 186; y < 186 + form->fontMetrics().height(); ++y)
            for (int x = 310; x < 330; ++x)
                dark += qGray(ToQColor(c.Pixel(x, y)).rgb()) < 96;
        QVERIFY(dark > 10);

        // The screen shows the canvas, also when repainted later.
        form->PaintBox1->repaint();
        QImage screen = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
        QCOMPARE(screen, CanvasImage(form->PaintBox1->Canvas()));
    }

    // A text covers its cell with the window colour, is drawn in the window's font, moves the pen
    // past it, and is clipped at the edges of the surface.
    void textsAreOpaqueInTheWindowFont()
    {
        QtTextPainter painter(WindowFont());
        Canvas canvas(60, 30, &painter);
        canvas.SetPenColor(clRed);
        for (int y = 0; y < 30; ++y) {
            canvas.MoveTo(0, y);
            canvas.LineTo(60, y);
        }
        canvas.TextOut(5, 5, "-0.84");
        QFontMetrics metrics(WindowFont());
        const int width = metrics.horizontalAdvance("-0.84");
        QCOMPARE(canvas.PenX(), 5 + width);
        QCOMPARE(canvas.Pixel(5, 5), clBtnFace);
        QCOMPARE(canvas.Pixel(5 + width - 1, 5 + metrics.height() - 1), clBtnFace);
        QCOMPARE(canvas.Pixel(4, 5), clRed);
        QCOMPARE(canvas.Pixel(5 + width, 5), clRed);
        QCOMPARE(canvas.Pixel(5, 5 + metrics.height()), clRed);
        int dark = 0;
        for (int y = 5; y < 5 + metrics.height(); ++y)
            for (int x = 5; x < 5 + width; ++x)
                dark += qGray(ToQColor(canvas.Pixel(x, y)).rgb()) < 96;
        QVERIFY(dark > 10);

        canvas.TextOut(-20, -8, "-0.84");
        canvas.TextOut(50, 25, "-0.84");
        QCOMPARE(canvas.Pixel(0, 0), clBtnFace);
        QCOMPARE(canvas.Pixel(50, 25), clBtnFace);
    }

    // Labels of far-off values stand at the ends of the 32-bit range: they touch no pixel.
    void textsFarOffTheSurfaceLeaveItAlone()
    {
        QtTextPainter painter(WindowFont());
        Canvas canvas(60, 30, &painter);
        canvas.SetPenColor(clBlue);
        canvas.MoveTo(10, 0);
        canvas.LineTo(10, 30);
        const QImage before = CanvasImage(canvas).copy();
        for (QPoint at : {QPoint(0, INT_MAX), QPoint(0, INT_MAX - 5), QPoint(INT_MAX - 5, 0), QPoint(INT_MIN, 0),
                          QPoint(0, INT_MIN), QPoint(INT_MIN, INT_MIN)})
            canvas.TextOut(at.x(), at.y(), "-998001000");
        QCOMPARE(CanvasImage(canvas), before);
    }

    // f = −1e9·x² on [0; 1]: the label of FMin, far below the integer view, must not wipe the
    // y axis on column 10; the sound view puts the x axis (FMax = 0) on the top margin.
    void aFarLabelLeavesTheAxesAlone()
    {
        EnterData({{7, "-1000000000"}, {12, "0"}, {13, "1"}});
        form->Button2->click();
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(Picture().Pixel(10, 200), clBlue);
        QCOMPARE(Picture().Pixel(30, 10), clBlue);
    }

    // How many pixels of the rectangle are dark: the glyphs of a label.
    int DarkPixels(QRect area)
    {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(ToQColor(Picture().Pixel(x, y)).rgb()) < 96;
        return dark;
    }

    void thePictureHoldsTheCurveAndItsLabels_data()
    {
        QTest::addColumn<QString>("entries");  // box=text pairs
        QTest::newRow("2 sin 3x + x^2 - x, which lost its bottom") << "1=2 2=3 7=1 8=-1";
        QTest::newRow("x^2 on [-30; 30], KY = 0") << "7=1 12=-30 13=30";
        QTest::newRow("600x^2, KY = 0") << "7=600";
        QTest::newRow("e^(10x) on [0; 3], KY = 0") << "5=1 6=10 12=0 13=3";
        QTest::newRow("x on [-400; 400], KX = 0") << "8=1 12=-400 13=400";
    }

    // The curve reaches the top and the bottom margin and both ends, and both value labels are
    // written on the surface.
    void thePictureHoldsTheCurveAndItsLabels()
    {
        QFETCH(QString, entries);
        std::map<int, QString> typed;
        for (const QString& entry : entries.split(' '))
            typed[entry.section('=', 0, 0).toInt()] = entry.section('=', 1);
        EnterData(typed);
        form->Button2->click();
        QVERIFY(boxes->boxes.empty());
        int top = kPaintBoxHeight, bottom = -1, left = kPaintBoxWidth, right = -1;
        for (int y = 0; y < kPaintBoxHeight; ++y)
            for (int x = 0; x < kPaintBoxWidth; ++x)
                if (Picture().Pixel(x, y) == clRed) {
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    left = std::min(left, x), right = std::max(right, x);
                }
        QCOMPARE(top, 10);
        QCOMPARE(bottom, 518);
        QCOMPARE(left, 10);
        QCOMPARE(right, 630);
        const int valueColumn = std::max(0, PixelColumn(form->WindowSession().Picture().f.view, 0) - 10);
        QVERIFY(DarkPixels(QRect(valueColumn, 10, 30, 13)) > 10);
        QVERIFY(DarkPixels(QRect(valueColumn, kPaintBoxHeight - 16, 30, 13)) > 10);
    }

    void theCursorReadoutShowsWorldCoordinates()
    {
        EnterData({{1, "1"}, {2, "1"}});
        form->Button2->click();
        QTest::mouseMove(form->PaintBox1, QPoint(630, 186));
        QTRY_COMPARE(Label(11), QString("1"));
        QCOMPARE(Label(12), QString("0.82"));
    }

    // f ≡ 0: the zero direction ends the fit quietly, and the program goes on.
    void startOnThePresetEntriesEndsQuietly()
    {
        EnterData({});
        form->Button3->click();
        QCOMPARE(boxes->Texts(), QStringList());
        QCOMPARE(Label(10), QString("p(x) = 0x^1 + 0"));
        QCOMPARE(Picture().Pixel(100, 499), clYellow);  // the zero polynomial on row Y0
        QTest::qWait(50);
        QVERIFY(form->isVisible());
    }

    void startFitsTheLineAndWritesItsLabel_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("coefficient");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("warnings");
        QTest::newRow("f = x") << "." << 8 << "p(x) = 1x^1 + 0" << QStringList();
        // The fit of x² reaches its optimum exactly; the zero direction after it ends it quietly.
        QTest::newRow("f = x^2") << "." << 7 << "p(x) = 1x^1 + -0.08" << QStringList();
        QTest::newRow("f = x^2, decimal comma") << "," << 7 << "p(x) = 1x^1 + -0,08" << QStringList();
    }

    // Over the grid 0, 0.5, 1 the least-squares line of x is x itself, that of x² is x − 1/12.
    void startFitsTheLineAndWritesItsLabel()
    {
        QFETCH(QString, separator);
        QFETCH(int, coefficient);
        QFETCH(QString, label);
        QFETCH(QStringList, warnings);
        Format.DecimalSeparator = separator.toStdString();
        EnterData({{coefficient, "1"}, {11, "2"}, {12, "0"}, {13, "1"}, {14, "1"}});
        form->Button3->click();
        QCOMPARE(boxes->Texts(), warnings);
        QCOMPARE(Label(10), label);
        QCOMPARE(Picture().Pixel(0, 0), clBlack);
    }

    void theDecimalSeparatorComesFromTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << ",";
        QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << ",";
    }

    void theDecimalSeparatorComesFromTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        QCOMPARE(QString::fromStdString(DecimalSeparator(locale)), separator);
    }

    void anErrorEndsTheCommandAndLeavesTheLabel_data()
    {
        QTest::addColumn<QString>("entries");  // box=text pairs
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("report");
        QTest::newRow("Draw with C = D") << "12=1" << false << "Division by zero.";
        QTest::newRow("Start with C = D") << "12=1" << true << "Division by zero.";
        QTest::newRow("Start with exp overflow") << "5=1 6=20000" << true << "Floating point overflow.";
        QTest::newRow("Start of negative degree") << "14=-1" << true << "Range check error.";
    }

    void anErrorEndsTheCommandAndLeavesTheLabel()
    {
        QFETCH(QString, entries);
        QFETCH(bool, start);
        QFETCH(QString, report);
        std::map<int, QString> typed;
        for (const QString& entry : entries.split(' '))
            typed[entry.section('=', 0, 0).toInt()] = entry.section('=', 1);
        EnterData(typed);
        (start ? form->Button3 : form->Button2)->click();
        QCOMPARE(boxes->Texts(), QStringList({report}));
        QCOMPARE(boxes->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes->boxes[0].title, QString("Kurvo"));
        QCOMPARE(Label(10), QString("p(x) = "));

        // The program goes on with the next event.
        boxes->boxes.clear();
        EnterData({{6, "0"}, {12, "-1"}, {14, "1"}});
        form->Button2->click();
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(Picture().Pixel(0, 0), clBlack);
    }

    void aBoxOfACommandOpensOverItsPicture_data()
    {
        QTest::addColumn<int>("zeroBox");  // the box typed to 0 after the sine was drawn
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("box");
        QTest::newRow("Draw with C = D") << 12 << false << "Division by zero.";
        QTest::newRow("Start with C = D") << 12 << true << "Division by zero.";
    }

    // When a box opens in the middle of a command, the screen shows the picture as it stands
    // then (the surface cleared, or f drawn anew), not the picture of the command before.
    void aBoxOfACommandOpensOverItsPicture()
    {
        QFETCH(int, zeroBox);
        QFETCH(bool, start);
        QFETCH(QString, box);
        EnterData({{1, "1"}, {2, "1"}, {13, "0"}});
        form->Button2->click();
        QTest::qWait(20);

        QImage shown, picture;
        SetMessageBoxHook([&](QMessageBox& opened) {
            QCOMPARE(opened.text(), box);
            QCoreApplication::processEvents();  // as the box's own event loop does
            shown = form->screen()
                        ->grabWindow(form->winId(), form->PaintBox1->x(), form->PaintBox1->y(), kPaintBoxWidth,
                                     kPaintBoxHeight)
                        .toImage()
                        .convertToFormat(QImage::Format_RGBA8888);
            picture = CanvasImage(form->PaintBox1->Canvas()).copy();
        });
        EnterData({{zeroBox, "0"}});
        (start ? form->Button3 : form->Button2)->click();
        QVERIFY(!picture.isNull());
        QCOMPARE(shown, picture);
    }

    void drawAndStartRefuseAfterAFailedEntry_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
        QTest::newRow("abc in Edit1") << 1 << "abc" << "'abc' is not a valid integer value.";
        QTest::newRow("N = 0") << 11 << "0" << "Floating point division by zero.";
        QTest::newRow("empty Edit14") << 14 << "" << "'' is not a valid integer value.";
    }

    // Until an entry converts every box again, Draw and Start refuse as before the first entry:
    // the picture and p(x) of the last good entry stay as they are.
    void drawAndStartRefuseAfterAFailedEntry()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, report);
        EnterData({{8, "1"}, {11, "2"}, {12, "0"}, {13, "1"}});
        form->Button3->click();
        const QImage picture = CanvasImage(form->PaintBox1->Canvas()).copy();
        const QString good = form->Edit[box]->text();

        kurvo::testing::TypeInto(form->Edit[box], text);
        form->Button1->click();
        form->Button2->click();
        form->Button3->click();
        QCOMPARE(boxes->Texts(), QStringList({report, "Данные не введены", "Данные не введены"}));
        QVERIFY(form->Button1->isDefault());
        QCOMPARE(CanvasImage(form->PaintBox1->Canvas()), picture);
        QCOMPARE(Label(10), QString("p(x) = 1x^1 + 0"));

        boxes->boxes.clear();
        EnterData({{box, good}, {8, "2"}});
        form->Button3->click();
        QCOMPARE(boxes->Texts(), QStringList());
        QCOMPARE(Label(10), QString("p(x) = 2x^1 + 0"));
    }

    void eachDrawStartsFromAnEmptySurface()
    {
        EnterData({{8, "1"}});
        form->Button2->click();
        QImage first = CanvasImage(form->PaintBox1->Canvas()).copy();
        form->Button3->click();
        QVERIFY(CanvasImage(form->PaintBox1->Canvas()) != first);  // p drawn over it
        form->Button2->click();
        QCOMPARE(CanvasImage(form->PaintBox1->Canvas()), first);
    }

    // The iterate reaches the screen as soon as the fit asks; the pause lasts its 200 ms and serves
    // the paint requests of the window meanwhile.
    void theIterateIsShownAtOnceAndThePauseRepaints()
    {
        EnterData({{8, "1"}});
        form->Button2->click();
        QTest::qWait(20);
        PaintCounter counter(form->PaintBox1);
        form->ShowPictureNow();
        QCOMPARE(counter.paints, 1);

        RunControl run;
        run.Begin(false);
        form->PaintBox1->update();
        QElapsedTimer clock;
        clock.start();
        form->PauseOnIterate(run);
        QVERIFY(clock.elapsed() >= 200);
        QVERIFY(counter.paints >= 2);
    }

    // Clicks the button and returns the milliseconds until the command has returned, once `act`
    // has run after `after` milliseconds of it.
    qint64 ClickAndActAfter(QPushButton* button, int after, const std::function<void()>& act)
    {
        QTimer::singleShot(after, form.get(), act);
        QElapsedTimer clock;
        clock.start();
        button->click();
        return clock.elapsed();
    }

    // A fit of 101 iterations (eps = 0) takes over 20 s, a Draw on [−10^5; 10^5] several seconds.
    void EnterLongCommands() { EnterData({{8, "1"}, {10, "0"}, {12, "-100000"}, {13, "100000"}}); }

    // Closing the window stops a running fit at once, keeps Label10, and then closes the window.
    void aCloseDuringStartStopsItAndClosesTheWindow()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        EnterData({{8, "1"}, {10, "0"}, {11, "2"}, {12, "0"}, {13, "1"}});
        const qint64 took = ClickAndActAfter(form->Button3, 300, [this] { form->close(); });
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(Label(10), QString("p(x) = "));
        QTRY_VERIFY(!form->isVisible());
        QApplication::setQuitOnLastWindowClosed(true);
    }

    void escStopsALongCommand_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<Entries>("entries");  // after those of EnterLongCommands
        QTest::newRow("Draw") << false << Entries{};
        QTest::newRow("Start") << true << Entries{{12, "0"}, {13, "1"}, {11, "2"}};
        // f = x on [−1; 1], N = 20, n = 10^6: every pass and every curve of the fit is long work.
        QTest::newRow("Start of degree 10^6") << true << Entries{{12, "-1"}, {13, "1"}, {11, "20"}, {14, "1000000"}};
    }

    // Esc stops Draw while it samples and Start while it fits, without a report: the picture stays
    // as drawn so far, Label10 as it was, and the next command runs as usual.
    void escStopsALongCommand()
    {
        QFETCH(bool, start);
        QFETCH(Entries, entries);
        EnterLongCommands();
        if (!entries.empty())
            EnterData(entries);
        const qint64 took = ClickAndActAfter(start ? form->Button3 : form->Button2, 1000,
                                             [this] { QTest::keyClick(form->Edit[1], Qt::Key_Escape); });
        QVERIFY2(took < 3000, qPrintable(QString::number(took)));
        QVERIFY(boxes->boxes.empty());
        QCOMPARE(Label(10), QString("p(x) = "));
        QVERIFY(!form->ProgressLabel->isVisible());
        // Draw stops before its frame, Start in the fit, after it.
        QCOMPARE(Picture().Pixel(0, 0), start ? clBlack : clBtnFace);
        EnterData({{12, "0"}, {13, "1"}, {14, "1"}});
        form->Button2->click();
        QCOMPARE(Picture().Pixel(0, 0), clBlack);
    }

    // After half a second a long Draw says how far it is and how to stop it, and the window keeps
    // being repainted.
    void aLongDrawShowsItsProgress()
    {
        EnterLongCommands();
        EnterData({{12, "-10000"}, {13, "10000"}});  // a percent of it passes every few tens of milliseconds
        QStringList texts;
        bool shownEarly = false;
        PaintCounter paints(form.get());
        QTimer sample;
        QElapsedTimer clock;
        connect(&sample, &QTimer::timeout, form.get(), [&] {
            if (clock.elapsed() < 400)
                shownEarly = shownEarly || form->ProgressLabel->isVisible();
            else if (form->ProgressLabel->isVisible() && !texts.contains(form->ProgressLabel->text()))
                texts << form->ProgressLabel->text();
            if (clock.elapsed() > 2000)
                QTest::keyClick(form->Edit[1], Qt::Key_Escape);
        });
        sample.start(50);
        clock.start();
        form->Button2->click();
        QVERIFY(!shownEarly);
        QVERIFY2(texts.size() >= 2, qPrintable(texts.join('|')));
        QVERIFY(texts[0].contains("Esc"));
        QVERIFY(texts[0].contains("%"));
        QVERIFY(paints.paints >= 5);
        QCOMPARE(form->ProgressLabel->geometry(), QRect(16, 412, 320, 16));
    }

    // A click on Start and keys typed into a box while a fit runs are discarded, not delivered
    // after it.
    void inputDuringAFitIsDiscarded()
    {
        EnterData({{8, "1"}, {11, "2"}, {12, "0"}, {13, "1"}});
        int results = 0;
        connect(form.get(), &TForm1::LabelCaptionSet, form.get(), [&](int k) { results += k == 10; });
        ClickAndActAfter(form->Button3, 100, [this] {
            QTest::mouseClick(form->Button3, Qt::LeftButton);
            QTest::keyClicks(form->Edit[1], "7");
        });
        QTest::qWait(1500);
        QCOMPARE(results, 1);
        QCOMPARE(form->Edit[1]->text(), QString("0"));
        QCOMPARE(Label(10), QString("p(x) = 1x^1 + 0"));
    }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
