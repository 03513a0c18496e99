// The main window keeps the layout, font and tab order of its design, drives Button1 from Enter
// only once data has been entered, keeps sticky modified flags, and reports warnings and errors
// in the right boxes, in the right order.
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QFontInfo>
#include <QScreen>
#include <QtTest>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/output/error_report.h"
#include "app/text/translation.h"
#include "app/window/form1.h"
#include "app/window/message_boxes.h"
#include "app/window/qt_canvas.h"
#include "app/window/shown_text.h"
#include "box_recorder.h"
#include "window_fixture.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;
using kurvo::testing::TypeInto;

// Drives a real TForm1 through Qt Test and compares what the user would see with fixed
// expectations. A fresh window is opened before each test, or each row of its table, and destroyed
// after it, so nothing typed or drawn carries over in the form. A slot ending in _data fills the
// table from which its namesake fetches one row per run. Most tests preset or type into the boxes,
// click a button, then compare the labels, the session's numbers, the canvas and the message boxes
// caught by a BoxRecorder. Tests of dialogs that block the caller queue a timer first, which acts
// from inside the dialog's own event loop.
class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Sets the text of Edit k as a program would, leaving its modified flag alone.
    void Preset(int k, const char* text) { form->Edit[k]->setText(text); }

    // Calls `act` with the modal window once one opens: from the event loop that the window runs.
    void WhenModal(std::function<void(QWidget*)> act)
    {
        // The timer must be started before the call that opens the dialog, because that call does
        // not return until the dialog is closed. As a child of the form it also ends with the form
        // when no dialog ever opens.
        auto* poll = new QTimer(form.get());
        connect(poll, &QTimer::timeout, poll, [poll, act] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Deletion is only queued, so the running lambda and its captured `act` stay alive
                // until the call is over. The stop comes before `act`, since `act` may process
                // events itself, for instance through simulated keys, and a further tick would
                // call it a second time.
                poll->deleteLater();
                poll->stop();
                act(modal);
            }
        });
        poll->start(20);
    }

    // Every visible control lies inside the window, which lies on the screen, and every button's
    // caption inside its button.
    void ControlsReachable(const QRect& available)
    {
        QVERIFY(available.contains(form->frameGeometry()));
        // The search is recursive, so controls nested inside panels are checked too. Hidden
        // controls are left out, as are children that are windows of their own, whose place does
        // not depend on the form.
        for (QWidget* control : form->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            // A nested control's geometry is relative to its own parent, so its corner is mapped
            // to the form's coordinates before it is compared with the form's rectangle.
            const QRect place(control->mapTo(form.get(), QPoint()), control->size());
            QVERIFY2(form->rect().contains(place), qPrintable(control->objectName()));
            if (auto* button = qobject_cast<QPushButton*>(control))
                QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) < button->width(),
                         qPrintable(button->text()));
        }
    }

