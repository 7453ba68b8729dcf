// What the program consists of and how it starts, as handed to the runtime.

#include "startup/StartupDescription.h"

#include <QTest>

#include <set>

// Compares the constant startupDescription with literal expectations; no window is opened and no
// handler is called.
class TestStartup : public QObject {
    Q_OBJECT

    static QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

private slots:
    void theProgramIsTwoWindowsOpeningWithTheSplash()
    {
        // The length is passed explicitly, so the comparison does not depend on a terminating
        // null.
        QCOMPARE(QString::fromUtf16(startupDescription.applicationTitle.data(),
                                    qsizetype(startupDescription.applicationTitle.size())),
                 QStringLiteral("Тест на Хрумзика"));
        QStringList windows;
        for (const forms::WindowClass &window : startupDescription.windows)
            windows << text(window.name);
        // The comparison is order-sensitive: Form1 is listed first although Form2 is the one that
        // opens.
        QCOMPARE(windows, (QStringList{"Form1", "Form2"}));
        QCOMPARE(text(startupDescription.startupWindow), QStringLiteral("Form2"));
        QVERIFY(!startupDescription.startProcedure);
        QCOMPARE(text(startupDescription.programName), QStringLiteral("hrumzik"));
        QCOMPARE(text(startupDescription.version), QStringLiteral("1.0.0.0"));
        QCOMPARE(startupDescription.threading, forms::Threading::Single);
    }

    void exactlyThreeEventsAreBound_data()
    {
        // The row number is part of the expectation, so reordering the bindings fails even if
        // their contents stay the same.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<forms::Event>("event");
        QTest::newRow("the hand-over") << 0 << "Form2" << "Timer1" << forms::Event::Timer;
        QTest::newRow("the verdict") << 1 << "Form1" << "Command1" << forms::Event::Click;
        QTest::newRow("the hidden exit") << 2 << "Form1" << "Label5" << forms::Event::Click;
    }

    void exactlyThreeEventsAreBound()
    {
        QFETCH(int, row);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(forms::Event, event);
        // Checked before the indexing below; QCOMPARE returns on a mismatch, so a shorter table is
        // never read past its end.
        QCOMPARE(int(startupDescription.events.size()), 3);
        const forms::EventBinding &binding = startupDescription.events[std::size_t(row)];
        QCOMPARE(text(binding.window), window);
        QCOMPARE(text(binding.control), control);
        QCOMPARE(binding.event, event);
        QVERIFY(binding.handler);
    }

    void eachEventHasAHandlerOfItsOwn()
    {
        // A set keeps one copy of equal handlers: if two of the three events shared one, its size
        // would be 2 against 3.
        std::set<forms::Handler> handlers;
        for (const forms::EventBinding &binding : startupDescription.events)
            handlers.insert(binding.handler);
        QCOMPARE(handlers.size(), startupDescription.events.size());
    }
};

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
