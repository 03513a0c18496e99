// The zoom in the window: the wheel, a drag, Shift + drag and the keys move and scale the picture
// as the mapping of the zoom says; Home and a double click give back the specified view; keys that
// an entry box types stay its own; the readout inverts the zoom to a pixel; lecture mode from the
// View menu.
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "app/window/form1.h"
#include "plot/points_picture.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::OpenWindow;
using kurvo::testing::TypeInto;

using Gesture = std::function<void(TForm1&)>;
Q_DECLARE_METATYPE(Gesture)

namespace {

void Wheel(QWidget* widget, QPoint at, int delta)
{
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// A move of the mouse as the platform sends it, whatever QTest's record of the buttons.
void Move(QWidget* widget, QPoint at)
{
    QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Drag(QWidget* widget, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mousePress(widget, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, modifiers, to);
}

}  // namespace

class ZoomWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    const PictureState& Picture() const { return form->WindowSession().Picture(); }

private slots:
    // sin x + cos x on [0; 10], drawn.
    void init()
    {
        form = OpenWindow();
        QVERIFY(form);
        if (form->PaintBox1->size() != QSize(641, 529))
            QSKIP("a canvas pixel is a point of the surface only at scale 1");
        for (int k : {1, 2, 3, 4})
            TypeInto(form->Edit[k], "1");
        TypeInto(form->Edit[12], "0");
        TypeInto(form->Edit[13], "10");
        form->Button1->click();
        form->Button2->click();
    }

    void cleanup() { form.reset(); }

    // The world point under `before` in the view before the gesture lies under `after` in the view
    // after it, to a pixel, and the box is `factor` times smaller.
    void gestureMovesThePictureAsItsMappingSays_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<QPointF>("before");
        QTest::addColumn<QPointF>("after");
        QTest::addColumn<double>("factor");
        QTest::newRow("wheel up: in about the cursor")
            << Gesture([](TForm1& f) { Wheel(f.PaintBox1, {200, 150}, 120); }) << QPointF(200, 150)
            << QPointF(200, 150) << 1.25;
        QTest::newRow("wheel down two notches: out")
            << Gesture([](TForm1& f) { Wheel(f.PaintBox1, {500, 400}, -240); }) << QPointF(500, 400)
            << QPointF(500, 400) << 1 / 1.5625;
        QTest::newRow("drag: the point follows the cursor")
            << Gesture([](TForm1& f) { Drag(f.PaintBox1, {300, 200}, {360, 150}); }) << QPointF(300, 200)
            << QPointF(360, 150) << 1.0;
        QTest::newRow("Shift + drag: the box fills the view")
            << Gesture([](TForm1& f) { Drag(f.PaintBox1, {10, 100}, {320, 264}, Qt::ShiftModifier); })
            << QPointF(10, 100) << QPointF(10, 10) << 2.0;
        QTest::newRow("+ on a button: in about the centre")
            << Gesture([](TForm1& f) { QTest::keyClick(f.Button2, Qt::Key_Plus); }) << QPointF(320.5, 264.5)
            << QPointF(320.5, 264.5) << 1.25;
        QTest::newRow("− on the window: out about the centre")
            << Gesture([](TForm1& f) { QTest::keyClick(&f, Qt::Key_Minus); }) << QPointF(320.5, 264.5)
            << QPointF(320.5, 264.5) << 0.8;
    }

    void gestureMovesThePictureAsItsMappingSays()
    {
        QFETCH(Gesture, gesture);
        QFETCH(QPointF, before);
        QFETCH(QPointF, after);
        QFETCH(double, factor);
        const PointsView old = ShownView(Picture());
        gesture(*form);
        QVERIFY(form->WindowSession().Zoom());
        QVERIFY(Picture().content.zoomed);
        const PointsView now = ShownView(Picture());
        QVERIFY(std::abs(PointsColumn(now, PointsReadoutX(old, before.x())) - after.x()) <= 1);
        QVERIFY(std::abs(PointsRow(now, PointsReadoutY(old, before.y())) - after.y()) <= 1);
        const double shrunk = double((old.XMax - old.XMin) / (now.XMax - now.XMin));
        QVERIFY2(std::abs(shrunk / factor - 1) < 0.01, qPrintable(QString::number(shrunk)));
    }

    void specifiedViewComesBack_data()
    {
        QTest::addColumn<Gesture>("home");
        QTest::newRow("Home") << Gesture([](TForm1& f) { QTest::keyClick(f.Button1, Qt::Key_Home); });
        QTest::newRow("double click") << Gesture([](TForm1& f) { QTest::mouseDClick(f.PaintBox1, Qt::LeftButton); });
        QTest::newRow("View menu") << Gesture([](TForm1& f) { f.Menu->SpecifiedView->trigger(); });
    }

    // Pixel for pixel as Draw left them.
    void specifiedViewComesBack()
    {
        QFETCH(Gesture, home);
        const QImage specified = form->PaintBox1->Picture(1);
        Wheel(form->PaintBox1, {100, 100}, 360);
        QVERIFY(form->PaintBox1->Picture(1) != specified);
        home(*form);
        QVERIFY(!form->WindowSession().Zoom());
        QVERIFY(form->PaintBox1->Picture(1) == specified);
    }

    // + − and Home type into an entry box, and zoom nothing.
    void entryBoxesKeepTheirKeys()
    {
        Wheel(form->PaintBox1, {100, 100}, 120);
        const auto zoom = form->WindowSession().Zoom();
        form->Edit[12]->setFocus();
        form->Edit[12]->setText("5");
        QTest::keyClick(form->Edit[12], Qt::Key_Home);
        QTest::keyClick(form->Edit[12], Qt::Key_Minus, Qt::NoModifier);
        QTest::keyClick(form->Edit[12], Qt::Key_Plus, Qt::NoModifier);
        QCOMPARE(form->Edit[12]->text(), QString("-+5"));
        QCOMPARE(form->WindowSession().Zoom(), zoom);
    }

    // The mouse over a zoomed picture reads x and y to within a pixel of the zoom's mapping.
    void readoutInvertsTheZoom()
    {
        form->WindowSession().SetZoom(ViewBox{0.25, 0.2501, 1.2156, 1.2163}, form->PaintBox1->Canvas());
        const PointsView zoom = ShownView(Picture());
        for (QPoint at : {QPoint(10, 10), QPoint(333, 222), QPoint(630, 518)}) {
            Move(form->PaintBox1, at);
            const long double x = form->Label[11]->text().toDouble(), y = form->Label[12]->text().toDouble();
            QVERIFY2(std::abs(PointsColumn(zoom, x) - at.x()) <= 1, qPrintable(form->Label[11]->text()));
            QVERIFY2(std::abs(PointsRow(zoom, y) - at.y()) <= 1, qPrintable(form->Label[12]->text()));
        }
    }

    // Lecture mode (as the View menu sets it, without the setting it saves) thickens the picture
    // and checks the menu's item; off gives the picture back pixel for pixel.
    void lectureModeThickensThePicture()
    {
        const QImage plain = form->PaintBox1->Picture(1);
        form->Picture->SetLectureMode(true);
        QVERIFY(form->Menu->LectureMode->isChecked());
        QVERIFY(Picture().content.lecture);
        QVERIFY(form->PaintBox1->Picture(1) != plain);
        form->Picture->SetLectureMode(false);
        QVERIFY(!Picture().content.lecture);
        QVERIFY(form->PaintBox1->Picture(1) == plain);
    }
};

QTEST_MAIN(ZoomWindowTest)
#include "zoom_window_test.moc"
