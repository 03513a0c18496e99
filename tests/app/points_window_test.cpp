// The user's points in the window: read by the button's path, by a drop, shown by name and count,
// drawn and fitted with the readout over the data, switched with f without reading the file again;
// a file that cannot be read changes nothing; a spreadsheet's decimal commas read as written, or as
// the Open dialog says; a read that waits stopped by Esc or closing.
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

#include "app/window/form1.h"
#include "scratch_file.h"
#include "plot/points_picture.h"
#include "app/window/running_command.h"
#include "problem/problem_state.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::WriteFile;

namespace {

const QByteArray kPoints = "x, y\n1, 1\n2, 3\n3, 2\n";

QImage Picture(TForm1& form)
{
    const Canvas& c = form.PaintBox1->Canvas();
    return QImage(reinterpret_cast<const uchar*>(c.Pixels()), c.Width(), c.Height(), QImage::Format_RGBA8888).copy();
}

// Whether `picture` has a pixel that `has` accepts within `reach` pixels of (x, y).
template <class Has>
bool Near(const QImage& picture, double x, double y, int reach, Has has)
{
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint at(int(std::lround(x)) + dx, int(std::lround(y)) + dy);
            if (picture.rect().contains(at) && has(picture.pixelColor(at)))
                return true;
        }
    return false;
}

}  // namespace

class PointsWindowTest : public QObject, kurvo::testing::WindowFixture {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void init() { QVERIFY(OpenForm(std::chrono::milliseconds::zero())); }
    void cleanup() { CloseForm(); }

    void controlsStandBelowTheReadout()
    {
        QCOMPARE(form->Points->OpenButton->geometry(), kPointsButtonPlace);
        QCOMPARE(form->Points->OpenButton->text(), QString("Точки…"));
        QVERIFY(!form->Points->UseBox->isEnabled());
        QVERIFY(form->Insight->geometry().bottom() < kPointsButtonPlace.top());
        QVERIFY(kPointsButtonPlace.top() > form->Label[15]->geometry().bottom());
    }

    // Read, named where f's formula stands and beside the switch; drawn with a mark at each point;
    // fitted, with the result over the points; the readout gives the data's coordinates.
    void readDrawnAndFitted()
    {
        QVERIFY(form->LoadPoints(WriteFile(folder, "p.txt", kPoints)));
        QCOMPARE(form->Label[9]->text(), QString("(x, y): p.txt (3)"));
        QVERIFY(form->Points->UseBox->isChecked());
        QCOMPARE(form->Points->UseBox->text(), QString("точки: p.txt (3)"));
        testing::TypeInto(form->Edit[14], "1");
        form->Button1->click();
        QCOMPARE(boxes->Texts(), QStringList());  // f's warnings do not concern the points
        form->Button2->click();
        const QImage drawn = Picture(*form);
        QCOMPARE(drawn.pixelColor(10, kPaintBoxHeight - 11), QColor(Qt::red));  // (1, 1)
        QCOMPARE(drawn.pixelColor(kPaintBoxWidth - 11, (kPaintBoxHeight - 1) / 2), QColor(Qt::red));  // (3, 2)
        form->PaintBox1MouseMove(kPaintBoxWidth - 11, 10);
        QCOMPARE(form->Label[11]->text(), QString("3"));
        QCOMPARE(form->Label[12]->text(), QString("3"));

        form->Button3->click();
        QCOMPARE(form->Label[10]->text(), QString("p(x) = 0.5x^1 + 1"));  // the line through the means
        QCOMPARE(Picture(*form).pixelColor(PointsColumn(form->WindowSession().Picture().points, 2), PointsRow(form->WindowSession().Picture().points, 2)), QColor(Qt::yellow));
        const std::optional<OptimumSummary>& optimum = form->WindowSession().MeasuredFit()->Optimum();
        QVERIFY(optimum);
        QCOMPARE(optimum->E, 1.5L);  // (1 − 1.5)² + (3 − 2)² + (2 − 2.5)²
    }

