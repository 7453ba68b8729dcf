// The forms runtime on a small window of the test's own: default instances,
// failed calls and their reports, the end of the program, and the conversion
// of the stored units.

#include "support/RecordingObserver.h"
#include "support/Widgets.h"

#include "startup/forms/Program.h"
#include "startup/forms/qt/Convert.h"

#include <QFontInfo>
#include <QTest>

#include <array>
#include <memory>

namespace {

// Positions and sizes are in twips, 15 to a pixel, so each control is 100 by 30 pixels in a client
// area of 200 by 100.
constexpr auto probeControls = std::to_array<forms::ControlSpec>({
    {.name = "Command1", .kind = forms::Kind::CommandButton, .caption = u"Go", .rect = {0, 0, 1500, 450}},
    {.name = "Label1", .kind = forms::Kind::Label, .rect = {0, 600, 1500, 450}},
});

constexpr forms::FormSpec probeDescription{
    .name = "Probe", .caption = u"Probe", .clientSize = {3000, 1500}, .controls = probeControls};

// Names a picture that cannot be loaded, so that making this form fails.
constexpr forms::FormSpec brokenDescription{
    .name = "Broken", .caption = u"Broken", .clientSize = {3000, 1500}, .picture = ":/assets/missing.bmp"};

// Kept outside the classes because a constructor and a free handler function write to them. begin
// sets both back, so counts do not carry over between tests.
int probesMade = 0;
bool ranAfterEnd = false;

class Probe final : public forms::Form {
public:
    static constexpr const forms::FormSpec &description = probeDescription;
    Probe()
        : Form(description)
        , Label1(control<forms::Label>("Label1"))
    {
        // Runs after the base and the control are set up, so it counts only forms whose making got
        // that far.
        ++probesMade;
    }
    // Looked up by name in the constructor; the name there has to match the one in probeControls.
    forms::Label &Label1;
};

class Broken final : public forms::Form {
public:
    static constexpr const forms::FormSpec &description = brokenDescription;
    Broken()
        : Form(description)
    {
    }
};

// The error arises while the form is being made, so the call to Show below is not reached and the
// report speaks of the picture, not of a failed method.
void showBroken(Probe &)
{
    Broken &broken = forms::defaultInstance<Broken>();
    forms::checked(broken.Show(), broken, "Show");
}

void endNow(Probe &)
{
    forms::vbaEnd();
    // Reached only if vbaEnd were to return to its caller; the flag lets a test prove that it does
    // not.
    ranAfterEnd = true;
}

// Two checked calls in a row, so that a test can fail either one. The first failure ends the
// handler, and the member names given here have to match the ones the test expects in the report.
void writeAndShow(Probe &probe)
{
    forms::checked(probe.Label1.putCaption(u"written"), probe.Label1, "Caption");
    forms::checked(probe.Show(), probe, "Show");
}

constexpr auto probeWindows = std::to_array<forms::WindowClass>({forms::windowClass<Probe>(), forms::windowClass<Broken>()});

constexpr auto probeEvents = std::to_array<forms::EventBinding>({
    forms::bind<&showBroken>("Command1", forms::Event::Click),
    forms::bind<&endNow>("Label1", forms::Event::Click),
});

const forms::StartupDescription probeProgram{
    .applicationTitle = u"Probe title", .windows = probeWindows, .startupWindow = "Probe", .events = probeEvents};

// The same windows as in probeProgram, but here the button writes and shows, and a click on the
// label has no handler.
constexpr auto writingEvents = std::to_array<forms::EventBinding>({
    forms::bind<&writeAndShow>("Command1", forms::Event::Click),
});

const forms::StartupDescription writingProgram{
    .applicationTitle = u"Probe title", .windows = probeWindows, .startupWindow = "Probe", .events = writingEvents};

} // namespace

class TestRuntime : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingObserver> observer;

    // Called by the tests themselves and not from init, because each chooses its program. The
    // reset comes first so that forms of an earlier program are gone before the new description
    // takes effect.
    void begin(const forms::StartupDescription &program)
    {
        forms::testing::reset();
        forms::testing::useProgram(program);
        observer = std::make_unique<RecordingObserver>();
        probesMade = 0;
        ranAfterEnd = false;
    }

