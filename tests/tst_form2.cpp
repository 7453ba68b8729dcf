// The splash window as built from its stored description, and its hand-over
// to the quiz window four seconds after it was loaded.

#include "support/RecordingObserver.h"
#include "support/Widgets.h"

#include "quiz/Form1.h"
#include "startup/Form2.h"
#include "startup/StartupDescription.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

constexpr int handOverMs = 4000;
// Two seconds of slack over the interval, so a slow machine does not fail the wait while a
// hand-over that stays away still does.
constexpr int waitForHandOverMs = handOverMs + 2000;

// The calls the observer has to record, in this order. The failure test further down cuts prefixes
// from this list, so reordering it also changes what that test's call counts mean.
const std::vector<RecordedCall> handOverCalls{{"Timer1", "Enabled"}, {"Form2", "Hide"}, {"Form1", "Show"}};

// Looks at the stored pointer instead of calling defaultInstance, which makes the form on first
// use and would change the answer by asking.
bool quizExists() { return forms::DefaultInstance<Form1>::instance != nullptr; }

} // namespace

// Each test starts from a splash freshly loaded by init, with its timer already running in real
// time. The tests therefore wait whole seconds, and whatever they do before a wait uses up part of
// the interval.
class TestForm2 : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingObserver> observer;
    // Started before the form is made, so it reads at least the time that has passed since the
    // load.
    QElapsedTimer sinceLoad;
    QWidget *splash = nullptr;

