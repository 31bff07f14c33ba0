/*
 * Checks X11GlobalShortcuts against the X server with key presses typed by xdotool. Combinations
 * recorded in a ShortcutStore are grabbed and fire once on release. They follow changes from the
 * store and from another process, drop their grab when the handler goes, and are reported when
 * another client already holds them. init builds fresh preferences, store and shortcuts for each
 * test. cleanup destroys them in the reverse order, so the shortcuts go before the store they were
 * built on. Each handler only counts its calls in m_fired, by shortcut name.
 */
#include "desktop/shortcutconflicts.h"
#include "desktop/x11/x11globalshortcuts.h"
#include "desktoptools.h"
#include "keyholder.h"
#include "platform/shortcutstore.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QSignalSpy>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#define XK_LATIN1
#include <X11/keysymdef.h>

namespace {

// Long enough for a key event that would wrongly fire to have arrived.
constexpr int quietMs = 200;

// The optional from fromDisplayText is dereferenced, so only texts known to parse are passed.
KeyCombination keys(const char *text) { return *KeyCombination::fromDisplayText(QString::fromLatin1(text)); }

} // namespace

class TestX11GlobalShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firesOnceOnRelease_data();
    void firesOnceOnRelease();
    void autoRepeatFiresOnce();
    void changedCombinationIsTakenAtOnce();
    void changeFromAnotherProcess();
    void removedHandlerStopsGrab();
    void takenCombinationIsReported();

private:
    // value() gives 0 for a name that never fired.
    int fired(const QString &name) const { return m_fired.value(name); }
    // The handler captures the name by value and counts each call under it.
    void handle(const QString &name)
    {
        m_shortcuts->setHandler(name, [this, name] { ++m_fired[name]; });
    }

    std::unique_ptr<TempPreferences> m_preferences;
    std::unique_ptr<ShortcutStore> m_store;
    // Handed to the shortcuts object, which records taken combinations in it;
    // takenCombinationIsReported reads it back.
    ShortcutConflicts m_conflicts;
    std::unique_ptr<X11GlobalShortcuts> m_shortcuts;
    QHash<QString, int> m_fired;
};

void TestX11GlobalShortcuts::init()
{
    m_preferences = std::make_unique<TempPreferences>();
    m_store = std::make_unique<ShortcutStore>(m_preferences->store());
    // Built last, on the store and the conflicts.
    m_shortcuts = std::make_unique<X11GlobalShortcuts>(*m_store, m_conflicts);
    m_fired.clear();
}

void TestX11GlobalShortcuts::cleanup()
{
    // Reverse order of init: the shortcuts first, then the store, then the preferences behind it.
    m_shortcuts.reset();
    m_store.reset();
    m_preferences.reset();
}

// press is the xdotool spelling of combination, and otherModifiers is the same key with another
// modifier set that must not fire. locks are toggled on before and off after, so e.g. the "num
// lock on" row needs Ctrl+Shift+P to match with Num Lock on while shift+p does not.
void TestX11GlobalShortcuts::firesOnceOnRelease_data()
{
    QTest::addColumn<QString>("combination");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("otherModifiers");
    QTest::addColumn<QStringList>("locks");
    QTest::newRow("ctrl shift letter") << "Ctrl+Shift+P"
                                       << "ctrl+shift+p"
                                       << "ctrl+p" << QStringList();
    QTest::newRow("alt function key") << "Alt+F5"
                                      << "alt+F5"
                                      << "F5" << QStringList();
    QTest::newRow("super arrow") << "Super+Left"
                                 << "super+Left"
                                 << "super+alt+Left" << QStringList();
    QTest::newRow("keypad") << "Ctrl+Num+5"
                            << "ctrl+KP_5"
                            << "shift+ctrl+KP_5" << QStringList();
    QTest::newRow("num lock on") << "Ctrl+Shift+P"
                                 << "ctrl+shift+p"
                                 << "shift+p" << QStringList{"Num_Lock"};
    QTest::newRow("caps lock on") << "Ctrl+Alt+K"
                                  << "ctrl+alt+k"
                                  << "ctrl+k" << QStringList{"Caps_Lock"};
    QTest::newRow("both locks on") << "Ctrl+Alt+K"
                                   << "ctrl+alt+k"
                                   << "alt+k" << QStringList{"Num_Lock", "Caps_Lock"};
}

void TestX11GlobalShortcuts::firesOnceOnRelease()
{
    QFETCH(QString, combination);
    QFETCH(QString, press);
    QFETCH(QString, otherModifiers);
    QFETCH(QStringList, locks);

    m_store->setCombination(QStringLiteral("foregroundColor"), KeyCombination::fromDisplayText(combination));
    // The second shortcut gets its handler before its combination, the other order from the first,
    // and must not fire at all in the row.
    handle(QStringLiteral("foregroundColor"));
    handle(QStringLiteral("backgroundColor"));
    m_store->setCombination(QStringLiteral("backgroundColor"), keys("Ctrl+Shift+B"));

    // Each lock key press toggles that lock on.
    for (const QString &lock : locks)
        QVERIFY(xdotool({QStringLiteral("key"), lock}));

    QVERIFY(xdotool({QStringLiteral("keydown"), press}));
    // Nothing may fire while the keys are only held down.
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("foregroundColor")), 0);
    QVERIFY(xdotool({QStringLiteral("keyup"), press}));
    // The release fires the handler.
    QTRY_COMPARE(fired(QStringLiteral("foregroundColor")), 1);

    // The same key with other modifiers is not the shortcut.
    QVERIFY(xdotool({QStringLiteral("key"), otherModifiers}));
    QTest::qWait(quietMs);

    // Pressed again to toggle the locks off, so the next row starts with them off.
    for (const QString &lock : locks)
        QVERIFY(xdotool({QStringLiteral("key"), lock}));
    QCOMPARE(fired(QStringLiteral("foregroundColor")), 1);
    QCOMPARE(fired(QStringLiteral("backgroundColor")), 0);
}

