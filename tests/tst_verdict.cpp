// The verdict: a press of "Подвести итоги" walks all 27 rules and writes the
// text of the one that holds into Label4.

#include "support/RecordingObserver.h"
#include "support/Widgets.h"

#include "quiz/Form1.h"
#include "quiz/VerdictTable.h"
#include "startup/StartupDescription.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

constexpr int rulesPerClick = 27;
// 81 reads per completed press, whatever the answers: all three options of a rule are expected to
// be read even when the first already rules it out, and a rule that holds does not end the walk.
constexpr int readsPerClick = 3 * rulesPerClick;

// Rules are numbered from 1, table entries from 0. The number is not checked, so callers keep it
// within 1 to 27.
QString verdictOfRule(int number) { return QString::fromUtf16(quiz::verdictTable[number - 1].verdict.data(),
                                                              qsizetype(quiz::verdictTable[number - 1].verdict.size())); }

} // namespace

// Drives the real form through its widgets and watches it from two sides: the observer records the
// property reads and writes, while shownVerdict reads what the label displays. Each test, and each
// data row, starts from a fresh runtime, form and observer set up by init.
class TestVerdict : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingObserver> observer;

    // Answer `position` (1 to 3) of `question` (1 to 3), clicked as a user would.
    void choose(int question, int position)
    {
        // Options are numbered straight through the questions: question 2, position 3 gives 3 * 1
        // + 3, so Option6.
        const QByteArray name = "Option" + QByteArray::number(3 * (question - 1) + position);
        click(widgetOf<QRadioButton>("Form1", name.constData()));
    }
    void pressVerdictButton() { click(widgetOf("Form1", "Command1")); }
    QString shownVerdict() const { return widgetOf<QLabel>("Form1", "Label4")->text(); }
    Form1 &form() const { return forms::defaultInstance<Form1>(); }

