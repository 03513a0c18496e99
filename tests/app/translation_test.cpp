// The English interface: every translatable text of the sources has its English translation,
// the program's translation is that of the .ts file, the window and the batch mode switch every
// caption, warning and error, and the Russian default holds on an English locale.
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "commands/commands.h"
#include "app/window/form1.h"
#include "app/text/translation.h"
#include "box_recorder.h"
#include "commands/data_entry.h"
#include "runtime/error.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;
using kurvo::testing::TypeInto;

namespace {

// One entry of the .ts file. An absent type attribute leaves translationType empty, which is how a
// finished translation is recognised.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString translationType;  // "unfinished", "vanished" or "obsolete" for a text not (or no longer) translated
};

// Reads the entries in file order. A file that can't be opened gives an empty list and a parse
// error ends the list early, so callers check the size before they trust a loop over the result.
QList<Message> ReadTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    // readNextStartElement() also returns false at an end tag, so atEnd() decides when to stop.
    // Without it the loop would end at the first closing tag that follows a text already read.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            // The name stands once per context, ahead of its messages, so the last name read is
            // carried into each of them. This also gives the source and translation branches a
            // last() to fill.
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attribute has to be taken first: readElementText() moves the reader on to the
            // end tag, where the attributes are gone.
            messages.last().translationType = xml.attributes().value("type").toString();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes a label, a combo box or a button. The last cast is used unchecked, so a control of another
// kind must get its own branch here before it is listed in kCaptions.
QString ControlText(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    return qobject_cast<QAbstractButton*>(control)->text();
}

// The captions in words: control name, Russian, English.
struct CaptionCase {
    const char* control;
    const char* russian;
    const char* english;
};

// The controls are found by object name. The MethodBox row compares the entry currently selected,
// so it depends on which method the window opens with.
const CaptionCase kCaptions[] = {
    {"Label4", "Приближаемая функция:", "Function to approximate:"},
    {"Label5", "на отрезке", "interval"},
    {"Label6", "Точность:", "Tolerance:"},
    {"Label13", "Координаты курсора:", "Cursor position:"},
    {"Button1", "Ввести данные", "Enter data"},
    {"Button2", "рисовать", "Draw"},
    {"Button3", "Пуск", "Start"},
    {"LanguageLabel", "Язык:", "Language:"},
    {"MethodLabel", "Метод:", "Method:"},
    {"MethodBox", "Флетчер — Ривс", "Fletcher–Reeves"},
};

struct Run {
    // Stays -1 when the program doesn't start, crashes or runs past the minute, so a comparison
    // with an expected exit status of 0 or 1 fails.
    int status = -1;
    QStringList lines;
};

// Runs the built program with the given environment and collects its standard output, where both
// the warnings and the errors are looked for.
Run Kurvo(const QStringList& args, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(KURVO_EXECUTABLE, args);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    // The output ends in a newline, so split() leaves an empty last piece: "a\nb\n" gives "a", "b"
    // and "". Empty output gives one empty piece and so ends as no lines.
    run.lines.removeLast();
    return run;
}

}  // namespace

// The tests share the language of the process and the settings in this temporary folder. cleanup()
// runs after each test function and each data row, failed ones too, so the next one starts in
// Russian.
class TranslationTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings;

    // The items of the box carry the Language as an int, so the choice doesn't depend on their
    // order or captions.
    void ChooseInTheBox(TForm1& form, Language language)
    {
        form.Languages->Box->setCurrentIndex(form.Languages->Box->findData(static_cast<int>(language)));
        QCoreApplication::processEvents();  // Qt posts the LanguageChange
    }