    // The picture of a fit of points drawn again at another size shows the same points and fit,
    // in the view of the points fitted afresh to the larger surface: Save's larger pictures, and
    // the window shown larger (a scaled screen, a resized window).
    void thePointsStayInThePictureAtEverySize()
    {
        QVERIFY(form->LoadPoints(WriteFile(folder, "p.txt", kPoints)));
        testing::TypeInto(form->Edit[14], "1");
        form->Button1->click();
        form->Button3->click();
        const PointsData& points = *form->WindowSession().FittedPoints();
        const std::vector<long double> p{1, 0.5};  // the line through the means
        const auto exactly = [](QColor colour) { return [colour](QColor c) { return c == colour; }; };
        // The marks and the fit, within a pixel of where the picture of k times the canvas's size
        // puts them, seen at `shown` times that size.
        const auto holdsThePointsAndTheFit = [&](const QImage& picture, int k, double shown, auto red, auto yellow) {
            const Canvas large(kPaintBoxWidth * k, kPaintBoxHeight * k, nullptr);
            const PointsView v = FitPointsView(large, points.x, points.y, p);
            for (size_t i = 0; i < points.x.size(); ++i)
                if (!Near(picture, shown * PointsColumn(v, points.x[i]), shown * PointsRow(v, points.y[i]), 1, red))
                    return false;
            return Near(picture, shown * PointsColumn(v, 2), shown * PointsRow(v, 2), 1, yellow);
        };
        QVERIFY(holdsThePointsAndTheFit(Picture(*form), 1, 1, exactly(Qt::red), exactly(Qt::yellow)));
        for (int k : {2, 3}) {
            const QImage large = form->PaintBox1->Picture(k);
            QCOMPARE(large.size(), QSize(kPaintBoxWidth, kPaintBoxHeight) * k);
            QVERIFY(holdsThePointsAndTheFit(large, k, 1, exactly(Qt::red), exactly(Qt::yellow)));
        }

        // About half as large again: the picture drawn at twice the size, shrunk smoothly to the screen.
        form->resize(form->size() * 3 / 2);
        QTRY_VERIFY(form->PaintBox1->width() > kPaintBoxWidth * 4 / 3);
        QCoreApplication::processEvents();
        const QImage shown = form->PaintBox1->grab().toImage();
        const double shrunk = double(shown.width()) / (2 * kPaintBoxWidth);
        const auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 130 && c.blue() < 130; };
        const auto yellowish = [](QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() < 130; };
        QVERIFY(holdsThePointsAndTheFit(shown, 2, shrunk, reddish, yellowish));
    }

    void aDroppedFileIsRead()
    {
        const QString path = WriteFile(folder, "dropped.csv", kPoints);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
        QCOMPARE(form->Label[9]->text(), QString("(x, y): dropped.csv (3)"));
        QCOMPARE(form->WindowSession().FittedPoints()->Count(), 3);
    }

    // The error box names the file, line and column; the points, the captions and the picture
    // stay as they were.
    void aBadFileChangesNothing()
    {
        QVERIFY(form->LoadPoints(WriteFile(folder, "p.txt", kPoints)));
        form->Button1->click();
        form->Button2->click();
        const QImage before = Picture(*form);
        const auto points = form->WindowSession().LastPoints();
        const QString bad = WriteFile(folder, "bad.txt", "1 2\n3 x\n");
        QVERIFY(!form->LoadPoints(bad));
        QCOMPARE(boxes->Texts(), QStringList{bad + ":2:3: 'x' is not a number."});
        QCOMPARE(form->WindowSession().LastPoints(), points);
        QVERIFY(form->WindowSession().FittedPoints());
        QCOMPARE(form->Label[9]->text(), QString("(x, y): p.txt (3)"));
        QCOMPARE(Picture(*form), before);
        QVERIFY(!form->LoadPoints(folder.filePath("missing.txt")));
        QCOMPARE(form->WindowSession().LastPoints(), points);
        QVERIFY(form->WindowSession().FittedPoints());
    }

    // A Russian spreadsheet's file: semicolons between the values, decimal commas in them.
    void aSpreadsheetsDecimalCommasAreRead()
    {
        QVERIFY(form->LoadPoints(WriteFile(folder, "ru.csv", "x;y\r\n0,5;1,25\r\n1,5;2\r\n2,5;3,5\r\n")));
        QCOMPARE(form->Label[9]->text(), QString("(x, y): ru.csv (3)"));
        QCOMPARE(form->WindowSession().FittedPoints()->x, (std::vector<long double>{0.5L, 1.5L, 2.5L}));
        QCOMPARE(form->WindowSession().FittedPoints()->y, (std::vector<long double>{1.25L, 2, 3.5L}));
        QCOMPARE(boxes->Texts(), QStringList());
    }

    // The Open dialog's separator outranks the guess: decimal commas between blanks, which the
    // guess reads as separators.
    void theOpenDialogsSeparatorOutranksTheGuess()
    {
        const QString path = WriteFile(folder, "blanks.txt", "1,5 2\n3 4,25\n");
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = form->findChild<QFileDialog*>("PointsDialog");
            if (!dialog || !dialog->isVisible())
                return;
            answer.stop();
            auto* separator = dialog->findChild<QComboBox*>("DecimalSeparatorBox");
            QCOMPARE(separator->currentIndex(), 0);  // the guess
            separator->setCurrentIndex(separator->findData(QString(",")));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // as the Open button does
        });
        answer.start(10);
        form->Points->ChooseFile();
        QVERIFY(!answer.isActive());
        QCOMPARE(boxes->Texts(), QStringList());
        QCOMPARE(form->WindowSession().FittedPoints()->x, (std::vector<long double>{1.5L, 3}));
        QCOMPARE(form->WindowSession().FittedPoints()->y, (std::vector<long double>{2, 4.25L}));
    }

    // The file of the command line, read once the window is on screen.
    void theCommandLinesFileIsReadWhenShown()
    {
        form->LoadPointsWhenShown(WriteFile(folder, "data.csv", kPoints));
        QTRY_COMPARE(form->Label[9]->text(), QString("(x, y): data.csv (3)"));
    }

    void aReadThatWaitsIsStopped_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Esc") << false;
        QTest::newRow("closing the window") << true;
    }

    // A FIFO that nobody writes: the window goes on serving its events, shows the progress line,
    // and Esc or closing ends the read within 0.2 s, with no error and no points.
    void aReadThatWaitsIsStopped()
    {
        QFETCH(bool, closing);
        const QString fifo = folder.filePath("wait.fifo");
        QFile::remove(fifo);
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QElapsedTimer clock;
        qint64 stopped = -1;
        QString progress;
        QTimer::singleShot(kProgressDelay + std::chrono::milliseconds(200), form.get(), [&] {
            progress = form->ProgressLabel->isVisible() ? form->ProgressLabel->text() : QString();
            stopped = clock.elapsed();
            if (closing)
                form->close();
            else
                QTest::keyClick(form.get(), Qt::Key_Escape);
        });
        clock.start();
        QVERIFY(!form->LoadPoints(fifo));
        QVERIFY(stopped >= 0);
        QVERIFY2(clock.elapsed() - stopped < 200, qPrintable(QString::number(clock.elapsed() - stopped)));
        QCOMPARE(progress, QString("Чтение файла: 0.0 МБ. Esc — остановить"));
        QCOMPARE(boxes->Texts(), QStringList());
        QVERIFY(!form->WindowSession().LastPoints());
        if (closing)
            QTRY_VERIFY(!form->isVisible());
        else
            QVERIFY(form->isVisible());
    }

    // The switch takes the formula or the points last read, without reading the file again.
    void switchesBetweenFormulaAndPoints()
    {
        const QString path = WriteFile(folder, "p.txt", kPoints);
        QVERIFY(form->LoadPoints(path));
        QFile::remove(path);
        testing::TypeInto(form->Edit[8], "1");
        form->Button1->click();
        form->Points->UseBox->click();
        QVERIFY(!form->WindowSession().FittedPoints());
        QCOMPARE(form->Label[9]->text(), QString("f(x) =  + x "));
        form->Button2->click();
        QCOMPARE(Picture(*form).pixelColor(10, kPaintBoxHeight - 11), QColor(QColor::fromRgb(0xF0F0F0)));
        form->Points->UseBox->click();
        QCOMPARE(form->Label[9]->text(), QString("(x, y): p.txt (3)"));
        form->Button2->click();
        QCOMPARE(Picture(*form).pixelColor(10, kPaintBoxHeight - 11), QColor(Qt::red));
    }
};

QTEST_MAIN(PointsWindowTest)
#include "points_window_test.moc"
