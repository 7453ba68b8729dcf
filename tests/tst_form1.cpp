// The quiz window as built from its stored layout, and how it answers the user.

#include "support/RecordingObserver.h"
#include "support/Widgets.h"

#include "quiz/Form1.h"
#include "startup/StartupDescription.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

// The length is passed along because a string view need not end in a null character.
QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString toQString(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }

// Stored colours keep red in the lowest byte and blue in the third: 0xC00000 becomes QColor(0, 0,
// 192), a dark blue.
QColor bgr(forms::Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Frames, labels and buttons share no common caption accessor in Qt, so the widget's type picks
// the right one. Any other widget, or null, gives an empty string.
QString captionOf(QWidget *widget)
{
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return frame->title();
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return {};
}

} // namespace

// Qt Test calls init before and cleanup after every test function, and again for every data row,
// so no row sees the answers or the exit status left by another.
class TestForm1 : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingObserver> observer;
    // Not owned here; init looks it up again for each run, and it must not be used after cleanup.
    QWidget *window = nullptr;

    // The search is recursive, so it also finds the controls that sit inside a frame. It gives
    // null for an unknown name.
    QWidget *control(const char *name) const { return window->findChild<QWidget *>(QLatin1String(name)); }
    QRadioButton *option(int number) const
    {
        return window->findChild<QRadioButton *>(QStringLiteral("Option%1").arg(number));
    }
    // The numbers come out in ascending order whatever the order of the clicks, so expected lists
    // must be sorted too.
    QList<int> chosenOptions() const
    {
        QList<int> chosen;
        for (int n = 1; n <= 9; ++n)
            if (option(n)->isChecked())
                chosen << n;
        return chosen;
    }