private slots:
    void initTestCase()
    {
        // The user's own choice stays untouched.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    }

    void cleanup() { SetLanguage(Language::Russian); }

    // lupdate over the sources, into a copy of the .ts: nothing new, nothing gone, and every text
    // translated, with the "%s" of an error kept.
    void everyTextOfTheSourcesHasItsEnglishTranslation()
    {
        // lupdate rewrites the file it is given, hence the copy. A text new in the sources is
        // added there as "unfinished", which the loop below reports by context and source.
        QTemporaryDir folder;
        const QString copy = folder.filePath("kurvo_en.ts");
        QVERIFY(QFile::copy(KURVO_TS_FILE, copy));
        QProcess lupdate;
        // Puts lupdate's error output into readAll(), so a failed run explains itself in the
        // test's message.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(KURVO_LUPDATE, QString(KURVO_LUPDATE_OPTIONS).split('|') + QStringList{KURVO_SOURCE_DIR, "-ts", copy});
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        const QList<Message> messages = ReadTs(copy);
        // Keeps the loop from passing over an empty or cut-off list.
        QVERIFY(static_cast<size_t>(messages.size()) >= std::size(kCaptions));
        for (const Message& m : messages) {
            const QString what = m.context + ": " + m.source;
            QVERIFY2(m.translationType.isEmpty(), qPrintable(what + " is " + m.translationType));
            QVERIFY2(!m.translation.isEmpty(), qPrintable(what + " has no translation"));
            QVERIFY2(m.translation.count("%s") == m.source.count("%s"), qPrintable(what));
        }
        // Byte for byte, so it also notices differences that the loop doesn't look at, such as a
        // changed order of entries.
        QVERIFY2(Contents(copy) == Contents(KURVO_TS_FILE),
                 "translations/kurvo_en.ts is behind the sources: build the target update_translations");
    }

    // The program's translation is the .ts file's, both ways.
    void theProgramTranslatesAsTheTsFileSays()
    {
        const QList<Message> messages = ReadTs(KURVO_TS_FILE);
        QVERIFY(!messages.isEmpty());
        // translate() gives back its source text when no translation is installed, so the Russian
        // round expects the source. Coming second, it also shows that switching back takes the
        // English translation out again.
        for (Language language : {Language::English, Language::Russian}) {
            SetLanguage(language);
            for (const Message& m : messages) {
                const QString shown = QCoreApplication::translate(m.context.toUtf8(), m.source.toUtf8());
                QCOMPARE(shown, language == Language::English ? m.translation : m.source);
            }
        }
    }

    // "C > D" reads the same in both languages, so its row shows just that the text comes through
    // unchanged.
    void theTextsMadeBelowTheWindowAreTranslated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::newRow("no data") << kNoDataWarning << "No data entered";
        QTest::newRow("not modified") << kNotModifiedWarning << "The coefficients A1 to A9 of f(x) were not changed";
        QTest::newRow("C > D") << kCAfterDWarning << "C > D";
        QTest::newRow("range check") << kRangeCheck << "Range check error";
    }

    void theTextsMadeBelowTheWindowAreTranslated()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        // Relies on the Russian that cleanup() restored after the previous row.
        QCOMPARE(Translated(text.toStdString()), text);
        SetLanguage(Language::English);
        QCOMPARE(Translated(text.toStdString()), english);
    }

    // The argument is set in after the translation: never translated, never read for "%s".
    void anErrorIsTranslatedBeforeItsArgumentIsSetIn_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("a number") << "1.5";
        QTest::newRow("a placeholder") << "%s%1";
        QTest::newRow("a translated text") << "Пуск";
        QTest::newRow("empty") << "";
    }

    void anErrorIsTranslatedBeforeItsArgumentIsSetIn()
    {
        QFETCH(QString, argument);
        const Error error(kNotAnInteger, argument.toStdString());
        // The sentence is the same in both languages, so one expected text serves both rounds: 1.5
        // gives "'1.5' is not a valid integer value". The full stop is added where the error is
        // reported, not here.
        const std::string expected = "'" + argument.toStdString() + "' is not a valid integer value";
        QCOMPARE(error.Message(), expected);
        for (Language language : {Language::Russian, Language::English}) {
            SetLanguage(language);
            QCOMPARE(TranslatedMessage(error), expected);
        }
    }

    // The window opens in Russian on an English locale too, switches both ways through the
    // language box, remembers the choice, and leaves what the commands wrote alone.
    void theLanguageBoxSwitchesEveryCaption()
    {
        // With an English locale and no saved choice, a default taken from the locale would show
        // up as English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QSettings("kurvo", "kurvo").remove("language");
        QCOMPARE(SavedLanguage(), Language::Russian);
        auto form = OpenWindow();
        QVERIFY(form);
        BoxRecorder boxes;
        // Makes a command write the formula into Label[9], a text that the switches below must not
        // touch. The recorder is there first because entering data with untouched coefficients
        // raises a warning.
        form->Button1->click();
        const QString formula = form->Label[9]->text();

        // The first round checks the captions as the window opened, the last that Russian comes
        // back after English.
        for (Language language : {Language::Russian, Language::English, Language::Russian}) {
            ChooseInTheBox(*form, language);
            QCOMPARE(CurrentLanguage(), language);
            QCOMPARE(SavedLanguage(), language);
            for (const CaptionCase& c : kCaptions) {
                auto* control = form->findChild<QWidget*>(c.control);
                QVERIFY2(control, c.control);
                QCOMPARE(ControlText(control), QString::fromUtf8(language == Language::English ? c.english : c.russian));
                // A label must be resized with its new text, or a longer caption would be cut off.
                if (auto* label = qobject_cast<QLabel*>(control))
                    QCOMPARE(label->size(), label->sizeHint());
            }
            QCOMPARE(form->Label[9]->text(), formula);
        }
        QLocale::setDefault(QLocale::c());
    }

    // A window opened in English shows its boxes in English, the error report with its full stop.
    void warningsAndErrorsOfTheWindowInEnglish()
    {
        // Set before the window is made, so the captions and boxes are tested as built in English
        // rather than switched to it.
        SetLanguage(Language::English);
        auto form = OpenWindow();
        QVERIFY(form);
        QCOMPARE(form->Languages->Box->currentText(), QString("English"));
        BoxRecorder boxes;
        form->Button2->click();
        TypeInto(form->Edit[12], "3");
        form->Button1->click();
        TypeInto(form->Edit[1], "1.5");
        form->Button1->click();
        // In order of the clicks: drawing before any data was entered gives the first text,
        // entering C = 3 with untouched coefficients gives the next two, and 1.5 as A1 the error.
        QCOMPARE(boxes.Texts(), (QStringList{"No data entered", "The coefficients A1 to A9 of f(x) were not changed",
                                             "C > D", "'1.5' is not a valid integer value."}));
    }

    // The batch mode: Russian unless --lang en, whatever the locale and the window's choice.
    void theBatchModeSpeaksRussianUnlessTold_data()
    {
        QTest::addColumn<QStringList>("lang");
        QTest::addColumn<bool>("english");
        QTest::newRow("default") << QStringList() << false;
        QTest::newRow("--lang ru") << QStringList{"--lang", "ru"} << false;
        QTest::newRow("--lang en") << QStringList{"--lang", "en"} << true;
    }

    void theBatchModeSpeaksRussianUnlessTold()
    {
        QFETCH(QStringList, lang);
        QFETCH(bool, english);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LC_ALL and LC_MESSAGES would override the LANG set below. Without a display or a
        // platform choice, the run also shows that the batch mode needs no screen.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("LANG", "en_US.UTF-8");
        env.insert("LANGUAGE", "en_US:en");
        env.insert("XDG_CONFIG_HOME", settings.path());  // where the window's choice is English
        // The temporary QSettings writes its file when destroyed at the end of this statement,
        // before the program starts and reads the same folder.
        QSettings("kurvo", "kurvo").setValue("language", "en");

        const Run run = Kurvo(QStringList{"--batch", "--C", "3", "--draw"} + lang, env);
        QCOMPARE(run.status, 0);
        // value() gives an empty string for a line that isn't there, so short output fails the
        // comparison instead of reading past the list.
        QCOMPARE(run.lines.value(0), english ? "Warning: The coefficients A1 to A9 of f(x) were not changed"
                                             : "Warning: not modified func_y");
        QCOMPARE(run.lines.value(1), QString("Warning: C > D"));
        // A text that is no number ends the run with status 1, and the error is the first line,
        // ahead of any warning.
        const Run failed = Kurvo(QStringList{"--batch", "--A1", "x"} + lang, env);
        QCOMPARE(failed.status, 1);
        QCOMPARE(failed.lines.value(0), QString("Error: 'x' is not a valid integer value."));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