private slots:
    void init()
    {
        forms::testing::reset();
        forms::testing::useProgram(startupDescription);
        observer = std::make_unique<RecordingObserver>();
        // If the form cannot be shown, init fails and Qt Test skips the test function instead of
        // letting it click on missing widgets.
        QCOMPARE(form().Show(), forms::statusOk);
        // Whatever showing the form recorded is dropped, so the counts in the tests begin at zero.
        observer->calls.clear();
    }

    void cleanup()
    {
        // The observer goes before the reset: its onCall may still refer to locals of the test
        // that has just finished, and a call recorded during the reset must not reach them.
        observer.reset();
        forms::testing::reset();
    }

    void everyCombinationShowsItsOwnVerdict_data()
    {
        QTest::addColumn<int>("q1");
        QTest::addColumn<int>("q2");
        QTest::addColumn<int>("q3");
        for (int q1 = 1; q1 <= 3; ++q1)
            for (int q2 = 1; q2 <= 3; ++q2)
                for (int q3 = 1; q3 <= 3; ++q3)
                    QTest::addRow("%d-%d-%d", q1, q2, q3) << q1 << q2 << q3;
    }

    void everyCombinationShowsItsOwnVerdict()
    {
        QFETCH(int, q1);
        QFETCH(int, q2);
        QFETCH(int, q3);
        choose(1, q1);
        choose(2, q2);
        choose(3, q3);
        pressVerdictButton();

        // The answers act as base-3 digits, with question 1 the most significant: 2, 2, 3 gives 9
        // + 3 + 3 = rule 15, and 3, 3, 3 gives 18 + 6 + 3 = rule 27.
        QCOMPARE(shownVerdict(), verdictOfRule(9 * (q1 - 1) + 3 * (q2 - 1) + q3));
        QCOMPARE(observer->count("Caption"), 1);
        QCOMPARE(observer->count("Value"), readsPerClick);
        // 81 reads and one write make 82 calls. The list was not cleared after the choices, so
        // this also requires that clicking an option records nothing.
        QCOMPARE(int(observer->calls.size()), readsPerClick + 1);
    }

    void someVerdictsAsTheyAreWritten_data()
    {
        QTest::addColumn<int>("q1");
        QTest::addColumn<int>("q2");
        QTest::addColumn<int>("q3");
        QTest::addColumn<QString>("verdict");
        // The texts are spelled out here because the other tests take their expected text from
        // verdictTable itself and would follow an altered entry without failing.
        QTest::newRow("Да, Да, Да") << 1 << 1 << 1 << QStringLiteral("Ты ещё не Хрумзик!");
        QTest::newRow("Да, стена, Нет") << 1 << 3 << 2 << QStringLiteral("Ещё немного!");
        QTest::newRow("Нет, Нет, Нет") << 2 << 2 << 2 << QStringLiteral("Слушай, на фига ты сюда вошёл!");
        QTest::newRow("гнилая, стена, Да") << 3 << 3 << 1 << QStringLiteral("Ну! Ещё капельку! Ну, ну!");
        QTest::newRow("гнилая, стена, потолок")
            << 3 << 3 << 3 << QStringLiteral("ХРУМЗИК! ЭТА ПРОГРАММА НЕ ПРЕДНАЗНАЧЕНА ДЛЯ ТЕБЯ! БЫСТРО ВЫШЕЛ ОТСЕДОВА!");
    }

    void someVerdictsAsTheyAreWritten()
    {
        QFETCH(int, q1);
        QFETCH(int, q2);
        QFETCH(int, q3);
        QFETCH(QString, verdict);
        choose(1, q1);
        choose(2, q2);
        choose(3, q3);
        pressVerdictButton();
        QCOMPARE(shownVerdict(), verdict);
    }

    void unansweredQuestionsLeaveTheLabelAsItWas_data()
    {
        QTest::addColumn<QList<int>>("answered"); // questions answered, each with its first answer
        QTest::addColumn<QString>("before");      // what Label4 showed before the press
        const QString previous = QStringLiteral("Горячо!");
        // Each set of answers runs twice, on an empty label and on one with text, because an
        // unwanted clearing of the label would go unnoticed on the empty one.
        for (const QString &before : {QString(), previous}) {
            const char *shown = before.isEmpty() ? "empty" : "a verdict";
            QTest::addRow("none answered, %s", shown) << QList<int>{} << before;
            QTest::addRow("only 1, %s", shown) << QList<int>{1} << before;
            QTest::addRow("only 3, %s", shown) << QList<int>{3} << before;
            QTest::addRow("1 and 2, %s", shown) << QList<int>{1, 2} << before;
            QTest::addRow("2 and 3, %s", shown) << QList<int>{2, 3} << before;
        }
    }

    void unansweredQuestionsLeaveTheLabelAsItWas()
    {
        QFETCH(QList<int>, answered);
        QFETCH(QString, before);
        // This write goes through the form's property and is itself recorded, which is why the
        // calls are cleared before the press; otherwise the Caption count below could not be 0.
        if (!before.isEmpty())
            QCOMPARE(form().Label4.putCaption(before.toStdU16String()), forms::statusOk);
        for (int question : answered)
            choose(question, 1);
        observer->calls.clear();

        pressVerdictButton();

        QCOMPARE(shownVerdict(), before);
        QCOMPARE(observer->count("Caption"), 0);
        // With no rule able to hold, the whole table is still walked.
        QCOMPARE(observer->count("Value"), readsPerClick);
    }

    void aChangedAnswerShowsOnlyAtTheNextPress()
    {
        choose(1, 2);
        choose(2, 2);
        choose(3, 2);
        pressVerdictButton();
        QCOMPARE(shownVerdict(), verdictOfRule(14));

        choose(3, 3);
        // Only the press evaluates the rules: the answers now point to rule 9 + 3 + 3 = 15, but
        // the label keeps rule 14 and no second write is recorded.
        QCOMPARE(shownVerdict(), verdictOfRule(14));
        QCOMPARE(observer->count("Caption"), 1);

        pressVerdictButton();
        QCOMPARE(shownVerdict(), verdictOfRule(15));
    }

    void theSameAnswersTwiceWriteTheSameVerdictTwice()
    {
        choose(1, 3);
        choose(2, 1);
        choose(3, 3);
        pressVerdictButton();
        pressVerdictButton();
        QCOMPARE(shownVerdict(), verdictOfRule(21));
        // The second press writes again although the label already shows that text; equal captions
        // are not skipped.
        QCOMPARE(observer->count("Caption"), 2);
        QCOMPARE(observer->count("Value"), 2 * readsPerClick);
    }

    void withEveryAnswerTrueEveryRuleWritesInTableOrder()
    {
        // Not reachable through the frames' exclusive groups; lifted here.
        for (auto *option : topLevel("Form1")->findChildren<QRadioButton *>()) {
            // Must come before the check: an auto-exclusive button would uncheck its siblings,
            // leaving one answer true in each frame.
            option->setAutoExclusive(false);
            option->setChecked(true);
        }
        QStringList shownBeforeEachWrite;
        // The observer calls this before the write takes effect, so the label still shows the
        // previous rule's text. The lambda holds the local list by reference and is valid only
        // while this test runs.
        observer->onCall = [&](const RecordedCall &call) {
            if (call.member == "Caption")
                shownBeforeEachWrite << shownVerdict();
        };

        pressVerdictButton();

        // 27 entries: the empty label before rule 1 writes, then rules 1 to 26 as seen by their
        // successors. Rule 27's own text is seen only after the press.
        QStringList expected{QString()};
        for (int rule = 1; rule < rulesPerClick; ++rule)
            expected << verdictOfRule(rule);
        QCOMPARE(shownBeforeEachWrite, expected);
        QCOMPARE(shownVerdict(), verdictOfRule(27));
    }

    void aFailedReadStopsThePressWhereItFailed_data()
    {
        QTest::addColumn<QList<int>>("answers");
        // Rule n makes reads 3 * (n - 1) + 1 to 3 * n. The second read of rule 4 is therefore 9 +
        // 2 = 11, and rule 27 makes reads 79 to 81.
        QTest::addColumn<int>("failingRead"); // counted over the whole press, from 1
        QTest::addColumn<QString>("failingOption");
        QTest::addColumn<int>("writesBefore");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("first read of rule 1") << QList<int>{1, 1, 1} << 1 << "Option1" << 0 << QString();
        QTest::newRow("first read of rule 2, after rule 1 held")
            << QList<int>{1, 1, 1} << 4 << "Option1" << 1 << verdictOfRule(1);
        QTest::newRow("second read of rule 4") << QList<int>{1, 2, 1} << 11 << "Option5" << 0 << QString();
        // Rule 27 needs the third answer of each question, so its first read is of Option3,
        // although the user chose the second answers. Rule 14's text is already on the label by
        // then and stays there.
        QTest::newRow("first read of rule 27, after rule 14 held")
            << QList<int>{2, 2, 2} << 79 << "Option3" << 1 << verdictOfRule(14);
        QTest::newRow("last read of the rule that would hold")
            << QList<int>{3, 3, 3} << 81 << "Option9" << 0 << QString();
    }

    void aFailedReadStopsThePressWhereItFailed()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, failingRead);
        QFETCH(QString, failingOption);
        QFETCH(int, writesBefore);
        QFETCH(QString, shownAfter);
        for (int question = 1; question <= 3; ++question)
            choose(question, answers[question - 1]);
        observer->calls.clear();
        // The empty object name lets the failure strike by position among all Value reads,
        // whichever option is being read. The calls are cleared first so that the counts below
        // cover this press alone.
        observer->failAt("", "Value", failingRead);

        pressVerdictButton();

        // The failing read is itself recorded, so the count equals its position; one read more
        // would mean the walk had gone on after the error.
        QCOMPARE(observer->count("Value"), failingRead);
        QCOMPARE(observer->count("Caption"), writesBefore);
        QCOMPARE(QString::fromStdString(observer->calls.back().object), failingOption);
        QCOMPARE(shownVerdict(), shownAfter);
        QCOMPARE(int(observer->reports.size()), 1);
        QCOMPARE(observer->reports[0].title, std::u16string(u"Тест на Хрумзика"));
        // The two numbers are one 32-bit value: 0x80004005 read as signed is -2147467259.
        QCOMPARE(QString::fromStdString(observer->reports[0].text),
                 QStringLiteral("Run-time error '-2147467259 (80004005)':\n\nMethod 'Value' of object '%1' failed")
                     .arg(failingOption));
        QCOMPARE(forms::testing::exitStatus(), 1);
        QVERIFY(!topLevel("Form1")->isVisible());
    }

    void aFailedCaptionWriteStopsThePress()
    {
        choose(1, 1);
        choose(2, 2);
        choose(3, 3);
        observer->calls.clear();
        observer->failAt("Label4", "Caption");

        pressVerdictButton();

        // The refused write is still recorded as the last call, though the label stays empty.
        QCOMPARE(observer->calls.back(), (RecordedCall{"Label4", "Caption"}));
        QCOMPARE(observer->count("Value"), 3 * 6); // rule 6 held; rules 7 to 27 never ran
        QCOMPARE(shownVerdict(), QString());
        QCOMPARE(int(observer->reports.size()), 1);
        QVERIFY(QString::fromStdString(observer->reports[0].text).endsWith("Method 'Caption' of object 'Label4' failed"));
        QCOMPARE(forms::testing::exitStatus(), 1);
    }

    void afterARunTimeErrorNoMorePressesRun()
    {
        choose(1, 1);
        choose(2, 1);
        choose(3, 1);
        observer->failAt("Label4", "Caption");
        pressVerdictButton();
        // Taken after the failed press, so any read or write by the second one would raise the
        // count.
        const auto callsAtError = observer->calls.size();

        // A run-time error hides the form, so it is shown again to give the second press a visible
        // button.
        topLevel("Form1")->show(); // still on screen behind the report, for instance
        pressVerdictButton();
        QCOMPARE(observer->calls.size(), callsAtError);
    }
};

// Unlike the tests that need no application object, this one creates real widgets, which require
// the QApplication that QTEST_MAIN sets up.
QTEST_MAIN(TestVerdict)
#include "tst_verdict.moc"
