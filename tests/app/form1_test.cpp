// The main window keeps the layout, font and tab order of its design, drives Button1 from Enter
// only once data has been entered, keeps sticky modified flags, and reports warnings and errors
// in the right boxes, in the right order.
#include <QClipboard>
#include <QFontInfo>
#include <QScreen>
#include <QtTest>
#include <cfenv>
#include <memory>

#include "app/application.h"
#include "app/error_report.h"
#include "app/window/form1.h"
#include "app/window/message_boxes.h"
#include "app/window/shown_text.h"
#include "box_recorder.h"
#include "window_fixture.h"
#include "commands/entered_problem.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Sets the text of Edit k as a program would, leaving its modified flag alone.
    void Preset(int k, const char* text) { form->Edit[k]->setText(text); }

private slots:
    void init()
    {
        form = OpenWindow();
        QVERIFY(form);
    }

    void cleanup() { form.reset(); }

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
        QCOMPARE(form->frameGeometry(), PlaceOnScreen(QRect(252, 199, 1110, 701), available));
        QVERIFY(available.contains(form->frameGeometry()));
        if (available.size() == QSize(1366, 768))
            QCOMPARE(form->frameGeometry().topLeft(), QPoint(252, 67));
    }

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
            QVERIFY(button->fontMetrics().horizontalAdvance(text) < place.width() - 8);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            QCOMPARE(edit->text(), text);
    }

    void resizingTheWindowMovesNoControl()
    {
        QList<QRect> before;
        for (QWidget* child : form->findChildren<QWidget*>())
            before << child->geometry();
        form->resize(600, 400);
        form->resize(1400, 900);
        QList<QRect> after;
        for (QWidget* child : form->findChildren<QWidget*>())
            after << child->geometry();
        QCOMPARE(after, before);
        QCOMPARE(form->PaintBox1->Canvas().Width(), 641);
        QCOMPARE(form->PaintBox1->Canvas().Height(), 529);
    }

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
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption.trimmed()));
        QVERIFY(label->height() >= label->fontMetrics().height());
    }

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
        QVERIFY(label->geometry().right() < form->PaintBox1->x() - 1);
        QCOMPARE(label->width(), 320);
        QVERIFY(label->height() >= label->heightForWidth(320));
        const int lines = label->height() / label->fontMetrics().lineSpacing();
        const int oneLine = label->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(lines >= oneLine / 320, qPrintable(QString::number(lines)));
        form->SetLabelCaption(10, "p(x) = 1");
        QCOMPARE(label->height(), label->sizeHint().height());
        QVERIFY(label->width() < 320);
    }

    void placementOnTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("1920 x 1080: as laid out") << QRect(0, 0, 1920, 1080) << QPoint(252, 199);
        QTest::newRow("1366 x 768: moved up") << QRect(0, 0, 1366, 768) << QPoint(252, 67);
        QTest::newRow("1366 x 768, a top panel") << QRect(0, 27, 1366, 741) << QPoint(252, 67);
        QTest::newRow("1280 x 1024: moved left") << QRect(0, 0, 1280, 1024) << QPoint(170, 199);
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
                qreal left = label->x() + metrics.horizontalAdvance(text.left(i));
                qreal right = label->x() + metrics.horizontalAdvance(text.left(i + 1));
                for (int k = 1; k <= kEditCount; ++k) {
                    QRect box = form->Edit[k]->geometry();
                    bool sameRow = box.top() < label->geometry().bottom() && label->y() < box.bottom();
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
        QVERIFY(!form->Button1->isDefault());
        QCOMPARE(Problem.SavedText[11], std::string());
    }

    void enterInABoxClicksButton1AfterTheFirstDataEntry()
    {
        BoxRecorder boxes;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(form->DataEntered());
        QVERIFY(form->Button1->isDefault());
        QCOMPARE(Problem.N, 20);

        form->Edit[11]->setFocus();
        QTest::keyClicks(form->Edit[11], "0");  // "200"
        QTest::keyClick(form->Edit[11], Qt::Key_Return);
        QCOMPARE(Problem.N, 200);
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
            recorder.boxes.clear();
        }
        auto* target = form->findChild<QPushButton*>(button);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(recorder.Texts(), boxes);
        QCOMPARE(form->PaintBox1->Canvas().Pixel(0, 0) == clBlack, drawn);  // the frame
    }

    void aBoxCountsAsModifiedOnceTheUserChangedIt()
    {
        for (int k = 1; k <= kEditCount; ++k) {
            Preset(k, "7");  // set by the program: not a change of the user's
            QVERIFY(!form->EditModified(k));
            QTest::keyClick(form->Edit[k], Qt::Key_Backspace);
            QTest::keyClicks(form->Edit[k], "7");  // back to what it was
            for (int j = 1; j <= kEditCount; ++j)
                QCOMPARE(form->EditModified(j), j <= k);
            Preset(k, "0");
            QVERIFY(form->EditModified(k));
        }
    }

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
        const char* texts[] = {"", "2", "3", "1", "2", "-1", "1", "1", "5", "7"};
        for (int k = 1; k <= 9; ++k)
            Preset(k, texts[k]);
        BoxRecorder boxes;
        form->Button1->click();
        QCOMPARE(form->Label[9]->text(), QString("f(x) = 2sin3+cos2 + -1exp1 + x^2  + 5x  + 7"));
        QVERIFY(form->Label[9]->width() >= form->Label[9]->fontMetrics().horizontalAdvance(form->Label[9]->text()));
    }

    void anErrorEndsTheCommandWithAnErrorReport_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("report");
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
        if (box == 13)
            Preset(11, "0");
        Preset(box, qPrintable(text));
        BoxRecorder boxes;
        form->Button1->click();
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
        QCOMPARE(Problem.N, 20);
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
        form->Edit[box]->selectAll();
        QTest::keySequence(form->Edit[box], QKeySequence::Paste);
        BoxRecorder recorder;
        QSignalSpy captions(form.get(), &TForm1::LabelCaptionSet);
        form->Button1->click();
        QVERIFY(Problem.SavedText[box] == text.toStdString());
        QCOMPARE(recorder.Texts(), boxes);
        QCOMPARE(captions.size(), formula.isEmpty() ? 0 : 1);
        if (!formula.isEmpty())
            QCOMPARE(captions[0][1].toString(), formula);
        QCOMPARE(form->Label[9]->text(), shown);
        if (box == 9 && boxes.isEmpty())
            QCOMPARE(Problem.A9, 5);
        if (box == 12)
            QCOMPARE(Problem.C, 5);
    }

    // The report of a text far too long for the screen shows its beginning and its end, on the screen.
    void aLongMessageShowsItsEndsOnTheScreen()
    {
        const std::string text(40000, '0');
        auto box = MakeErrorReportBox("'" + text + "5' is not a valid integer value", form.get());
        QString shown;
        QRect place;
        QTimer::singleShot(0, box.get(), [&] {
            shown = box->text();
            place = box->frameGeometry();
            box->button(QMessageBox::Ok)->click();
        });
        ShowModal(*box);
        QCOMPARE(shown, "'" + QString(kBoxShownEnds - 1, '0') + QChar(0x2026) + QString(kBoxShownEnds - 32, '0') +
                            "5' is not a valid integer value.");
        QVERIFY(box->screen()->availableGeometry().contains(place));
    }

    void theErrorReportStartsFromCleanFaultFlagsAndReportsExhaustedMemory()
    {
        BoxRecorder boxes;
        std::feraiseexcept(FE_DIVBYZERO);  // left over from foreign code
        RunInErrorReport(form.get(), [] { fault::Check(); });
        QVERIFY(boxes.boxes.empty());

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
        auto box = warning ? MakeWarningBox("C > D", form.get()) : MakeErrorReportBox(kIntDivByZero, form.get());
        QCOMPARE(box->icon(), warning ? QMessageBox::Warning : QMessageBox::Critical);
        QCOMPARE(box->text(), QString(warning ? "C > D" : "Division by zero."));
        QCOMPARE(box->windowTitle(), QString(warning ? "Warning" : "Kurvo"));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QRect shown;
        bool modal = false;
        QTimer::singleShot(0, box.get(), [&] {
            shown = box->frameGeometry();
            modal = QApplication::activeModalWidget() == box.get();
            box->button(QMessageBox::Ok)->click();
        });
        box->exec();
        QVERIFY(modal);
        QPoint centre = box->screen()->availableGeometry().center();
        QVERIFY2((shown.center() - centre).manhattanLength() <= 2, qPrintable(QString("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }
};

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
