// Run under a German locale: the program takes the decimal comma from it, reads and writes
// numbers with it, and Start writes p(x) with it.
#include <QtTest>

#include "app/application.h"
#include "app/window/form1.h"
#include "box_recorder.h"
#include "runtime/convert.h"

using namespace kurvo;

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void theDecimalSeparatorOfTheLocaleReachesTheLabel()
    {
        SetUpApplication();
        QCOMPARE(Format.DecimalSeparator, std::string(","));
        QCOMPARE(StrToFloat("0,125"), 0.125L);

        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        testing::BoxRecorder boxes;
        const std::pair<int, const char*> entries[] = {{7, "1"}, {10, "1e-6"}, {11, "2"}, {12, "0"}, {13, "1"}};
        for (auto [k, text] : entries) {
            form.Edit[k]->selectAll();
            QTest::keyClicks(form.Edit[k], text);
        }
        form.Button1->click();
        form.Button3->click();
        QCOMPARE(form.Label[10]->text(), QString("p(x) = 1x^1 + -0,08"));
    }
};

QTEST_MAIN(LocaleTest)
#include "locale_test.moc"
