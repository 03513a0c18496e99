// Lessons in the window: every field of a session saved and opened again to the same session; a
// bad lesson refused with its place, changing nothing; the lesson of the command line opened once
// the window shows; the shipped lessons under the Lessons menu; the recent files.
#include <QJsonParseError>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/batch/batch_options.h"
#include "app/lesson/lesson_file.h"
#include "app/text/translation.h"
#include "app/window/form1.h"
#include "app/window/lesson_menus.h"
#include "commands/lesson.h"
#include "plot/points_picture.h"
#include "box_recorder.h"
#include "scratch_file.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;
using kurvo::testing::WriteFile;
using kurvo::testing::TypeInto;

namespace {

// What the window holds of a session, as one comparable text: the boxes' texts and whether the
// user typed them, the data, the basis, the method, the pause, the lesson's texts, and Label9.
QString StateOf(TForm1& form)
{
    QStringList state;
    for (int k = 1; k <= kEditCount; ++k)
        state << QString("Edit%1=%2%3").arg(k).arg(form.Edit[k]->text()).arg(form.EditModified(k) ? " typed" : "");
    const PointsData* points = form.WindowSession().LastPoints();
    if (points) {
        QString values;
        for (int64_t i = 0; i < points->Count(); ++i)
            values += QString(" %1,%2").arg(double(points->x[i]), 0, 'g', 21).arg(double(points->y[i]), 0, 'g', 21);
        state << "points " + QString::fromStdString(points->name) + values +
                     (form.WindowSession().FittedPoints() ? " fitted" : "");
    }
    state << QString("basis=") + BasisOption(form.ChosenBasis());
    state << "method=" + form.findChild<QComboBox*>("MethodBox")->currentText();
    state << QString("pause=%1").arg(form.WindowSession().Run().Pause().count());
    state << "box pause=" + form.Run->PauseBox->text();
    state << "title=" + form.Lessons->Title->text() << "note=" + form.Lessons->Note->toPlainText();
    state << "Label9=" + form.Label[9]->text();
    return state.join('\n');
}

const QByteArray kPoints = "x y\n.11019 150000\n-3e-2 1.50\n0.1 -0\n";

struct Setup {
    const char* name;
    std::function<void(TForm1&, const QTemporaryDir&)> make;
};

const std::vector<Setup>& Setups()
{
    static const std::vector<Setup> setups{
        {"the presets", [](TForm1&, const QTemporaryDir&) {}},
        {"typed boxes",
         [](TForm1& form, const QTemporaryDir&) {
             TypeInto(form.Edit[1], "2");
             TypeInto(form.Edit[2], "3");
             TypeInto(form.Edit[13], "");
             TypeInto(form.Edit[14], " 4 ");
         }},
        {"a box typed back to its preset", [](TForm1& form, const QTemporaryDir&) { TypeInto(form.Edit[11], "20"); }},
        {"points fitted",
         [](TForm1& form, const QTemporaryDir& folder) { form.LoadPoints(WriteFile(folder, "p.txt", kPoints)); }},
        {"points kept while f is fitted",
         [](TForm1& form, const QTemporaryDir& folder) {
             form.LoadPoints(WriteFile(folder, "p.txt", kPoints));
             form.UsePoints(false);
         }},
        {"basis", [](TForm1& form, const QTemporaryDir&) { form.SetBasis(Basis::Scaled); }},
        {"method",
         [](TForm1& form, const QTemporaryDir&) {
             auto* box = form.findChild<QComboBox*>("MethodBox");
             box->setCurrentIndex(box->findData(static_cast<int>(Method::SteepestDescent)));
         }},
        {"pause", [](TForm1& form, const QTemporaryDir&) { form.SetPause(std::chrono::milliseconds(750)); }},
        {"title, note, view and runs of the lesson opened",
         [](TForm1& form, const QTemporaryDir& folder) {
             form.Lessons->Open(WriteFile(folder, "in.kurvo",
                                       R"({"format": 1, "title": {"ru": "Урок", "en": "Lesson"}, "note": "a\nb",
                                           "view": ["-1", 2.5, 0, "1e3"], "runs": [{"basis": "legendre", "n": "4"}]})"));
         }},
    };
    return setups;
}

}  // namespace

class LessonWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QTemporaryDir settings;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }

    void cleanup() { SetLanguage(Language::Russian); }

    void everyFieldIsOpenedAsSaved_data()
    {
        QTest::addColumn<int>("setup");
        for (size_t i = 0; i < Setups().size(); ++i)
            QTest::newRow(Setups()[i].name) << int(i);
    }

    // Saved from one window and opened in another: the same session, the data entered.
    void everyFieldIsOpenedAsSaved()
    {
        QFETCH(int, setup);
        BoxRecorder boxes;
        QString saved;
        Lesson lesson;
        const QString path = folder.filePath(QString("saved%1.kurvo").arg(setup));
        {
            auto form = OpenWindow();
            QVERIFY(form);
            Setups()[setup].make(*form, folder);
            saved = StateOf(*form);
            lesson = form->CurrentLesson();
            QVERIFY(form->Lessons->Save(path));
        }
        auto form = OpenWindow();
        QVERIFY(form);
        QVERIFY(form->Lessons->Open(path));
        QCOMPARE(StateOf(*form), saved);
        QVERIFY(form->DataEntered());
        QCOMPARE(form->CurrentLesson().view, lesson.view);
        QCOMPARE(form->CurrentLesson().runs, lesson.runs);
        QCOMPARE(form->Label[10]->text(), QString("p(x) = "));  // nothing started
    }

    void aBadLessonChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QJsonParseError missingObject{0, QJsonParseError::MissingObject};  // its reason is Qt's, in Qt's language
        QTest::newRow("not JSON") << QByteArray("{\"format\": 1,\n  \"entries\": {\"A1\": \"1\",}}")
                                  << "%1:2:26: " + missingObject.errorString() + ": the lesson is not JSON.";
        QTest::newRow("unknown format") << QByteArray("{\"format\": 3, \"entries\": {\"A1\": \"1\"}}")
                                        << "%1: format: an unknown format of lesson files; this Kurvo reads format 1.";
        QTest::newRow("wrong type") << QByteArray("{\"format\": 1, \"entries\": {\"A1\": \"5\"}, \"runs\": [{\"basis\": 1}]}")
                                    << "%1: runs[0].basis must be a text.";
        QTest::newRow("a text no box takes")
            << QByteArray("{\"format\": 1, \"entries\": {\"A1\": \"5\", \"n\": \"2\\n3\"}, \"basis\": \"legendre\"}")
            << "%1: entries.n: the text has a line break; it must be one line.";
        QTest::newRow("points that do not parse")
            << QByteArray("{\"format\": 1, \"basis\": \"legendre\", \"points\": {\"file\": \"q.txt\", \"lines\": [\"1 2\", \"3,,4\"]}}")
            << "%1: points.lines:2:3: a value is missing.";
    }

    // Read and checked whole before anything changes: the boxes, the data, the basis, the pause
    // and the lesson's texts stay as they were, and the error names the file and the place.
    void aBadLessonChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        BoxRecorder boxes;
        auto form = OpenWindow();
        QVERIFY(form);
        QVERIFY(form->Lessons->Open(WriteFile(folder, "good.kurvo", R"({"format": 1, "title": "T", "note": "N"})")));
        TypeInto(form->Edit[1], "7");
        QVERIFY(form->LoadPoints(WriteFile(folder, "p.txt", kPoints)));
        form->SetBasis(Basis::Chebyshev);
        form->SetPause(std::chrono::milliseconds(300));
        const QString before = StateOf(*form);
        boxes.boxes.clear();
        const QString path = WriteFile(folder, "bad.kurvo", bytes);
        QVERIFY(!form->Lessons->Open(path));
        QCOMPARE(boxes.Texts(), QStringList{error.arg(path)});
        QCOMPARE(StateOf(*form), before);
    }

    // A lesson's view is the zoom of the picture that Draw makes. Saved, the lesson keeps its own
    // texts while the zoom is the lesson's, the zoom's box to the last bit once the user has
    // zoomed further, and no view at the specified view.
    void aLessonsViewIsTheWindowsZoom()
    {
        auto form = OpenWindow();
        QVERIFY(form);
        QVERIFY(form->Lessons->Open(WriteFile(folder, "zoom.kurvo", R"({"format": 1, "entries": {"A1": "1", "A2": "1",
            "A3": "1", "A4": "1", "C": "0", "D": "10", "N": "100"}, "view": ["0", "1", "0.8", "1.6"]})")));
        form->Button2->click();
        const PictureState& picture = form->WindowSession().Picture();
        const auto zoomedBox = [&picture] {
            const PointsView& v = *picture.content.zoomed;
            return ViewBox{v.XMin, v.XMax, v.YMin, v.YMax};
        };
        QVERIFY(picture.content.zoomed);
        QVERIFY(zoomedBox() == (ViewBox{0, 1, 0.8L, 1.6L}));
        QVERIFY(form->CurrentLesson().view == (std::array<std::string, 4>{"0", "1", "0.8", "1.6"}));

        const auto savedView = [&form, this] {
            const QString path = folder.filePath("saved.kurvo");
            return form->Lessons->Save(path) ? ReadLesson(path.toStdString()).view : std::nullopt;
        };
        QTest::keyClick(form->Button2, Qt::Key_Plus);
        const std::optional<ViewBox> zoom = form->WindowSession().Zoom();
        QVERIFY(zoom && *zoom != (ViewBox{0, 1, 0.8L, 1.6L}));
        QVERIFY(zoomedBox() == *zoom);
        Lesson saved;
        saved.view = savedView();
        QVERIFY(saved.view);
        QVERIFY(ViewOf(saved) == zoom);  // each bound to its last bit

        QTest::keyClick(form->Button1, Qt::Key_Home);
        QVERIFY(!form->WindowSession().Zoom());
        QVERIFY(!savedView());
    }

    // kurvo FILE.kurvo: the window opens the lesson once it is shown.
    void theCommandLinesLessonOpensInTheWindow()
    {
        const QString path = WriteFile(folder, "sine.kurvo", R"({"format": 1, "title": "Sine",
            "entries": {"A1": "1", "A2": "1", "n": "3"}, "basis": "chebyshev"})");
        const CommandLine line = ParseCommandLine({path.toStdString()});
        QCOMPARE(line.mode, RunMode::Window);
        auto form = OpenWindow();
        QVERIFY(form);
        form->Lessons->OpenWhenShown(QString::fromStdString(*line.lesson));
        QTRY_COMPARE(form->Edit[14]->text(), QString("3"));
        QCOMPARE(form->Edit[1]->text(), QString("1"));
        QCOMPARE(form->Edit[2]->text(), QString("1"));
        QCOMPARE(form->ChosenBasis(), Basis::Chebyshev);
        QCOMPARE(form->Label[9]->text(), QString("f(x) = sin1 "));
        QCOMPARE(form->windowTitle(), QString("Kurvo — Sine"));
        QCOMPARE(form->Label[10]->text(), QString("p(x) = "));
    }

    // The five shipped lessons under their titles, in the language of the captions; choosing one
    // fills the boxes, enters the data and shows the title and the note, and starts nothing.
    void theLessonsMenuOpensTheShippedLessons()
    {
        auto form = OpenWindow();
        QVERIFY(form);
        const QList<QAction*> lessons = form->Menu->Lessons->actions();
        QCOMPARE(lessons.size(), 5);
        QCOMPARE(lessons[0]->text(), QString("Синус на [−1; 1]: пример отображения"));
        QCOMPARE(lessons[4]->text(), QString("NIST Pontius по точкам"));
        SetLanguage(Language::English);
        QTRY_COMPARE(form->Menu->Lessons->actions()[2]->text(), QString("sin x + cos x on [0; 10] in T_k(t)"));

        form->Menu->Lessons->actions()[2]->trigger();
        const char* typed[] = {"1", "1", "1", "1", "0", "0", "0", "0", "0", "1e-9", "100", "0", "10", "9"};
        for (int k = 1; k <= kEditCount; ++k)
            QCOMPARE(form->Edit[k]->text(), QString(typed[k - 1]));
        QCOMPARE(form->ChosenBasis(), Basis::Chebyshev);
        QVERIFY(form->DataEntered());
        QCOMPARE(form->Lessons->Title->text(), QString("sin x + cos x on [0; 10] in T_k(t)"));
        QVERIFY(form->Lessons->Note->isVisible());
        QVERIFY(form->Lessons->Note->toPlainText().contains("11 iterations"));
        QCOMPARE(form->Label[10]->text(), QString("p(x) = "));
        SetLanguage(Language::Russian);
        QTRY_VERIFY(form->Lessons->Note->toPlainText().contains("11 итераций"));

        form->Menu->Lessons->actions()[4]->trigger();
        QCOMPARE(form->Label[9]->text(), QString("(x, y): pontius.txt (40)"));
        QCOMPARE(form->Edit[1]->text(), QString("0"));  // the previous lesson's boxes are not kept
        QVERIFY(!form->EditModified(1));
    }

    // Opened or saved files come first in the recent list; one that has gone is dropped when it
    // fails to open.
    void recentLessonsFollowTheFiles()
    {
        auto form = OpenWindow();
        QVERIFY(form);
        BoxRecorder boxes;
        const QString first = WriteFile(folder, "first.kurvo", R"({"format": 1})");
        const QString second = folder.filePath("second.kurvo");
        QVERIFY(form->Lessons->Open(first));
        QVERIFY(form->Lessons->Save(second));
        QCOMPARE(RecentLessons().mid(0, 2), (QStringList{second, first}));
        QCOMPARE(form->Menu->RecentLessons->actions()[0]->text(), second);
        QFile::remove(first);
        boxes.boxes.clear();
        form->Menu->RecentLessons->actions()[1]->trigger();
        QCOMPARE(boxes.Texts().size(), 1);
        QVERIFY(!RecentLessons().contains(first));
        QVERIFY(form->Menu->RecentLessons->actions().size() == RecentLessons().size());
    }
};

QTEST_MAIN(LessonWindowTest)
#include "lesson_window_test.moc"