private slots:
    void init()
    {
        forms::testing::reset();
        forms::testing::useProgram(startupDescription);
        observer = std::make_unique<RecordingObserver>();
        sinceLoad.start();
        Form2 &form = forms::defaultInstance<Form2>(); // as the start routine opens it
        QCOMPARE(form.Show(), forms::statusOk);
        splash = topLevel("Form2");
        QVERIFY(splash);
        // Drops what opening the splash recorded, so that the tests compare the hand-over's calls
        // alone.
        observer->calls.clear();
    }

    void cleanup()
    {
        // The observer goes first: its onCall may still refer to locals of the test that has just
        // returned, and closing down the forms must not reach them.
        observer.reset();
        forms::testing::reset();
    }

    void theWindowIsABorderlessSplashOfItsPicturesSize()
    {
        QCOMPARE(splash->size(), QSize(513, 643));
        // Equal limits mean that the window cannot be resized.
        QCOMPARE(splash->minimumSize(), splash->maximumSize());
        QCOMPARE(splash->windowType(), Qt::SplashScreen);
        QCOMPARE(splash->windowTitle(), QStringLiteral("Form2"));
        QVERIFY(splash->windowIcon().availableSizes().isEmpty());
        QVERIFY(!quizExists());
    }

    void theTitleIsARedTransparentLabelAcrossTheWindow()
    {
        auto *title = widgetOf<QLabel>("Form2", "Label1");
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Тест: Похож ли ты на Хрумзика"));
        QCOMPARE(title->geometry(), QRect(0, 232, 513, 185));
        QVERIFY(!title->autoFillBackground());
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        QCOMPARE(title->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(title->wordWrap());
        QCOMPARE(title->font().families(), (QStringList{"Mistral", "Z003"}));
        // 48 points at 96 dots per inch: 48 * 96 / 72 = 64.
        QCOMPARE(title->font().pixelSize(), 64);
        QVERIFY(title->font().bold());
        QVERIFY(title->font().italic());
    }

    void thePictureShowsAtItsOwnSizeWithTheTitleOnlyInItsBand()
    {
        // Both images get the same format, so that pixel() values can be compared directly, alpha
        // byte included.
        const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = QImage(":/assets/splash.bmp").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(512, 643));
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        // The window is 513 wide and the picture 512, so column 512 is bare window. Row 320 lies
        // inside the label's band, which shows that the label paints no background there either.
        for (int y : {0, 5, 320, 642})
            QCOMPARE(shown.pixelColor(512, y), buttonFace); // the strip right of the picture

        int titlePixels = 0;
        int strayPixels = 0;
        for (int y = 0; y < 643; ++y)
            for (int x = 0; x < 512; ++x)
                if (shown.pixel(x, y) != picture.pixel(x, y)) {
                    // The band is the label's rectangle, rows 232 to 416. A differing pixel inside
                    // it counts as title, one outside it as an error.
                    const bool inBand = y >= 232 && y < 232 + 185;
                    (inBand ? titlePixels : strayPixels) += 1;
                }
        QCOMPARE(strayPixels, 0);
        // The exact count depends on the font in use; the threshold only rules out a missing or
        // barely drawn title.
        QVERIFY2(titlePixels > 2000, qPrintable(QString::number(titlePixels)));
        QCOMPARE(shown.pixelColor(511, 5), QColor(0xFF, 0xFF, 0x80)); // ground, right to the picture's edge
    }

    void theHandOverComesOnceFourSecondsAfterLoad()
    {
        QList<bool> quizExistedAt;
        // Notes at each recorded call whether the quiz exists by then, which gives one entry per
        // call to set beside handOverCalls.
        observer->onCall = [&](const RecordedCall &) { quizExistedAt << quizExists(); };

        // Nothing the user does on the splash runs program code or cuts it short.
        click(splash, QPoint(100, 100));
        click(widgetOf("Form2", "Label1"), QPoint(50, 50));
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(splash, key);
        QVERIFY(observer->calls.empty());
        QVERIFY(splash->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(quizExists(), waitForHandOverMs);
        // Ten milliseconds of tolerance for timer and clock granularity: 3990 passes, 3989 does
        // not.
        QVERIFY2(sinceLoad.elapsed() >= handOverMs - 10, qPrintable(QString::number(sinceLoad.elapsed())));
        QCOMPARE(observer->calls, handOverCalls);
        QCOMPARE(quizExistedAt, (QList<bool>{false, false, true})); // made only to be shown
        QVERIFY(!splash->isVisible());
        QVERIFY(topLevel("Form1")->isVisible());

        // Longer than a second interval, so a timer that was still running would fire again within
        // the wait and add calls.
        QTest::qWait(handOverMs + 500);
        QCOMPARE(observer->calls, handOverCalls);
        QVERIFY(!splash->isVisible());
        QCOMPARE(topLevel("Form2"), splash); // still loaded
        // -1 means the program has not ended; a closed window gives 0 and a run-time error 1.
        QCOMPARE(forms::testing::exitStatus(), -1);
    }

    void aLateTimerHandsOverLateAndOnce()
    {
        // Unlike qWait, msleep runs no events. The timer falls due during the sleep and can be
        // delivered only once the next line starts processing them; the one-second limit there
        // rules out a fresh four-second interval.
        QThread::msleep(handOverMs + 1000); // the message loop busy past the interval
        QTRY_VERIFY_WITH_TIMEOUT(quizExists(), 1000);
        QTest::qWait(300);
        QCOMPARE(observer->calls, handOverCalls);
    }

    // callsMade counts the failing call too. The quiz exists in the last row because a form has to
    // be made before its Show can fail.
    void aFailedStepEndsTheHandOverThere_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("callsMade");
        QTest::addColumn<bool>("quizMade");
        QTest::newRow("the timer cannot be disabled") << "Timer1" << "Enabled" << 1 << false;
        QTest::newRow("the splash cannot be hidden") << "Form2" << "Hide" << 2 << false;
        QTest::newRow("the quiz cannot be shown") << "Form1" << "Show" << 3 << true;
    }

    void aFailedStepEndsTheHandOverThere()
    {
        QFETCH(QString, object);
        QFETCH(QString, member);
        QFETCH(int, callsMade);
        QFETCH(bool, quizMade);
        observer->failAt(object.toStdString(), member.toStdString());

        // Waits for the report and not for the quiz, which two of the three rows do not make.
        QTRY_VERIFY_WITH_TIMEOUT(!observer->reports.empty(), waitForHandOverMs);

        const std::vector<RecordedCall> expected(handOverCalls.begin(), handOverCalls.begin() + callsMade);
        QCOMPARE(observer->calls, expected);
        QCOMPARE(quizExists(), quizMade);
        // -2147467259 is 0x80004005 read as a signed 32-bit number. The member fills %1 and the
        // object %2.
        QCOMPARE(QString::fromStdString(observer->reports[0].text),
                 QStringLiteral("Run-time error '-2147467259 (80004005)':\n\nMethod '%1' of object '%2' failed")
                     .arg(member, object));
        QCOMPARE(forms::testing::exitStatus(), 1);
        // In the first two rows the splash was not hidden by its own Hide, so here it is the end
        // of the program that takes it off the screen.
        QVERIFY(!splash->isVisible());
        if (quizMade)
            QVERIFY(!topLevel("Form1")->isVisible());

        // Even the timer that could not be disabled fires no more.
        QTest::qWait(handOverMs + 300);
        QCOMPARE(observer->calls, expected);
        QCOMPARE(int(observer->reports.size()), 1);
    }

    void closingTheSplashFromOutsideEndsTheProgram()
    {
        splash->close();
        QCOMPARE(forms::testing::exitStatus(), 0);
        // Outlasts the interval, to show that the pending timer does not hand over after the end.
        QTest::qWait(handOverMs + 300);
        QVERIFY(observer->calls.empty());
        QVERIFY(!quizExists());
    }
};

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