private slots:
    void cleanup()
    {
        // The observer is dropped before the forms are, so that the teardown is not recorded.
        observer.reset();
        forms::testing::reset();
    }

    void aDefaultInstanceIsMadeOnceOnFirstUse()
    {
        begin(probeProgram);
        QVERIFY(!forms::DefaultInstance<Probe>::instance);
        Probe &first = forms::defaultInstance<Probe>();
        // Compares addresses: the second request must give the very same form, not an equal one.
        QCOMPARE(&forms::defaultInstance<Probe>(), &first);
        QCOMPARE(probesMade, 1);
        QVERIFY(!topLevel("Probe")->isVisible()); // made, not shown

        forms::testing::reset();
        QVERIFY(!forms::DefaultInstance<Probe>::instance);
        QVERIFY(!topLevel("Probe"));
    }

    void showAndHideAnswerAStatusAndFailWithoutEffect()
    {
        begin(probeProgram);
        Probe &probe = forms::defaultInstance<Probe>();
        // An armed failure strikes one call and is then used up, which is why the same Show
        // succeeds when repeated below.
        observer->failAt("Probe", "Show");
        QCOMPARE(probe.Show(), forms::statusUnspecifiedFailure);
        QVERIFY(!topLevel("Probe")->isVisible());

        QCOMPARE(probe.Show(), forms::statusOk);
        QVERIFY(topLevel("Probe")->isVisible());
        observer->failAt("Probe", "Hide");
        QCOMPARE(probe.Hide(), forms::statusUnspecifiedFailure);
        QVERIFY(topLevel("Probe")->isVisible());
        QCOMPARE(probe.Hide(), forms::statusOk);
        QVERIFY(!topLevel("Probe")->isVisible());
        // A failed status by itself ends nothing and reports nothing; that happens only where a
        // handler passes it through checked.
        QCOMPARE(forms::testing::exitStatus(), -1);
    }

    void theEndClosesEveryWindowHiddenOnesTooAndRunsNothingAfter()
    {
        begin(probeProgram);
        // Broken is listed in the program but has no instance here, so the end also has to cope
        // with a window class that was not used.
        Broken *never = forms::DefaultInstance<Broken>::instance;
        QVERIFY(!never);
        Probe &probe = forms::defaultInstance<Probe>();
        QCOMPARE(probe.Show(), forms::statusOk);
        QCOMPARE(probe.Hide(), forms::statusOk);
        QCOMPARE(probe.Show(), forms::statusOk);

        click(widgetOf("Probe", "Label1"));

        QCOMPARE(forms::testing::exitStatus(), 0);
        QVERIFY(!ranAfterEnd);
        QVERIFY(!topLevel("Probe")->isVisible());
        QVERIFY(observer->reports.empty());
    }

    void aWindowClosedFromOutsideEndsTheProgram()
    {
        begin(probeProgram);
        QCOMPARE(forms::defaultInstance<Probe>().Show(), forms::statusOk);
        topLevel("Probe")->close();
        QCOMPARE(forms::testing::exitStatus(), 0);
    }

    void aFailedCallIsReportedWithItsNumberAndEndsTheProgram_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // The status is shown as a signed number: 0x80004005 minus 2^32 is -2147467259, with the
        // hexadecimal form after it.
        QTest::newRow("any failure: its status is its number")
            << "Probe" << "Show" << int(0x80004005u)
            << "Run-time error '-2147467259 (80004005)':\n\nMethod 'Show' of object 'Probe' failed";
        // For a status of the form 0x800Axxxx the low word is the error number: 0x01A8 is 424.
        QTest::newRow("a control error: the low word")
            << "Label1" << "Caption" << int(0x800A01A8u)
            << "Run-time error '424':\n\nMethod 'Caption' of object 'Label1' failed";
    }

    void aFailedCallIsReportedWithItsNumberAndEndsTheProgram()
    {
        QFETCH(QString, object);
        QFETCH(QString, member);
        QFETCH(int, status);
        QFETCH(QString, text);
        begin(writingProgram);
        QCOMPARE(forms::defaultInstance<Probe>().Show(), forms::statusOk);
        // Armed after the opening Show has succeeded, so in the Show row it strikes the second
        // Show, the one made by the handler.
        observer->failAt(object.toStdString(), member.toStdString(), 1, forms::HResult(status));

        click(widgetOf("Probe", "Command1"));

        QCOMPARE(int(observer->reports.size()), 1);
        QCOMPARE(observer->reports[0].title, std::u16string(u"Probe title"));
        QCOMPARE(QString::fromStdString(observer->reports[0].text), text);
        QCOMPARE(forms::testing::exitStatus(), 1);
        // The window was already open before the handler ran, so it must be the end of the program
        // that closed it.
        QVERIFY(!topLevel("Probe")->isVisible());
    }

    void aMissingPictureIsAReadableRunTimeError()
    {
        begin(probeProgram);
        QCOMPARE(forms::defaultInstance<Probe>().Show(), forms::statusOk);
        click(widgetOf("Probe", "Command1"));
        QCOMPARE(int(observer->reports.size()), 1);
        QCOMPARE(QString::fromStdString(observer->reports[0].text),
                 QStringLiteral("Run-time error '481':\n\nInvalid picture: :/assets/missing.bmp of Broken cannot be loaded"));
        // A form whose making failed must not be left behind as the default instance, or later
        // code would find a half-built one.
        QVERIFY(!forms::DefaultInstance<Broken>::instance);
        QCOMPARE(forms::testing::exitStatus(), 1);
    }

    void twipsBecomeWholePixels()
    {
        using forms::detail::toPixels;
        // 1440 twips to the inch at 96 pixels to the inch makes 15 twips a pixel: 13920 / 15 =
        // 928, 1335 / 15 = 89, 615 / 15 = 41.
        QCOMPARE(toPixels(forms::Rect{13920, 0, 1335, 615}), QRect(928, 0, 89, 41));
        QCOMPARE(toPixels(forms::Size{15240, 11115}), QSize(1016, 741));
    }

    // Red is in the low byte, the reverse of Qt's order. 0x000080FF has red FF, green 80 and blue
    // 00, which is orange; with the ends swapped it would be a blue.
    void coloursAreStoredBlueInTheHighByte_data()
    {
        QTest::addColumn<uint>("stored");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("blue") << 0x00FF0000u << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("red") << 0x000000FFu << QColor(0xFF, 0x00, 0x00);
        QTest::newRow("dark blue") << 0x00C00000u << QColor(0x00, 0x00, 0xC0);
        QTest::newRow("very light yellow") << 0x00C0FFFFu << QColor(0xFF, 0xFF, 0xC0);
        QTest::newRow("orange") << 0x000080FFu << QColor(0xFF, 0x80, 0x00);
    }

    void coloursAreStoredBlueInTheHighByte()
    {
        QFETCH(uint, stored);
        QFETCH(QColor, colour);
        QCOMPARE(forms::detail::toQColor(stored), colour);
    }

    // Pixels are points * 96 / 72, so 8.25 gives 11 and 27.75 gives 37. The sizes listed all come
    // out whole, so these rows do not settle how a fraction is rounded.
    void fontsArePointsAt96DpiSetInPixels_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("default 8.25") << 8.25 << 11;
        QTest::newRow("frame captions 9.75") << 9.75 << 13;
        QTest::newRow("questions 24") << 24.0 << 32;
        QTest::newRow("verdict 27.75") << 27.75 << 37;
        QTest::newRow("title 48") << 48.0 << 64;
    }

    void fontsArePointsAt96DpiSetInPixels()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        const QFont font = forms::detail::toQFont({.face = "Times New Roman", .points = points,
                                                   .weight = forms::fontWeightBold, .italic = true});
        QCOMPARE(font.pixelSize(), pixels);
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut());
    }

    void missingFacesFallBackToInstalledFacesWithCyrillic_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("MS Sans Serif") << "MS Sans Serif" << "Liberation Sans";
        QTest::newRow("Times New Roman") << "Times New Roman" << "Liberation Serif";
        QTest::newRow("Mistral") << "Mistral" << "Z003";
    }

    void missingFacesFallBackToInstalledFacesWithCyrillic()
    {
        QFETCH(QString, face);
        QFETCH(QString, standIn);
        const QStringList families = forms::detail::familiesFor(face.toStdString());
        QCOMPARE(families, (QStringList{face, standIn}));
        const QFontInfo resolved(forms::detail::toQFont({.face = face.toStdString(), .points = 24}));
        // The named face where the machine has it, else the stand-in.
        QVERIFY2(resolved.family() == face || resolved.family().startsWith(standIn), qPrintable(resolved.family()));
    }
};

QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