void TestX11GlobalShortcuts::autoRepeatFiresOnce()
{
    m_store->setCombination(QStringLiteral("slot1"), keys("Ctrl+Shift+R"));
    handle(QStringLiteral("slot1"));
    // Held past the server's repeat delay, so the key repeats several times.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+shift+r"), QStringLiteral("sleep"),
                     QStringLiteral("1.2"), QStringLiteral("keyup"), QStringLiteral("r")}));
    QTRY_COMPARE(fired(QStringLiteral("slot1")), 1);
    // Releasing the modifiers afterwards must not fire a second time.
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+shift")}));
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("slot1")), 1);
}

void TestX11GlobalShortcuts::changedCombinationIsTakenAtOnce()
{
    // The handler is set before any combination, so the grab comes from setCombination.
    handle(QStringLiteral("alwaysOnTop"));
    m_store->setCombination(QStringLiteral("alwaysOnTop"), keys("Ctrl+Shift+P"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
    QTRY_COMPARE(fired(QStringLiteral("alwaysOnTop")), 1);

    // After the change the old keys must not fire and the new ones must.
    m_store->setCombination(QStringLiteral("alwaysOnTop"), keys("Ctrl+Alt+Return"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("alwaysOnTop")), 1);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+Return")}));
    QTRY_COMPARE(fired(QStringLiteral("alwaysOnTop")), 2);

    // After reset, the recorded Ctrl+Alt+Return no longer fires.
    m_store->reset({QStringLiteral("alwaysOnTop")});
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+Return")}));
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("alwaysOnTop")), 2);
}

void TestX11GlobalShortcuts::changeFromAnotherProcess()
{
    handle(QStringLiteral("myPalette3"));
    m_store->setCombination(QStringLiteral("myPalette3"), keys("Ctrl+Shift+3"));

    // The command line writes the file; the running instance reloads it.
    QVERIFY(runTool(QCoreApplication::applicationDirPath() + QStringLiteral("/tintora"),
                    {QStringLiteral("shortcuts"), QStringLiteral("set"), QStringLiteral("myPalette3"),
                     QStringLiteral("super+shift+9")}));
    // The store rereads the file, and the shortcuts follow it: the old keys stop and the ones set
    // from the command line fire.
    m_preferences->store().reload();

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+3")}));
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("myPalette3")), 0);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("super+shift+9")}));
    QTRY_COMPARE(fired(QStringLiteral("myPalette3")), 1);
}

void TestX11GlobalShortcuts::removedHandlerStopsGrab()
{
    m_store->setCombination(QStringLiteral("slot2"), keys("Ctrl+Shift+Y"));
    handle(QStringLiteral("slot2"));
    // An empty handler removes the grab as well as the call.
    m_shortcuts->setHandler(QStringLiteral("slot2"), {});
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+y")}));
    QTest::qWait(quietMs);
    QCOMPARE(fired(QStringLiteral("slot2")), 0);
}

void TestX11GlobalShortcuts::takenCombinationIsReported()
{
    // Another client holds Ctrl+Alt+G on the root window.
    auto other = std::make_unique<KeyHolder>(XK_g, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    // Confirms the other client holds the keys before any shortcut tries them.
    QVERIFY(other->holds());

    // Created before the combinations are set, so it catches a failure raised during registration.
    QSignalSpy failed(m_shortcuts.get(), &GlobalShortcuts::registrationFailed);
    m_store->setCombination(QStringLiteral("backgroundColor"), keys("Ctrl+Alt+G"));
    m_store->setCombination(QStringLiteral("foregroundColor"), keys("Ctrl+Alt+H"));
    handle(QStringLiteral("backgroundColor"));
    handle(QStringLiteral("foregroundColor"));
    // Checked without waiting, so the signal has been emitted by the time setCombination and
    // handle return; only Ctrl+Alt+G is taken.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("backgroundColor"));
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Ctrl+Alt+G is taken by another program"));
    QCOMPARE(m_conflicts.names(), QStringList{QStringLiteral("backgroundColor")});

    // The other one works, and the taken one fires nothing here.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+g")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+h")}));
    QTRY_COMPARE(fired(QStringLiteral("foregroundColor")), 1);
    QCOMPARE(fired(QStringLiteral("backgroundColor")), 0);

    // Once the other program lets go, recording it again takes it.
    other.reset();
    // Leaves time for the other client's release to reach the server before the grab is tried
    // again.
    QTest::qWait(quietMs);
    m_store->setCombination(QStringLiteral("backgroundColor"), keys("Ctrl+Alt+G"));
    // Recording the combination again grabs it and clears the conflict.
    QCOMPARE(m_conflicts.names(), QStringList());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+g")}));
    QTRY_COMPARE(fired(QStringLiteral("backgroundColor")), 1);
}

QTEST_MAIN(TestX11GlobalShortcuts)
#include "tst_x11globalshortcuts.moc"