private slots:
    void init()
    {
        // Qt Test calls this before each test function and again for each data row, which is why a
        // row may leave the boxes, the modified flags or the window's size in any state.
        form = OpenWindow();
        QVERIFY(form);
    }

    // Destroying the form also destroys its child objects, including a timer of WhenModal that is
    // still waiting, whose lambda may refer to locals of the finished test.
    void cleanup() { form.reset(); }

    // The exact place holds only on a screen that reaches at least to 252 + 1110 = 1362 across and
    // 199 + 701 = 900 down; on a smaller one the window is moved, as the next test allows.
    void windowHasItsCaptionPlaceAndSize()
    {
        QCOMPARE(form->windowTitle(), QString("Kurvo"));
        QCOMPARE(form->frameGeometry(), QRect(252, 199, 1110, 701));
    }

    // On any screen the window keeps its size and lies within the available area: at its place
    // where it fits there (as above), moved just enough where it does not (on 1366 × 768: to
    // (252, 67), the test run on that screen).
    void windowIsSeenWholeOnItsScreen()
    {
        const QRect available = form->screen()->availableGeometry();
        // The expected rectangle comes from PlaceOnScreen itself, so this checks that the form
        // uses that function with the real screen; the function's own results are checked against
        // fixed numbers in placementOnTheScreen.
        QCOMPARE(form->frameGeometry(), PlaceOnScreen(QRect(252, 199, 1110, 701), available));
        QVERIFY(available.contains(form->frameGeometry()));
        if (available.size() == QSize(1366, 768))
            QCOMPARE(form->frameGeometry().topLeft(), QPoint(252, 67));
    }

    // The row names are the object names of the controls and are used to find them, so renaming a
    // control means renaming its row. The rectangles are in pixels at scale 1, relative to the
    // form.
    void controlsStandWhereTheLayoutPutsThem_data()
    {
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::newRow("Button1") << QRect(16, 176, 113, 25) << "Ввести данные";
        QTest::newRow("Edit1") << QRect(40, 40, 17, 24) << "0";
        QTest::newRow("Edit2") << QRect(80, 40, 17, 24) << "0";
        QTest::newRow("Edit3") << QRect(128, 40, 17, 24) << "0";
        QTest::newRow("Edit4") << QRect(176, 40, 17, 24) << "0";
        QTest::newRow("Edit5") << QRect(224, 40, 17, 24) << "0";
        QTest::newRow("Edit6") << QRect(272, 40, 17, 24) << "0";
        QTest::newRow("Edit7") << QRect(320, 40, 17, 24) << "0";
        QTest::newRow("Edit8") << QRect(376, 40, 17, 24) << "0";
        QTest::newRow("Edit9") << QRect(424, 40, 17, 24) << "0";
        QTest::newRow("Edit10") << QRect(56, 152, 73, 24) << "1e-6";
        QTest::newRow("Edit11") << QRect(48, 96, 73, 24) << "20";
        QTest::newRow("Edit12") << QRect(104, 72, 17, 24) << "-1";
        QTest::newRow("Edit13") << QRect(136, 72, 17, 24) << "1";
        QTest::newRow("Edit14") << QRect(176, 96, 89, 24) << "1";
        QTest::newRow("Button2") << QRect(144, 176, 75, 25) << "рисовать";
        QTest::newRow("Button3") << QRect(232, 176, 75, 25) << "Пуск";
        // The size equals that of the canvas, 641 × 529, so at scale 1 one canvas pixel takes one
        // point of the surface. The empty text is not compared, as PaintBox1 is neither a button
        // nor an entry box.
        QTest::newRow("PaintBox1") << QRect(344, 88, 641, 529) << "";
    }

    void controlsStandWhereTheLayoutPutsThem()
    {
        QFETCH(QRect, place);
        QFETCH(QString, text);
        auto* control = form->findChild<QWidget*>(QTest::currentDataTag());
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), text);
            // Asks for more than 8 pixels of the button's width beyond the caption, a stricter
            // demand than the one in ControlsReachable, which also has to hold for scaled
            // contents.
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < place.width() - 8);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
    }

    // Resizing scales the contents as one, from their layout, in steps of a pixel of the font: the
    // largest scale at which they fit. Back at the layout's size every control stands where the
    // layout puts it again. The canvas keeps its size throughout.
    void resizingTheWindowScalesTheContentsAsOne_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("fontPixels");  // the window's font, 11 pixels at scale 1
        // The smaller of the two ratios decides, rounded down to a whole font pixel: 600 / 1110 =
        // 0.54 and 400 / 701 = 0.57, so 0.54 × 11 = 5.9 gives 5. For 1400 × 900 the width gives
        // 1.26 × 11 = 13.9, hence 13.
        QTest::newRow("smaller") << QSize(600, 400) << 5;
        QTest::newRow("larger") << QSize(1400, 900) << 13;
        // The height still allows only scale 1, so the extra width changes nothing: the contents
        // are never stretched in one direction.
        QTest::newRow("only wider") << QSize(2000, 701) << 11;
        QTest::newRow("twice the layout") << QSize(2220, 1402) << 22;
    }

    void resizingTheWindowScalesTheContentsAsOne()
    {
        QFETCH(QSize, size);
        QFETCH(int, fontPixels);
        // The places are recorded before the first resize, while the form is at scale 1, and serve
        // as the reference for both the scaled and the restored layout. Only direct children are
        // taken, whose geometry is relative to the form itself.
        QMap<QWidget*, QRect> layout;
        for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            layout[child] = child->geometry();
        form->resize(size);
        const double scale = fontPixels / 11.0;
        QCOMPARE(form->ContentScale(), scale);
        QCOMPARE(form->font().pixelSize(), fontPixels);
        // Each edge is rounded by itself, not the width. Button1 spans 16 to 129; at 5/11 the
        // edges fall on 7.27 and 58.6, so it spans 7 to 59 and is 52 wide, where scaling its width
        // of 113 would give 51. Controls that share an edge in the layout therefore still share it
        // when scaled.
        const auto scaled = [scale](int length) { return int(std::lround(length * scale)); };
        for (auto [child, place] : layout.asKeyValueRange()) {
            const QRect now = child->geometry();
            QCOMPARE(now.topLeft(), QPoint(scaled(place.x()), scaled(place.y())));
            // QRect::bottomRight() names the last pixel inside the rectangle, so one is added in
            // each direction to get the outer edge that the layout's x + width and y + height
            // stand for.
            if (!qobject_cast<QLabel*>(child) || child == form->ProgressLabel)  // a label sizes itself to its caption
                QCOMPARE(now.bottomRight() + QPoint(1, 1),
                         QPoint(scaled(place.x() + place.width()), scaled(place.y() + place.height())));
            QVERIFY2(form->rect().contains(now) || !child->isVisible(), qPrintable(child->objectName()));
        }
        // The canvas holds the drawing in its own fixed pixels; only the surface that shows it is
        // scaled. Mouse coordinates and saved pictures rely on 641 × 529.
        QCOMPARE(form->PaintBox1->Canvas().Width(), 641);
        QCOMPARE(form->PaintBox1->Canvas().Height(), 529);

        // Going back must start from the original layout, not from the current places: an x of 16
        // becomes 7 at 5/11, and 7 × 11 / 5 = 15.4 would bring it back as 15.
        form->resize(1110, 701);
        QCOMPARE(form->ContentScale(), 1.0);
        for (auto [child, place] : layout.asKeyValueRange())
            QCOMPARE(child->geometry(), place);
    }

    // On each screen and scale factor of its ctest runs: the window lies on the screen, shown as
    // laid out or maximised, with every control inside it and every button's caption inside the
    // button; the contents have the largest scale that fits the screen, scale 1 wherever the layout
    // does. A move of the mouse reads the canvas pixel under it.
    void windowFitsItsScreenAtItsScale()
    {
        const QRect available = form->screen()->availableGeometry();
        // The screen's size in points at factors 1, 1.5 and 2: the window's font pixels at which
        // the layout fits.
        const QMap<QPair<int, int>, int> fontPixels = {
            {{1920, 1080}, 11}, {{1280, 720}, 11}, {{960, 540}, 8},   {{1366, 768}, 11}, {{910, 512}, 8},
            {{911, 512}, 8},    {{683, 384}, 6},   {{3840, 2160}, 11}, {{2560, 1440}, 11},
        };
        const auto expected = fontPixels.constFind({available.width(), available.height()});
        // A screen size missing from the table fails here with its size in the message, so a new
        // screen setup for the test run needs a row of its own above.
        QVERIFY2(expected != fontPixels.cend(), qPrintable(QString("%1 x %2").arg(available.width()).arg(available.height())));
        QCOMPARE(form->ContentScale(), *expected / 11.0);
        ControlsReachable(available);

        // Maximising may take effect only after further events, so the size is polled until it
        // arrives. The scale may then grow but must not fall below the one the window opened with.
        form->showMaximized();
        // The whole screen, less a point lost to rounding at a fractional factor.
        QTRY_VERIFY((available.size() - form->frameGeometry().size()).width() <= 1 &&
                    (available.size() - form->frameGeometry().size()).height() <= 1);
        QVERIFY(form->ContentScale() >= *expected / 11.0);
        ControlsReachable(available);

        const QSize surface = form->PaintBox1->size();
        if (surface.width() < 641)
            return;  // not every canvas pixel has a point of its own
        // Calling the handler with canvas coordinates gives the reference captions. Both labels
        // are then overwritten, so the comparison below can succeed only if the real mouse move
        // wrote them again.
        form->PaintBox1MouseMove(630, 186);
        const QString x = form->Label[11]->text(), y = form->Label[12]->text();
        form->SetLabelCaption(11, "0");
        form->SetLabelCaption(12, "0");
        // Rounding up finds the first surface point that belongs to the canvas pixel. On a surface
        // 757 points wide, 630 × 757 / 641 = 744.01: point 744 maps back to 629.99, still in pixel
        // 629, while 745 maps back to 630.8, in pixel 630.
        QTest::mouseMove(form->PaintBox1, QPoint(int(std::ceil(630 * surface.width() / 641.0)),
                                                 int(std::ceil(186 * surface.height() / 529.0))));
        QCOMPARE(form->Label[11]->text(), x);
        QCOMPARE(form->Label[12]->text(), y);
    }

    // The surface shows the picture at the screen's resolution: pixel for pixel the canvas where
    // a canvas pixel is a screen pixel, the picture drawn afresh twice as large where it takes two.
    void pictureIsDrawnForTheScreensPixels()
    {
        BoxRecorder boxes;
        // TypeInto enters the values as the user would, which marks the coefficient boxes as
        // modified. Data entry by Button1 has to come before Button2, which draws from the entered
        // data.
        for (auto [k, text] : {std::pair{1, "2"}, {2, "30"}, {7, "1"}, {14, "3"}})
            TypeInto(form->Edit[k], text);
        form->Button1->click();
        form->Button2->click();
        // Screen pixels per canvas pixel, from both the screen's scale factor and the scale of the
        // contents. At factor 2 and scale 1 it is 2 × 641 / 641 = 2, and the test runs; at factor
        // 1.5 it is 1.5, and no exact comparison of pixels is possible.
        const double ratio = form->PaintBox1->devicePixelRatioF() * form->PaintBox1->width() / 641;
        if (ratio != std::floor(ratio))
            QSKIP("the picture is drawn at the next whole scale and shrunk smoothly to the screen");
        // QImages of different formats do not compare equal, so both sides are brought to RGB32,
        // which also drops the alpha channel.
        QImage shown = form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        const QImage picture = form->PaintBox1->Picture(int(ratio)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(641, 529) * int(ratio));
        QVERIFY(shown == picture);
        if (ratio == 1)
            QVERIFY(picture == CanvasImage(form->PaintBox1->Canvas()).convertToFormat(QImage::Format_RGB32));
    }

    // The runs of blanks in the captions are part of the layout: they leave the gaps in which the
    // entry boxes stand, as entryBoxesCoverOnlyBlanksOfTheLabels checks. Changing their number
    // moves the visible characters after them.
    void labelsShowTheirCaptionsUnclipped_data()
    {
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Label1") << QPoint(8, 40)
                                << "f(x) =       sin(         x)+         cos(         x)+         exp(         "
                                   "x)+         x^2+           x +         ";
        QTest::newRow("Label2") << QPoint(24, 152) << "eps =    ";
        QTest::newRow("Label3") << QPoint(96, 72) << "[         ;         ]";
        QTest::newRow("Label4") << QPoint(24, 16) << "Приближаемая функция:";
        QTest::newRow("Label5") << QPoint(24, 72) << "на отрезке";
        QTest::newRow("Label6") << QPoint(24, 128) << "Точность:";
        QTest::newRow("Label7") << QPoint(24, 96) << "N =   ";
        QTest::newRow("Label8") << QPoint(152, 96) << "n =   ";
        QTest::newRow("Label9") << QPoint(16, 240) << "f(x) = ";
        QTest::newRow("Label10") << QPoint(16, 272) << "p(x) = ";
        QTest::newRow("Label11") << QPoint(56, 376) << "0";
        QTest::newRow("Label12") << QPoint(56, 392) << "0";
        QTest::newRow("Label13") << QPoint(32, 352) << "Координаты курсора:";
        QTest::newRow("Label14") << QPoint(32, 376) << "x = ";
        QTest::newRow("Label15") << QPoint(32, 392) << "y = ";
    }

    void labelsShowTheirCaptionsUnclipped()
    {
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        auto* label = form->findChild<QLabel*>(QTest::currentDataTag());
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), place);
        // Trailing blanks are ignored, because only visible characters can be cut off.
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption.trimmed()));
        QVERIFY(label->height() >= label->fontMetrics().height());
    }

    // The label must follow its caption in both directions. If it kept the width of the longest
    // caption so far, the second comparison with its size hint would fail.
    void labelGrowsAndShrinksWithItsCaption()
    {
        QLabel* label = form->Label[10];
        form->SetLabelCaption(10, "p(x) = 0.25x^3 + -1.5x^2 + 12x^1 + 0");
        int wide = label->width();
        form->SetLabelCaption(10, "p(x) = 1");
        QVERIFY(label->width() < wide);
        QCOMPARE(label->width(), label->sizeHint().width());
    }

    void polynomialLabelWrapsWithinTheLeftColumn_data()
    {
        QTest::addColumn<int>("degree");
        QTest::newRow("n = 9") << 9;
        QTest::newRow("n = 50") << 50;
    }

    // A p(x) too long for one line wraps line after line within the left column, never under
    // PaintBox1, with its text unchanged.
    void polynomialLabelWrapsWithinTheLeftColumn()
    {
        QFETCH(int, degree);
        QString caption = "p(x) = ";
        for (int k = degree; k >= 1; --k)
            caption += QString("-123.45x^%1 + ").arg(k);
        caption += "0.5";
        QLabel* label = form->Label[10];
        form->SetLabelCaption(10, caption.toStdString());
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), QPoint(16, 272));
        // The label starts at x = 16 and is at most 320 wide, so its last pixel is 335, clear of
        // PaintBox1 at 344.
        QVERIFY(label->geometry().right() < form->PaintBox1->x() - 1);
        QCOMPARE(label->width(), 320);
        QVERIFY(label->height() >= label->heightForWidth(320));
        const int lines = label->height() / label->fontMetrics().lineSpacing();
        const int oneLine = label->fontMetrics().horizontalAdvance(caption);
        // The division rounds down, which gives a lower bound for the lines needed: a caption 1000
        // pixels wide needs at least 1000 / 320 = 3. Breaking at blanks can only add lines.
        QVERIFY2(lines >= oneLine / 320, qPrintable(QString::number(lines)));
        // A short caption after a wrapped one must bring back the height of a single line and a
        // width below the limit, so wrapping must not stick to the label.
        form->SetLabelCaption(10, "p(x) = 1");
        QCOMPARE(label->height(), label->sizeHint().height());
        QVERIFY(label->width() < 320);
    }

    void placementOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1920 x 1080: as laid out") << QRect(0, 0, 1920, 1080) << QPoint(252, 199);
        // The bottom edge would be at 199 + 701 = 900, below 768, so the window moves up to 768 -
        // 701 = 67. Its right edge at 1362 still fits into 1366, so x stays. With the top panel
        // the area ends at 27 + 741 = 768 as well, hence the same place.
        QTest::newRow("1366 x 768: moved up") << QRect(0, 0, 1366, 768) << QPoint(252, 67);
        QTest::newRow("1366 x 768, a top panel") << QRect(0, 27, 1366, 741) << QPoint(252, 67);
        // Here only the width is short: 1280 - 1110 = 170, while the bottom edge at 900 fits into
        // 1024.
        QTest::newRow("1280 x 1024: moved left") << QRect(0, 0, 1280, 1024) << QPoint(170, 199);
        // When the window is larger than the area, the area's top left corner wins, so the caption
        // bar and the first controls stay in view.
        QTest::newRow("1024 x 600: too small") << QRect(0, 0, 1024, 600) << QPoint(0, 0);
        QTest::newRow("a second screen on the right") << QRect(1920, 0, 1366, 768) << QPoint(1920, 67);
    }

    // The window keeps its size, and its place wherever it is seen whole there.
    void placementOnTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(PlaceOnScreen(QRect(252, 199, 1110, 701), available), QRect(place, QSize(1110, 701)));
    }

    void fontIsTheChosenOneWithCyrillicGlyphs()
    {
        // QFontInfo tells which font is really in use, whereas the QFont only tells which was
        // asked for. A missing font would be replaced silently and would change the measurements
        // on which the layout tests depend.
        QCOMPARE(QFontInfo(form->font()).family(), QString(kWindowFontFamily));
        QFontMetrics metrics(form->font());
        for (QChar c : QString("ПриближаемаяфункцияотрезкеТочностьКоординатыкурсораВвестиданныерисоватьуск"))
            QVERIFY2(metrics.inFontUcs4(c.unicode()), qPrintable(QString(c)));
    }

    // A label that frames entry boxes (the formula template, the interval brackets, "eps =")
    // must leave room for them: no visible character of it may lie under a box.
    void entryBoxesCoverOnlyBlanksOfTheLabels()
    {
        for (int l = 1; l <= kLabelCount; ++l) {
            QLabel* label = form->Label[l];
            QFontMetricsF metrics(label->font());
            QString text = label->text();
            for (int i = 0; i < text.size(); ++i) {
                if (text[i] == ' ')
                    continue;
                // The extent of one character is the difference between the widths of the text up
                // to it and including it, so the blanks before it count at their true width.
                qreal left = label->x() + metrics.horizontalAdvance(text.left(i));
                qreal right = label->x() + metrics.horizontalAdvance(text.left(i + 1));
                for (int k = 1; k <= kEditCount; ++k) {
                    QRect box = form->Edit[k]->geometry();
                    bool sameRow = box.top() < label->geometry().bottom() && label->y() < box.bottom();
                    // Touching edges are no overlap. Edit1 covers x from 40 up to but not
                    // including 57, so a character of Label1 may end at 40 or start at 57.
                    bool overlaps = sameRow && left < box.x() + box.width() && box.x() < right;
                    QVERIFY2(!overlaps, qPrintable(QString("Label%1 '%2' under Edit%3").arg(l).arg(text[i]).arg(k)));
                }
            }
        }
    }

    void tabVisitsTheControlsInTabOrder()
    {
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QStringList visited;
        // There are 14 boxes and 3 buttons, so 17 steps go once around and must end on Button1,
        // where the focus starts.
        for (int i = 0; i < 17; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9",
                                       "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Button2", "Button3",
                                       "Button1"}));
    }

    void enterInABoxDoesNothingBeforeTheFirstDataEntry()
    {
        BoxRecorder boxes;
        QTest::keyClick(form->Edit[3], Qt::Key_Return);
        QVERIFY(boxes.boxes.empty());
        QVERIFY(!form->DataEntered());
        // Button1 becomes the default button only with the first data entry. Until then Enter in a
        // box has no button to press, and the session must stay untouched.
        QVERIFY(!form->Button1->isDefault());
        QCOMPARE(form->WindowSession().Problem().SavedText[11], std::string());
    }

    void enterInABoxClicksButton1AfterTheFirstDataEntry()
    {
        BoxRecorder boxes;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->DataEntered());
        QVERIFY(form->Button1->isDefault());
        QCOMPARE(form->WindowSession().Problem().N, 20);

        form->Edit[11]->setFocus();
        // The key is added at the end of the preset "20", so N becomes 200 only if Enter really
        // triggers a second data entry.
        QTest::keyClicks(form->Edit[11], "0");  // "200"
        QTest::keyClick(form->Edit[11], Qt::Key_Return);
        QCOMPARE(form->WindowSession().Problem().N, 200);
        // The warning comes both times: Edit11 holds N, and a change there does not count as a
        // change of the function's coefficients.
        QCOMPARE(boxes.Texts(), QStringList({"not modified func_y", "not modified func_y"}));
    }

    void enterOnAFocusedButtonClicksThatButton_data()
    {
        QTest::addColumn<bool>("dataEntered");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("Button1 before data entry") << false << "Button1" << QStringList({"not modified func_y"}) << false;
        QTest::newRow("Button2 before data entry") << false << "Button2" << QStringList({"Данные не введены"}) << false;
        QTest::newRow("Button3 before data entry") << false << "Button3" << QStringList({"Данные не введены"}) << false;
        QTest::newRow("Button2 after data entry") << true << "Button2" << QStringList() << true;
    }

    void enterOnAFocusedButtonClicksThatButton()
    {
        QFETCH(bool, dataEntered);
        QFETCH(QString, button);
        QFETCH(QStringList, boxes);
        QFETCH(bool, drawn);
        BoxRecorder recorder;
        if (dataEntered) {
            form->Button1->click();
            // Drops the warning of the data entry above, so that the list holds only what the
            // Enter key brings about.
            recorder.boxes.clear();
        }
        auto* target = form->findChild<QPushButton*>(button);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(recorder.Texts(), boxes);
        // Pixel (0, 0) is black once Button2 has drawn, so it tells a drawing from an untouched
        // canvas without comparing the whole picture.
        QCOMPARE(form->PaintBox1->Canvas().Pixel(0, 0) == clBlack, drawn);  // the frame
    }

    void aBoxCountsAsModifiedOnceTheUserChangedIt()
    {
        for (int k = 1; k <= kEditCount; ++k) {
            Preset(k, "7");  // set by the program: not a change of the user's
            QVERIFY(!form->EditModified(k));
            // Deleting the digit and typing it again leaves the text as it was, which shows that
            // the flag records the act of editing and not a difference in the text.
            QTest::keyClick(form->Edit[k], Qt::Key_Backspace);
            QTest::keyClicks(form->Edit[k], "7");  // back to what it was
            for (int j = 1; j <= kEditCount; ++j)
                QCOMPARE(form->EditModified(j), j <= k);
            // QLineEdit::setText() resets the line edit's own modified flag, so the form has to
            // remember the user's change separately for this to hold.
            Preset(k, "0");
            QVERIFY(form->EditModified(k));
        }
    }

    // Only the user's act counts here too: Edit9 ends with its initial text, the formula stays
    // empty, and still no warning appears.
    void aRestoredCoefficientStillSilencesTheUnmodifiedWarning()
    {
        BoxRecorder boxes;
        QTest::keyClicks(form->Edit[9], "5");
        QTest::keyClick(form->Edit[9], Qt::Key_Backspace);
        form->Button1->click();
        QVERIFY(boxes.boxes.empty());
        QCOMPARE(form->Label[9]->text(), QString("f(x) = "));
    }

    void dataEntryWarnsInOrderInWarningBoxes()
    {
        // The values trigger each check at once: C = 3 > D = 1, N = 1 < n = 12 and n = 12 > 9.
        // Preset leaves the modified flags alone, so the warning about the untouched function
        // comes first. Warnings do not end the command; all four appear in one click.
        Preset(11, "1");
        Preset(12, "3");
        Preset(13, "1");
        Preset(14, "12");
        BoxRecorder boxes;
        form->Button1->click();
        QCOMPARE(boxes.Texts(), QStringList({"not modified func_y", "C > D", "N < n", "n > 9"}));
        for (const auto& box : boxes.boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QString("Warning"));
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    void dataEntryShowsTheFormulaOfF()
    {
        // The leading empty string only shifts the array so that the index is the number of the
        // box.
        const char* texts[] = {"", "2", "3", "1", "2", "-1", "1", "1", "5", "7"};
        for (int k = 1; k <= 9; ++k)
            Preset(k, texts[k]);
        BoxRecorder boxes;
        form->Button1->click();
        // A coefficient of 1 is left out, as in cos2 and x^2, but -1 is written in full, as in
        // -1exp1. The double blanks after x^2 and 5x belong to the expected caption.
        QCOMPARE(form->Label[9]->text(), QString("f(x) = 2sin3+cos2 + -1exp1 + x^2  + 5x  + 7"));
        QVERIFY(form->Label[9]->width() >= form->Label[9]->fontMetrics().horizontalAdvance(form->Label[9]->text()));
    }

    void anErrorEndsTheCommandWithAnErrorReport_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
        // With C = -1 and D = 1 from the layout, D - C is 2, and a nonzero number over N = 0
        // counts as division by zero. In the next row D is -1 as well, so it becomes 0 / 0, which
        // floating point arithmetic reports as an invalid operation.
        QTest::newRow("N = 0") << 11 << "0" << "Floating point division by zero.";
        QTest::newRow("N = 0, C = D") << 13 << "-1" << "Invalid floating point operation.";
        QTest::newRow("fraction in Edit1") << 1 << "1.5" << "'1.5' is not a valid integer value.";
        QTest::newRow("empty Edit3") << 3 << "" << "'' is not a valid integer value.";
        QTest::newRow("other separator") << 10 << "1,5" << "'1,5' is not a valid floating point value.";
    }

    void anErrorEndsTheCommandWithAnErrorReport()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, report);
        // The row for D needs N = 0 as well; the other rows change just the one box.
        if (box == 13)
            Preset(11, "0");
        Preset(box, qPrintable(text));
        BoxRecorder boxes;
        form->Button1->click();
        // One box only: the error ends the command before the warning about the untouched function
        // would appear. Data still counts as entered, while the formula label keeps its old
        // caption.
        QCOMPARE(boxes.boxes.size(), size_t{1});
        QCOMPARE(boxes.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes[0].title, QString("Kurvo"));
        QCOMPARE(boxes.boxes[0].text, report);
        QCOMPARE(boxes.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(form->DataEntered());
        QCOMPARE(form->Label[9]->text(), QString("f(x) = "));

        // The program goes on: the next command runs as usual (and warns of the untouched f).
        Preset(box, box == 10 ? "1e-6" : "1");
        Preset(11, "20");
        Preset(13, "1");
        form->Button1->click();
        QCOMPARE(boxes.boxes.size(), size_t{2});
        QCOMPARE(form->WindowSession().Problem().N, 20);
    }

    void pastedTextsReachTheDataEntryWhole_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("formula");  // the caption set, whole
        QTest::addColumn<QString>("shown");    // what Label9 shows of it
        const QString zeros(39999, '0');  // beyond the 32767 characters that a QLineEdit keeps by default
        const QString formula = "f(x) =  + " + zeros + "5";
        // The formula takes over the text of the box and not its number, so the 39,999 zeros
        // appear in the caption although A9 is 5. The label shows only the first kLabelShownLength
        // characters and an ellipsis.
        QTest::newRow("40,000 characters in A9")
            << 9 << zeros + "5" << QStringList() << formula << formula.left(kLabelShownLength) + QChar(0x2026);
        QTest::newRow("a blank and 40,000 characters in C")
            << 12 << " " + zeros + "5" << QStringList{"not modified func_y", "C > D"} << "f(x) = " << "f(x) = ";
        const QString bom(QChar(0xFEFF));  // from its code: a QString made from UTF-8 would drop it
        QTest::newRow("a byte-order mark before A1")
            << 1 << bom + "5" << QStringList{"'" + bom + "5' is not a valid integer value."} << "" << "f(x) = ";
        QTest::newRow("a byte-order mark alone in A9")
            << 9 << bom << QStringList{"'" + bom + "' is not a valid integer value."} << "" << "f(x) = ";
        QTest::newRow("a byte-order mark before eps")
            << 10 << bom + "1e-3" << QStringList{"'" + bom + "1e-3' is not a valid floating point value."} << ""
            << "f(x) = ";
    }

    // Pasted into a box, a text reaches SavedText and the conversions character for character.
    void pastedTextsReachTheDataEntryWhole()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        QFETCH(QString, formula);
        QFETCH(QString, shown);
        QGuiApplication::clipboard()->setText(text);
        form->Edit[box]->setFocus();
        // Selecting everything makes the paste replace the initial text instead of adding to it.
        form->Edit[box]->selectAll();
        QTest::keySequence(form->Edit[box], QKeySequence::Paste);
        BoxRecorder recorder;
        // The label shows only the beginning of a long caption, so the full text is read from the
        // signal, whose second argument is the caption.
        QSignalSpy captions(form.get(), &TForm1::LabelCaptionSet);
        form->Button1->click();
        // The text is saved before it is converted: it must be there in full even in the rows
        // where the conversion fails.
        QVERIFY(form->WindowSession().Problem().SavedText[box] == text.toStdString());
        QCOMPARE(recorder.Texts(), boxes);
        QCOMPARE(captions.size(), formula.isEmpty() ? 0 : 1);
        if (!formula.isEmpty())
            QCOMPARE(captions[0][1].toString(), formula);
        QCOMPARE(form->Label[9]->text(), shown);
        if (box == 9 && boxes.isEmpty())
            QCOMPARE(form->WindowSession().Problem().A9, 5);
        if (box == 12)
            QCOMPARE(form->WindowSession().Problem().C, 5);
    }

    // The report of a text far too long for the screen shows its beginning and its end, on the screen.
    void aLongMessageShowsItsEndsOnTheScreen()
    {
        const std::string text(40000, '0');
        auto box = MakeErrorReportBox("'" + text + "5' is not a valid integer value", form.get());
        QString shown;
        QRect place;
        // Queued before ShowModal and run inside its event loop. The text and the place have to be
        // read while the box is open; the click on OK then lets ShowModal return.
        QTimer::singleShot(0, box.get(), [&] {
            shown = box->text();
            place = box->frameGeometry();
            box->button(QMessageBox::Ok)->click();
        });
        ShowModal(*box);
        // The first kBoxShownEnds characters are the quote and zeros, hence the 1 taken off. The
        // last kBoxShownEnds end in "5' is not a valid integer value.", which is 32 characters
        // with the full stop that the report adds, hence the 32.
        QCOMPARE(shown, "'" + QString(kBoxShownEnds - 1, '0') + QChar(0x2026) + QString(kBoxShownEnds - 32, '0') +
                            "5' is not a valid integer value.");
        QVERIFY(box->screen()->availableGeometry().contains(place));
    }

    void theErrorReportStartsFromCleanFaultFlagsAndReportsExhaustedMemory()
    {
        BoxRecorder boxes;
        // The floating point flags stay set until someone clears them. RunInErrorReport must clear
        // them before it runs the command, or fault::Check would report a division that the
        // command never made.
        std::feraiseexcept(FE_DIVBYZERO);  // left over from foreign code
        RunInErrorReport(form.get(), [] { fault::Check(); });
        QVERIFY(boxes.boxes.empty());

        // Both exceptions must be caught inside RunInErrorReport and turned into a box; one that
        // escaped would end the test here.
        RunInErrorReport(form.get(), [] { throw std::bad_alloc(); });
        RunInErrorReport(form.get(), [] { throw Error(kRangeCheck); });
        QCOMPARE(boxes.Texts(), QStringList({"Out of memory.", "Range check error."}));
    }

    void boxesAreModalAndCentredOnTheScreen_data()
    {
        QTest::addColumn<bool>("warning");
        QTest::newRow("warning") << true;
        QTest::newRow("error report") << false;
    }

    void boxesAreModalAndCentredOnTheScreen()
    {
        QFETCH(bool, warning);
        // The language is set before the box is made, because the check is on the button's text as
        // created under that language.
        SetLanguage(Language::Russian);  // Qt's own texts in Russian: the box's button stays "OK"
        auto box = warning ? MakeWarningBox("C > D", form.get()) : MakeErrorReportBox(kIntDivByZero, form.get());
        QCOMPARE(box->icon(), warning ? QMessageBox::Warning : QMessageBox::Critical);
        QCOMPARE(box->text(), QString(warning ? "C > D" : "Division by zero."));
        QCOMPARE(box->windowTitle(), QString(warning ? "Warning" : "Kurvo"));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QString("OK"));
        QRect shown;
        bool modal = false;
        // No BoxRecorder is used here, so the box really opens. Its modality and place can be
        // checked only while it is shown, so the timer notes both before it clicks OK.
        QTimer::singleShot(0, box.get(), [&] {
            shown = box->frameGeometry();
            modal = QApplication::activeModalWidget() == box.get();
            box->button(QMessageBox::Ok)->click();
        });
        box->exec();
        QVERIFY(modal);
        QPoint centre = box->screen()->availableGeometry().center();
        // The centre of a rectangle is rounded to whole pixels, so up to 2 pixels of difference in
        // all, across and down together, are accepted.
        QVERIFY2((shown.center() - centre).manhattanLength() <= 2, qPrintable(QString("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }

    // Save waits for a picture, and says so; Ctrl+S then opens nothing.
    void saveWaitsForAPicture()
    {
        BoxRecorder boxes;
        QPushButton* save = form->Insight->SaveButton;
        QVERIFY(!save->isEnabled());
        // The tooltip names Button2's caption, the step that is still missing; once a picture is
        // drawn it names the shortcut instead.
        QVERIFY(save->toolTip().contains("рисовать"));
        bool opened = false;
        WhenModal([&opened](QWidget* dialog) {
            opened = true;
            dialog->close();
        });
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        // WhenModal looks every 20 milliseconds, so 300 leave room for about 15 looks, enough to
        // notice a dialog that opens late.
        QTest::qWait(300);
        QVERIFY(!opened);
        form->Button1->click();
        form->Button2->click();
        QVERIFY(save->isEnabled());
        QVERIFY(save->toolTip().contains("Ctrl+S"));
    }

    void saveDialogSpeaksTheWindowsLanguageAndAddsTheExtension_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("shownLabels");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("scale");
        QTest::newRow("Russian, the picture as it is")
            << false << QStringList{"Перейти к:", "&Имя файла:"} << QStringList{"&Сохранить", "Отмена"} << 1;
        QTest::newRow("English, twice as large")
            << true << QStringList{"Look in:", "File &name:"} << QStringList{"&Save", "Cancel"} << 2;
    }

    // The file dialog and its buttons in the window's language; a name typed without an extension
    // is saved with ".png", at the size chosen among the dialog's file types.
    void saveDialogSpeaksTheWindowsLanguageAndAddsTheExtension()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, shownLabels);
        QFETCH(QStringList, buttons);
        QFETCH(int, scale);
        BoxRecorder boxes;
        // The language has to be set before the dialog is created, which happens in SavePictureAs,
        // so that its labels and buttons come out in it.
        SetLanguage(english ? Language::English : Language::Russian);
        form->Button1->click();
        form->Button2->click();
        QTemporaryDir folder;
        QStringList labels, shownButtons;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            for (QLabel* label : dialog->findChildren<QLabel*>())
                labels << label->text();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                shownButtons << button->text();
            // The filters are expected in order of size, the plain picture first and the doubled
            // one second, so `scale` - 1 is the index.
            dialog->selectNameFilter(dialog->nameFilters().at(scale - 1));
            dialog->setDirectory(folder.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            TypeInto(name, "plot");  // as the user types it
            // QFileDialog declares accept() protected, while QDialog's is public; the cast makes
            // the call possible, and being virtual it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        });
        form->Files->SavePictureAs();
        // Restored before the checks: a failing check returns from the test at once and would
        // leave English set for the tests that follow.
        SetLanguage(Language::Russian);
        for (const QString& label : shownLabels)
            QVERIFY2(labels.contains(label), qPrintable(labels.join(" | ")));
        for (const QString& button : buttons)
            QVERIFY2(shownButtons.contains(button), qPrintable(shownButtons.join(" | ")));
        QImage saved(folder.filePath("plot.png"));
        // At scale 2 this is 1282 × 1058. Only at scale 1 do the pixels have to equal the canvas,
        // as the test next compares.
        QCOMPARE(saved.size(), QSize(641, 529) * scale);
        if (scale == 1)
            QVERIFY(saved.convertToFormat(QImage::Format_RGB32) ==
                    CanvasImage(form->PaintBox1->Canvas()).convertToFormat(QImage::Format_RGB32));
    }

    void saveDialogOffersVectorPictures_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("start");  // of the file saved
        QTest::newRow("SVG") << "svg" << QByteArray("<?xml");
        QTest::newRow("PDF") << "pdf" << QByteArray("%PDF-");
    }

    // Beside the sizes of PNG, the dialog offers SVG and PDF; a name typed without an extension
    // gets the chosen type's.
    void saveDialogOffersVectorPictures()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, start);
        BoxRecorder boxes;
        form->Button1->click();
        form->Button2->click();
        QTemporaryDir folder;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            // Exactly one file type must mention the extension, so that the choice below is
            // unambiguous.
            const QStringList filters = dialog->nameFilters().filter("*." + suffix);
            QCOMPARE(filters.size(), 1);
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");  // chosen as the user does
            QVERIFY(types);
            // Steps down one entry at a time and stops at the last one, so the loop ends even if
            // the wanted type cannot be reached.
            while (types->currentText() != filters.front() && types->currentIndex() + 1 < types->count())
                QTest::keyClick(types, Qt::Key_Down);
            dialog->setDirectory(folder.path());
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            TypeInto(name, "plot");
            static_cast<QDialog*>(dialog)->accept();
        });
        form->Files->SavePictureAs();
        QFile saved(folder.filePath("plot." + suffix));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The first bytes show that the content is of the chosen format and not a PNG under
        // another name.
        QVERIFY(saved.readAll().startsWith(start));
    }

    void pictureFileNameEndsInPng_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/plot" << "/tmp/plot.png";
        // Only a dot in the last part of the path counts as the start of an extension; the one in
        // "v1.2" must not keep ".png" from being added.
        QTest::newRow("a dot in the folder's name") << "/tmp/v1.2/plot" << "/tmp/v1.2/plot.png";
        QTest::newRow("a trailing dot") << "plot." << "plot.png";
        QTest::newRow(".png") << "plot.png" << "plot.png";
        QTest::newRow(".PNG") << "plot.PNG" << "plot.PNG";
        QTest::newRow("another extension, the user's choice") << "plot.jpg" << "plot.jpg";
    }

    void pictureFileNameEndsInPng()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(PictureFileName(typed), saved);
        // A missing extension becomes ".svg" here, which the replacement turns into the expected
        // ".png". Names with an extension of their own, such as "plot.jpg", must come back
        // unchanged whatever type was chosen.
        QCOMPARE(PictureFileName(typed, "svg").replace(".svg", ".png"), saved);  // another type's alike
    }

    void entryBoxShowsItsWholeTextAsTooltip_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("C = -30 in a 17-pixel box") << 12 << "-30";
        QTest::newRow("A1 = -10000") << 1 << "-10000";
        QTest::newRow("D = 1.5") << 13 << "1.5";
        QTest::newRow("blanks kept") << 10 << "  1e-6 ";
        QTest::newRow("markup shown as typed") << 14 << "<b>3</b>";
    }

    void entryBoxShowsItsWholeTextAsTooltip()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QLineEdit* edit = form->Edit[box];
        // Edit10 and Edit14 are 73 and 89 pixels wide, so the narrow size is asked only of the
        // other boxes, where a text such as "-10000" cannot be seen whole.
        QCOMPARE(edit->geometry().size(), box == 10 || box == 14 ? edit->geometry().size() : QSize(17, 24));
        TypeInto(edit, text);
        // Reads the tooltip as Qt renders it. "<b>3</b>" comes back as typed only if its angle
        // brackets were escaped, and blanks kept as non-breaking ones are turned back into plain
        // blanks before the comparison.
        QString shown = QTextDocumentFragment::fromHtml(edit->toolTip()).toPlainText();
        shown.replace(QChar::Nbsp, ' ');
        QCOMPARE(shown, text);
        TypeInto(edit, "");
        // An empty box must have no tooltip at all, rather than one left over from the text
        // before.
        QVERIFY(edit->toolTip().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(Form1Test)
#include "form1_test.moc"