private slots:
    void init()
    {
        forms::testing::reset();
        forms::testing::useProgram(startupDescription);
        // The observer has to be in place before the form is shown and the calls are cleared at
        // the very end, so that a test counts just the operations it causes itself.
        observer = std::make_unique<RecordingObserver>();
        QCOMPARE(forms::defaultInstance<Form1>().Show(), forms::statusOk);
        window = topLevel("Form1");
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        observer->calls.clear();
    }

    void cleanup()
    {
        // The observer's destructor uninstalls it, so the runtime is reset with no observer of
        // this test still attached.
        observer.reset();
        forms::testing::reset();
    }

    void theWindowIsAFixedDialogWithoutButtons()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("Тест на Хрумзика"));
        QCOMPARE(window->size(), QSize(1016, 741));
        // A minimum and a maximum equal to the size are what keep the user from resizing the
        // window.
        QCOMPARE(window->minimumSize(), QSize(1016, 741));
        QCOMPARE(window->maximumSize(), QSize(1016, 741));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(window->windowType(), Qt::Window); // a taskbar entry of its own
        const QList<QSize> iconSizes = window->windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(32, 32)));
        QVERIFY(iconSizes.contains(QSize(16, 16)));
    }

    void everyControlStandsAsStored_data()
    {
        // A row carries just the index into the stored table; the control's name labels it in the
        // test output. The name is passed as a C string, so the table's names must be
        // null-terminated.
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(quiz::form1Controls.size()); ++row)
            QTest::newRow(quiz::form1Controls[row].name.data()) << row;
    }

    void everyControlStandsAsStored()
    {
        QFETCH(int, row);
        const forms::ControlSpec &stored = quiz::form1Controls[row];
        QWidget *widget = control(stored.name.data());
        QVERIFY(widget);

        // An empty container means that the control stands directly on the window.
        const QString container = stored.container.empty() ? QStringLiteral("Form1") : toQString(stored.container);
        QCOMPARE(widget->parentWidget()->objectName(), container);
        // Stored units are 15 to the pixel, and positions are relative to the container, as Qt's
        // geometry is to the parent: a stored width of 1320 gives 88 pixels.
        QCOMPARE(widget->geometry(), QRect(stored.rect.left / 15, stored.rect.top / 15, stored.rect.width / 15,
                                           stored.rect.height / 15));
        QCOMPARE(captionOf(widget), toQString(stored.caption));
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());

        if (stored.kind != forms::Kind::CommandButton) { // a standard button keeps the desktop's colours
            QVERIFY(widget->autoFillBackground()); // opaque
            // The back colour is read without a check, so each stored control that is not a
            // command button must have one.
            QCOMPARE(widget->palette().color(widget->backgroundRole()), bgr(*stored.backColor));
        }
        const QColor text = stored.foreColor ? bgr(*stored.foreColor) : QApplication::palette().color(QPalette::ButtonText);
        QCOMPARE(widget->palette().color(widget->foregroundRole()), text);

        // A control stored without a font is expected in this default one.
        const forms::Font font = stored.font.value_or(forms::Font{.face = "MS Sans Serif", .points = 8.25});
        QCOMPARE(widget->font().families().value(0), toQString(font.face));
        // 96 pixels and 72 points to the inch give the factor 4/3: 8.25 points become 11 pixels.
        QCOMPARE(widget->font().pixelSize(), qRound(font.points * 4 / 3));
        QCOMPARE(widget->font().bold(), font.weight == forms::fontWeightBold);
        QCOMPARE(widget->font().italic(), font.italic);
    }

    void eachControlIsPaintedInItsOwnColours_data()
    {
        // Points in the client area, away from any text, written from the layout's pixels.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        const QColor blue(0, 0, 0xFF), red(0xFF, 0, 0), darkBlue(0, 0, 0xC0), green(0, 0xFF, 0);
        QTest::newRow("window, bottom left") << QPoint(5, 735) << blue;
        QTest::newRow("window, between the frames") << QPoint(300, 228) << blue;
        QTest::newRow("frame 1, left of its label") << QPoint(12, 110) << red;
        QTest::newRow("frame 1, below its options") << QPoint(300, 220) << red;
        QTest::newRow("question 1 label") << QPoint(460, 100) << darkBlue;
        QTest::newRow("Да, question 1") << QPoint(460, 120) << QColor(0xFF, 0xFF, 0xC0);
        QTest::newRow("Нет, question 1") << QPoint(460, 160) << QColor(0xFF, 0xFF, 0x80);
        QTest::newRow("third answer, question 1") << QPoint(460, 210) << QColor(0xFF, 0xFF, 0x00);
        QTest::newRow("question 2 label") << QPoint(460, 300) << darkBlue;
        QTest::newRow("question 3 label, starts further left") << QPoint(17, 489) << darkBlue;
        QTest::newRow("third answer, question 3") << QPoint(460, 645) << QColor(0xFF, 0xFF, 0x00);
        QTest::newRow("result label, top left") << QPoint(505, 233) << green;
        QTest::newRow("result label, bottom right") << QPoint(984, 592) << green;
        QTest::newRow("below the result label") << QPoint(700, 600) << blue;
        QTest::newRow("the hidden exit") << QPoint(1010, 20) << blue;
    }

    void eachControlIsPaintedInItsOwnColours()
    {
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        // The grab draws the window together with its child widgets, so a point shows whichever
        // control is on top there.
        const QImage shot = window->grab().toImage();
        QCOMPARE(shot.pixelColor(at), colour);
    }

    void nothingOfTheFramesCaptionLeaksIntoItsControls()
    {
        // Qt widgets inherit palette and font from their parent, so the colour and style of a
        // frame's caption would spread to the controls inside unless these set their own.
        for (const char *name : {"Label1", "Option1", "Option5", "Option9"}) {
            QWidget *widget = control(name);
            QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(Qt::black));
            QVERIFY2(!widget->font().bold() && !widget->font().italic(), name);
        }
    }

    void theLongestVerdictWrapsInsideTheResultLabel()
    {
        auto *label4 = qobject_cast<QLabel *>(control("Label4"));
        // Checks the settings that wrapping depends on, without putting a text in. Plain text also
        // keeps Qt from reading a verdict as markup.
        QVERIFY(label4->wordWrap());
        QCOMPARE(label4->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(label4->textFormat(), Qt::PlainText);
    }

    void noAnswerIsChosenAndTheFirstAnswerHasTheFocus()
    {
        QVERIFY(chosenOptions().isEmpty());
        // QApplication reports no focus widget until the window is active, hence the wait before
        // the comparison.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget(), option(1));
    }

    void theFocusChainFollowsTheTabIndexes()
    {
        // Frames and labels take no focus; the answers and the button follow
        // their tab indexes.
        QStringList order;
        QWidget *widget = option(1);
        // The focus chain is a ring that also holds widgets that take no focus. The walk ends on
        // coming back to the first option, and the cast leaves out frames and labels.
        do {
            if (qobject_cast<QAbstractButton *>(widget))
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != option(1));
        QCOMPARE(order, (QStringList{"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7",
                                     "Option8", "Option9", "Command1"}));
        for (const char *name : {"Label1", "Label4", "Label5", "Frame1"})
            QCOMPARE(control(name)->focusPolicy(), Qt::NoFocus);
    }

    void tabStopsAtEachQuestionOnceThenAtTheButton()
    {
        // As on any dialog of the desktop: one stop per group of answers, the
        // arrow keys move within it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList stops{QApplication::focusWidget()->objectName()};
        // Four presses of Tab give five stops with the starting one; the last shows that the chain
        // wraps from the button back to the first question.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(stops, (QStringList{"Option1", "Option4", "Option7", "Command1", "Option1"}));

        // Down goes to the next answer of the same frame, and after Space that answer alone is
        // chosen.
        QTest::keyClick(option(1), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), option(2));
        QTest::keyClick(option(2), Qt::Key_Space);
        QCOMPARE(chosenOptions(), QList<int>{2});
    }

    void anAnswerExcludesOnlyTheOthersOfItsFrame_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("one") << QList<int>{2} << QList<int>{2};
        QTest::newRow("another in the same frame") << QList<int>{1, 3} << QList<int>{3};
        // A second click on a chosen answer must not clear it.
        QTest::newRow("again the same") << QList<int>{5, 5} << QList<int>{5};
        QTest::newRow("one in each frame") << QList<int>{3, 4, 8} << QList<int>{3, 4, 8};
        // The click on 5 replaces 6 in the second frame, while 1 and 9 stay: sorted, that leaves
        // 1, 5, 9.
        QTest::newRow("changing frame 2 leaves 1 and 3") << QList<int>{1, 6, 9, 5} << QList<int>{1, 5, 9};
    }

    void anAnswerExcludesOnlyTheOthersOfItsFrame()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, chosen);
        for (int n : clicks)
            click(option(n));
        QCOMPARE(chosenOptions(), chosen);
        QCOMPARE(observer->count("Value"), 0); // choosing runs no program code
    }

    void anAnswerTakesAClickAnywhereInItsRectangle_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QPoint>("at");
        // This point lies well past the short text, so it counts because OptionWidget accepts its
        // whole rectangle.
        QTest::newRow("far right of Да") << 1 << QPoint(438, 20);
        QTest::newRow("bottom edge of Нет") << 2 << QPoint(200, 32);
        QTest::newRow("top left corner") << 9 << QPoint(0, 0);
    }

    void anAnswerTakesAClickAnywhereInItsRectangle()
    {
        QFETCH(int, number);
        QFETCH(QPoint, at);
        click(option(number), at);
        QCOMPARE(chosenOptions(), QList<int>{number});
    }

    void enterAndEscapeDoNotPressTheVerdictButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterAndEscapeDoNotPressTheVerdictButton()
    {
        QFETCH(int, key);
        auto *button = qobject_cast<QPushButton *>(control("Command1"));
        // Within a dialog Qt lets Enter press a default or auto-default button, so both properties
        // have to be off.
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
        // One answer in each frame, so that a stray press of the button would have a complete set
        // to judge and would show up below.
        for (int n : {1, 4, 7})
            click(option(n));
        option(7)->setFocus();
        QTest::keyClick(option(7), Qt::Key(key));
        // A press would leave two traces: reads of Value and a text in the result label.
        QCOMPARE(observer->count("Value"), 0);
        QCOMPARE(qobject_cast<QLabel *>(control("Label4"))->text(), QString());
    }

    void clicksOutsideTheButtonAndTheExitRunNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("at"); // in the named widget; the window itself when empty
        QTest::newRow("window background") << "" << QPoint(700, 700);
        // The exit shows 88 columns at the right edge of a client area 1016 wide, so it begins at
        // x = 928 and this point misses it by two pixels.
        QTest::newRow("just left of the exit") << "" << QPoint(926, 20);
        QTest::newRow("just below the exit") << "" << QPoint(1000, 42);
        QTest::newRow("a frame") << "Frame2" << QPoint(5, 5);
        QTest::newRow("its caption") << "Frame1" << QPoint(20, 6);
        QTest::newRow("a question") << "Label2" << QPoint(100, 40);
        QTest::newRow("the result label") << "Label4" << QPoint(240, 180);
    }

    void clicksOutsideTheButtonAndTheExitRunNothing()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, at);
        // The temporary Latin-1 bytes live until the end of the full expression, long enough for
        // the lookup that uses them.
        QWidget *target = name.isEmpty() ? window : control(name.toLatin1().constData());
        click(target, at);
        QVERIFY(observer->calls.empty());
        // The runtime holds -1 for as long as the program has not ended; 0 would already mean a
        // normal end.
        QCOMPARE(forms::testing::exitStatus(), -1);
        QVERIFY(window->isVisible());
    }

    void theHiddenExitIsAnInvisiblePatchInTheTopRightCorner()
    {
        auto *exit = qobject_cast<QLabel *>(control("Label5"));
        QCOMPARE(exit->text(), QString());
        QCOMPARE(exit->frameShape(), QFrame::NoFrame);
        // A cursor of its own would give the patch away when the pointer passes over it.
        QVERIFY(!exit->testAttribute(Qt::WA_SetCursor));
        // Its last column lies beyond the client area: 88 x 41 pixels answer.
        QCOMPARE(exit->visibleRegion().boundingRect(), QRect(0, 0, 88, 41));
    }

    void theHiddenExitEndsTheProgramWhateverIsChosen_data()
    {
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("nothing chosen, top left of the patch") << QList<int>{} << QPoint(0, 0);
        // Counted from 0, this is the last pixel of the 88 x 41 that answer.
        QTest::newRow("a verdict shown, bottom right of the patch") << QList<int>{1, 4, 7} << QPoint(87, 40);
    }

    void theHiddenExitEndsTheProgramWhateverIsChosen()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QPoint, at);
        for (int n : answers)
            click(option(n));
        if (!answers.isEmpty())
            click(control("Command1"));
        // Drops what the answers and the verdict recorded, so that the check at the end sees the
        // exit's click alone.
        observer->calls.clear();

        click(control("Label5"), at);

        QCOMPARE(forms::testing::exitStatus(), 0);
        QVERIFY(!window->isVisible());
        QVERIFY(observer->calls.empty()); // nothing comes before the end
    }

    void closingTheWindowEndsTheProgram()
    {
        // Qt delivers a close event for this call, as it does when the window manager asks, and
        // FormWindow passes it to the runtime. Status 0 without a report tells a normal end from a
        // run-time error.
        window->close();
        QCOMPARE(forms::testing::exitStatus(), 0);
        QVERIFY(observer->reports.empty());
    }
};

// Creates the QApplication and runs the private slots. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
