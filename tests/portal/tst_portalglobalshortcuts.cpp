/*
 * Tests global shortcuts through PortalDesktopServices against FakeGlobalShortcutsPortal, which
 * FakePortalThread runs on its own thread and bus connection. A ShortcutsFixture stores keys in
 * the settings, then start() builds the GlobalShortcuts and gives every action a handler that
 * records its name. The code under test asks the fake for a session and then binds all actions in
 * that session. The fake records each binding and answers with trigger descriptions, which
 * DesktopShortcutTriggers, the Shortcuts tab and ShortcutHints then show. The test thread reads
 * bindings and closed sessions under the fake's mutex, and drives the Activated and
 * ShortcutsChanged signals through it. Refusal rows check one registrationFailed report per action
 * and a log line.
 */
#include "desktop/desktopshortcuttriggers.h"
#include "desktop/globalshortcuts.h"
#include "desktop/portal/portaldesktopservices.h"
#include "picking/colorpickerlogic.h"
#include "desktop/shortcuthints.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "settings_window/shortcutrow.h"
#include "settings_window/shortcutsettingstab.h"
#include "support/fakeportalthread.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// An entry of the portal's a(sa{sv}) lists, as the desktop's side reads and
// writes it. Outside the anonymous namespace: D-Bus finds the types of an
// exported slot's arguments by their names.
struct FakeShortcut {
    // The action name, as listed by ShortcutTypes::all().
    QString id;
    // The application sends description and preferred_trigger; the fake answers with description
    // and trigger_description.
    QVariantMap properties;
};

// Writes id then properties as one structure. This order must match operator>> and the (sa{sv})
// element of the lists.
QDBusArgument &operator<<(QDBusArgument &argument, const FakeShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reads the fields back in the same order operator<< writes them.
const QDBusArgument &operator>>(const QDBusArgument &argument, FakeShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

// Must equal the Q_CLASSINFO interface, or the client would not match the Activated and
// ShortcutsChanged signals.
const QString interfaceName = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// How the fake desktop answers CreateSession and BindShortcuts: with an error
// instead of a request, or with a response code.
struct Answers {
    // Non-empty makes CreateSession reply with an AccessDenied error carrying this text.
    QString createError = {};
    // Response code sent on the CreateSession request; a data row sets 2 to fail it.
    uint createCode = 0;
    // False leaves session_handle out of the CreateSession results.
    bool createGivesSession = true;
    // Non-empty makes BindShortcuts reply with a Failed error carrying this text.
    QString bindError = {};
    // Response code for BindShortcuts; a data row uses 1 for a user cancel.
    uint bindCode = 0;
};

// What one BindShortcuts call asked for.
struct Binding {
    QString session;
    QList<FakeShortcut> shortcuts;

    // Ids in the order they were sent, so a test can compare them with ShortcutTypes::all().
    QStringList ids() const
    {
        QStringList ids;
        for (const FakeShortcut &shortcut : shortcuts)
            ids << shortcut.id;
        return ids;
    }
    // Returns an empty map for an unknown id, so contains() checks on it give false.
    QVariantMap propertiesOf(const QString &id) const
    {
        for (const FakeShortcut &shortcut : shortcuts) {
            if (shortcut.id == id)
                return shortcut.properties;
        }
        return {};
    }
};

// The keys a desktop reports for a preferred trigger it took: in words of its
// own, so a test sees which of the two reached the settings.
QString reportedFor(const QString &preferredTrigger) { return QStringLiteral("Desktop ") + preferredTrigger; }

} // namespace

// Lets FakeShortcut ride in QVariant and Answers serve as a test data column. The D-Bus
// registration happens in initTestCase.
Q_DECLARE_METATYPE(FakeShortcut)
Q_DECLARE_METATYPE(Answers)

// A session object the portal made; Close ends it.
class FakeSession : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public:
    // A child of the portal, so sessions that are never closed are freed with it.
    FakeSession(QObject *portal, std::function<void()> closed) : QObject(portal), m_closed(std::move(closed)) { }

public slots:
    void Close()
    {
        // Records the closure before the object is freed.
        m_closed();
        deleteLater();
    }

private:
    std::function<void()> m_closed;
};

// The desktop's GlobalShortcuts portal: makes sessions, records every
// binding, reports each preferred trigger as taken, and sends Activated and
// ShortcutsChanged when the test asks. Read from the test's thread.
class FakeGlobalShortcutsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)

public:
    FakeGlobalShortcutsPortal(const QDBusConnection &bus, const Answers &answers) : m_bus(bus), m_answers(answers)
    {
        // Also exports properties, so the version property can be read over D-Bus.
        m_bus.registerObject(FakePortals::path(), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    }
    uint version() const { return 1; }

    QList<Binding> bindings() const
    {
        QMutexLocker lock(&m_mutex);
        // Returns a copy made under the lock, because the portal thread may append to the list
        // while the test reads it.
        return m_bindings;
    }
    QStringList closedSessions() const
    {
        QMutexLocker lock(&m_mutex);
        return m_closed;
    }

    // Safe from any thread: sent from the portal's own.
    void activate(const QString &session, const QString &id)
    {
        // Arguments follow the Activated signature: session path, shortcut id, a 64-bit value and
        // an empty options map.
        sendLater(QStringLiteral("Activated"),
                  {QVariant::fromValue(QDBusObjectPath(session)), id, qulonglong(1234), QVariantMap()});
    }
    void changeShortcuts(const QString &session, const QList<FakeShortcut> &shortcuts)
    {
        sendLater(QStringLiteral("ShortcutsChanged"),
                  {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts)});
    }

public slots:
    // Either replies with an error, or registers a new session and returns a request path, with
    // the outcome sent as that request's Response.
    QDBusObjectPath CreateSession(const QVariantMap &options)
    {
        if (!m_answers.createError.isEmpty()) {
            sendErrorReply(QDBusError::AccessDenied, m_answers.createError);
            return {};
        }
        const QString request = FakePortals::requestPath(message(), options);
        // The session path is built from the caller and its session_handle_token, so each
        // CreateSession with a new token gets a new session.
        const QString session = FakePortals::objectPath(
            QStringLiteral("session"), message(), options.value(QStringLiteral("session_handle_token")).toString());
        // Captures the path by value. Close runs on the portal thread, so the lock is taken before
        // appending.
        auto *sessionObject = new FakeSession(this, [this, session] {
            QMutexLocker lock(&m_mutex);
            m_closed << session;
        });
        m_bus.registerObject(session, sessionObject, QDBusConnection::ExportAllSlots);
        QVariantMap results;
        // Without this entry the client gets no session, as in the "CreateSession without a
        // session" row.
        if (m_answers.createGivesSession)
            results.insert(QStringLiteral("session_handle"), session);
        FakePortals::respondLater(this, m_bus, request, m_answers.createCode, results);
        return QDBusObjectPath(request);
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath &session, const QList<FakeShortcut> &shortcuts, const QString &,
                                  const QVariantMap &options)
    {
        {
            QMutexLocker lock(&m_mutex);
            // Recorded before bindError is checked, so a refused bind still names the session it
            // used. The lock is released before any reply is sent.
            m_bindings << Binding{session.path(), shortcuts};
        }
        if (!m_answers.bindError.isEmpty()) {
            sendErrorReply(QDBusError::Failed, m_answers.bindError);
            return {};
        }
        QList<FakeShortcut> taken;
        for (const FakeShortcut &shortcut : shortcuts) {
            const QString preferred = shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
            // Keeps only the description. A preferred trigger of "CTRL+1" comes back as
            // trigger_description "Desktop CTRL+1"; with no preferred trigger there is no
            // description of keys.
            QVariantMap properties{{QStringLiteral("description"), shortcut.properties.value("description")}};
            if (!preferred.isEmpty())
                properties.insert(QStringLiteral("trigger_description"), reportedFor(preferred));
            taken << FakeShortcut{shortcut.id, properties};
        }
        const QString request = FakePortals::requestPath(message(), options);
        FakePortals::respondLater(this, m_bus, request, m_answers.bindCode,
                                  {{QStringLiteral("shortcuts"), QVariant::fromValue(taken)}});
        return QDBusObjectPath(request);
    }

private:
    void sendLater(const QString &name, const QVariantList &arguments)
    {
        // Called from the test thread, invokeMethod queues the lambda onto this object's thread,
        // so the message goes out on the portal's own connection and thread.
        QMetaObject::invokeMethod(this, [this, name, arguments] {
            QDBusMessage signal = QDBusMessage::createSignal(FakePortals::path(), interfaceName, name);
            signal.setArguments(arguments);
            m_bus.send(signal);
        });
    }

    QDBusConnection m_bus;
    Answers m_answers;
    // Guards m_bindings and m_closed, which the portal thread writes and the test thread reads. It
    // is mutable so the const getters can lock it.
    mutable QMutex m_mutex;
    QList<Binding> m_bindings;
    QStringList m_closed;
};

namespace {

// A portal that is there but keeps no shortcuts for applications.
std::unique_ptr<QObject> portalWithoutShortcuts(QDBusConnection &) { return std::make_unique<QObject>(); }

// The shortcuts through the portal's desktop services, every action with a
// handler that notes its name, as the input manager registers them.
struct ShortcutsFixture {
    // Declared before settings, whose initializer reads preferences.store().
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    PortalDesktopServices desktop;
    // Null until start().
    std::unique_ptr<GlobalShortcuts> shortcuts;
    // Names appended by the handlers, in the order they ran.
    QStringList ran;

    // Keys set before this call are part of the first binding; keys set later cause a new binding.
    void start()
    {
        shortcuts = desktop.createGlobalShortcuts(settings.shortcuts());
        for (const QString &name : ShortcutTypes::all())
            shortcuts->setHandler(name, [this, name] { ran << name; });
    }
    void setKeys(const QString &name, const QString &keys)
    {
        // Takes keys in display form. The data table shows, for example, "Ctrl+Shift+P" going out
        // as trigger "CTRL+SHIFT+p".
        settings.shortcuts().setCombination(name, KeyCombination::fromDisplayText(keys));
    }
};

// Default Answers: no errors, response codes 0 and a session handle given.
std::unique_ptr<FakePortalThread<FakeGlobalShortcutsPortal>> globalShortcutsPortal(const Answers &answers = {})
{
    return std::make_unique<FakePortalThread<FakeGlobalShortcutsPortal>>(
        [answers](QDBusConnection &bus) { return std::make_unique<FakeGlobalShortcutsPortal>(bus, answers); });
}

} // namespace

// The global shortcuts through the desktop portal's GlobalShortcuts, against a
// fake portal on a private session bus: what is bound, what runs, what the
// Shortcuts tab shows, and a portal that is missing or says no.
class TestPortalGlobalShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must run before any FakeShortcut list is marshalled, by the fake or by the test.
        qDBusRegisterMetaType<FakeShortcut>();
        qDBusRegisterMetaType<QList<FakeShortcut>>();
    }

    void everyActionIsBoundByTitleWithItsKeys_data();
    void everyActionIsBoundByTitleWithItsKeys();
    void activationRunsOnlyThatHandler_data();
    void activationRunsOnlyThatHandler();
    void changedKeysBindAgainInANewSession();
    void tabShowsTheKeysTheDesktopKeeps();
    void withoutThePortalsShortcutsTheTabListsCommands_data();
    void withoutThePortalsShortcutsTheTabListsCommands();
    void refusalIsReportedAndLeavesTheCommands_data();
    void refusalIsReportedAndLeavesTheCommands();
};

void TestPortalGlobalShortcuts::everyActionIsBoundByTitleWithItsKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("trigger");
    // Each row maps display keys to the trigger the portal expects, for example "Alt+PgUp" to
    // "ALT+Prior" and "Super+Num+5" to "LOGO+KP_5".
    QTest::newRow("letter") << "foregroundColor"
                            << "Ctrl+Shift+P"
                            << "CTRL+SHIFT+p";
    QTest::newRow("function key alone") << "slot2"
                                        << "F5"
                                        << "F5";
    QTest::newRow("every modifier, punctuation") << "alwaysOnTop"
                                                 << "Ctrl+Alt+Shift+Super+/"
                                                 << "CTRL+ALT+SHIFT+LOGO+slash";
    QTest::newRow("keypad") << "myPalette3"
                            << "Super+Num+5"
                            << "LOGO+KP_5";
    QTest::newRow("named key") << "backgroundColor"
                               << "Alt+PgUp"
                               << "ALT+Prior";
}

void TestPortalGlobalShortcuts::everyActionIsBoundByTitleWithItsKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, trigger);
    // Made before the fixture, so it is destroyed after it and is there when start() calls.
    const auto portal = globalShortcutsPortal();
    ShortcutsFixture f;
    f.setKeys(name, keys);
    f.start();
    const DesktopShortcutTriggers *triggers = f.desktop.desktopShortcutTriggers();
    QVERIFY(triggers);
    // Waits until the BindShortcuts response has been handled; only then does the desktop's
    // description show.
    QTRY_COMPARE(triggers->description(name), reportedFor(trigger));

    // Once, all twelve in the settings' order, named so the four copy slots
    // read apart in the desktop's list; only the action with keys suggests any.
    QCOMPARE(portal->portal()->bindings().size(), 1);
    const Binding binding = portal->portal()->bindings().constFirst();
    QCOMPARE(binding.ids(), ShortcutTypes::all());
    for (ShortcutType type : ShortcutTypes::allCases) {
        const QString id = ShortcutTypes::shortcutName(type);
        const QVariantMap properties = binding.propertiesOf(id);
        QCOMPARE(properties.value(QStringLiteral("description")).toString(), ShortcutTypes::fullTitle(type));
        QCOMPARE(properties.contains(QStringLiteral("preferred_trigger")), id == name);
        // Actions without keys get no trigger_description back, so their description is empty.
        QCOMPARE(triggers->description(id), id == name ? reportedFor(trigger) : QString());
    }
    QCOMPARE(binding.propertiesOf(name).value(QStringLiteral("preferred_trigger")).toString(), trigger);
    QCOMPARE(binding.propertiesOf(QStringLiteral("slot1")).value(QStringLiteral("description")).toString(),
             QStringLiteral("Copy Slot 1"));
}

void TestPortalGlobalShortcuts::activationRunsOnlyThatHandler_data()
{
    QTest::addColumn<bool>("ourSession");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("expected");
    // "another session" sends the session path with "x" added, which matches no session.
    QTest::newRow("bound action") << true << "slot3" << QStringList{"slot3"};
    QTest::newRow("unknown id") << true << "noSuchAction" << QStringList();
    QTest::newRow("another session") << false << "slot3" << QStringList();
}

void TestPortalGlobalShortcuts::activationRunsOnlyThatHandler()
{
    QFETCH(bool, ourSession);
    QFETCH(QString, id);
    QFETCH(QStringList, expected);
    const auto portal = globalShortcutsPortal();
    ShortcutsFixture f;
    f.setKeys(QStringLiteral("slot3"), QStringLiteral("Ctrl+3"));
    f.start();
    const DesktopShortcutTriggers *triggers = f.desktop.desktopShortcutTriggers();
    QVERIFY(triggers);
    // Bound once the desktop's keys are in.
    QTRY_VERIFY(!triggers->description(QStringLiteral("slot3")).isEmpty());
    const QString session = portal->portal()->bindings().constFirst().session;

    portal->portal()->activate(ourSession ? session : session + QStringLiteral("x"), id);
    // Signals arrive in order: once this one has run, the one before has had
    // its chance.
    portal->portal()->activate(session, QStringLiteral("myPalette5"));
    QVERIFY(QTest::qWaitFor([&] { return f.ran.contains(QStringLiteral("myPalette5")); }));
    // For "bound action" this is {"slot3", "myPalette5"}; in the other rows only the marker action
    // runs.
    QCOMPARE(f.ran, expected + QStringList{"myPalette5"});
}

void TestPortalGlobalShortcuts::changedKeysBindAgainInANewSession()
{
    const auto portal = globalShortcutsPortal();
    // Stays valid while portal is alive, which is for the whole test.
    FakeGlobalShortcutsPortal &desktop = *portal->portal();
    ShortcutsFixture f;
    f.setKeys(QStringLiteral("alwaysOnTop"), QStringLiteral("Ctrl+T"));
    f.start();
    QVERIFY(f.desktop.desktopShortcutTriggers());
    const DesktopShortcutTriggers &triggers = *f.desktop.desktopShortcutTriggers();
    QTRY_VERIFY(!triggers.description(QStringLiteral("alwaysOnTop")).isEmpty());
    const QString first = desktop.bindings().constFirst().session;

    // Keys recorded together (a settings import) bind once, with all of them;
    // keys of a name that is no action bind nothing.
    f.setKeys(QStringLiteral("slot1"), QStringLiteral("Ctrl+1"));
    f.setKeys(QStringLiteral("myPalette2"), QStringLiteral("Alt+F2"));
    // Not in ShortcutTypes::all(), so it may not cause a binding; the count below shows it caused
    // none.
    f.setKeys(QStringLiteral("somethingElse"), QStringLiteral("Ctrl+Alt+Z"));
    QTRY_VERIFY(!triggers.description(QStringLiteral("slot1")).isEmpty()
                && !triggers.description(QStringLiteral("myPalette2")).isEmpty());
    // Two keys changed together gave one extra binding, not two.
    QCOMPARE(desktop.bindings().size(), 2);
    const Binding second = desktop.bindings().constLast();
    QVERIFY(second.session != first);
    QCOMPARE(second.propertiesOf(QStringLiteral("slot1")).value(QStringLiteral("preferred_trigger")).toString(),
             QStringLiteral("CTRL+1"));
    QCOMPARE(second.propertiesOf(QStringLiteral("myPalette2")).value(QStringLiteral("preferred_trigger")).toString(),
             QStringLiteral("ALT+F2"));
    QCOMPARE(triggers.description(QStringLiteral("slot1")), reportedFor(QStringLiteral("CTRL+1")));
    // The old session ends once the new one holds the shortcuts.
    QTRY_COMPARE(desktop.closedSessions(), QStringList{first});

    // Only the new session's activations count.
    desktop.activate(first, QStringLiteral("slot1"));
    // This runs after the old session's activation, so an empty-then-filled ran list proves the
    // first was dropped.
    desktop.activate(second.session, QStringLiteral("myPalette2"));
    QVERIFY(QTest::qWaitFor([&] { return !f.ran.isEmpty(); }));
    QCOMPARE(f.ran, QStringList{"myPalette2"});

    // Reset: one binding more, suggesting no keys at all.
    f.settings.shortcuts().reset(ShortcutTypes::all());
    QTRY_VERIFY(triggers.description(QStringLiteral("slot1")).isEmpty()
                && triggers.description(QStringLiteral("alwaysOnTop")).isEmpty());
    QCOMPARE(desktop.bindings().size(), 3);
    for (const FakeShortcut &shortcut : desktop.bindings().constLast().shortcuts)
        QVERIFY2(!shortcut.properties.contains(QStringLiteral("preferred_trigger")), qPrintable(shortcut.id));
}

void TestPortalGlobalShortcuts::tabShowsTheKeysTheDesktopKeeps()
{
    const auto portal = globalShortcutsPortal();
    FakeGlobalShortcutsPortal &desktop = *portal->portal();
    ShortcutsFixture f;
    f.setKeys(QStringLiteral("foregroundColor"), QStringLiteral("Ctrl+Shift+P"));
    f.start();
    const DesktopShortcutTriggers *triggers = f.desktop.desktopShortcutTriggers();
    QVERIFY(triggers);
    QTRY_VERIFY(!triggers->description(QStringLiteral("foregroundColor")).isEmpty());
    const QString session = desktop.bindings().constFirst().session;

    const ColorPickerLogic logic;
    // Built after the desktop's descriptions have arrived, so its rows show them.
    ShortcutSettingsTab tab(f.settings, logic, f.desktop);
    // What every other place that names the keys shows.
    ShortcutHints hints(f.settings.shortcuts(), f.desktop);
    QVERIFY(hints.reportedByDesktop());
    QVERIFY(tab.note());
    QVERIFY(tab.note()->text().contains(QStringLiteral("desktop keeps these shortcuts")));
    // Reset is hidden, since keys are kept by the desktop.
    QVERIFY(!tab.resetButton()->isVisibleTo(&tab));
    const QList<ShortcutRow *> rows = tab.rows();
    for (ShortcutRow *row : rows) {
        // With the desktop keeping the keys, rows give neither a key recorder nor a command
        // button, only a label.
        QVERIFY(!row->recorder());
        QVERIFY(!row->copyCommandButton());
        QVERIFY(row->triggerLabel());
    }
    QCOMPARE(rows[0]->triggerLabel()->text(), reportedFor(QStringLiteral("CTRL+SHIFT+p")));
    QCOMPARE(rows[1]->triggerLabel()->text(), QStringLiteral("Not set"));
    QCOMPARE(hints.text(ShortcutType::foregroundColor), reportedFor(QStringLiteral("CTRL+SHIFT+p")));

    // The user changes keys in the desktop's settings; another session's
    // changes are not ours.
    desktop.changeShortcuts(
        session + QStringLiteral("x"),
        {{QStringLiteral("slot4"), {{QStringLiteral("trigger_description"), QStringLiteral("F9")}}}});
    // Sent after the other session's change; signals arrive in order, so once this label updates
    // the slot4 change has been handled and ignored.
    desktop.changeShortcuts(session,
                            {{QStringLiteral("backgroundColor"),
                              {{QStringLiteral("trigger_description"), QStringLiteral("Shift+Alt+B")}}}});
    // Waited on because the signal crosses threads and the bus.
    QTRY_COMPARE(rows[1]->triggerLabel()->text(), QStringLiteral("Shift+Alt+B"));
    QCOMPARE(hints.text(ShortcutType::backgroundColor), QStringLiteral("Shift+Alt+B"));
    QCOMPARE(hints.text(ShortcutType::slot4), QString());
    QCOMPARE(rows[0]->triggerLabel()->text(), reportedFor(QStringLiteral("CTRL+SHIFT+p")));
    QCOMPARE(rows[6]->triggerLabel()->text(), QStringLiteral("Not set"));
}

void TestPortalGlobalShortcuts::withoutThePortalsShortcutsTheTabListsCommands_data()
{
    QTest::addColumn<bool>("portalRuns");
    QTest::newRow("no portal") << false;
    QTest::newRow("portal without GlobalShortcuts") << true;
}

void TestPortalGlobalShortcuts::withoutThePortalsShortcutsTheTabListsCommands()
{
    QFETCH(bool, portalRuns);
    // Left null in the "no portal" row, so nothing answers on the bus.
    std::unique_ptr<FakePortalThread<QObject>> portal;
    if (portalRuns)
        portal = std::make_unique<FakePortalThread<QObject>>(portalWithoutShortcuts);
    LogCapture log;
    ShortcutsFixture f;
    f.start();
    QSignalSpy failed(f.shortcuts.get(), &GlobalShortcuts::registrationFailed);
    // Waits until exactly one log line notes the missing shortcuts.
    QVERIFY(QTest::qWaitFor(
        [&] { return log.lines().filter(QStringLiteral("keeps no shortcuts for applications")).size() == 1; }));
    // A portal without shortcuts is not a refusal: no registrationFailed reports and no triggers
    // object.
    QCOMPARE(failed.size(), 0);
    QCOMPARE(f.desktop.desktopShortcutTriggers(), nullptr);

    const ColorPickerLogic logic;
    ShortcutSettingsTab tab(f.settings, logic, f.desktop);
    // The tab falls back to offering commands, with a copy button on every row.
    QVERIFY(tab.note()->text().contains(QStringLiteral("with the command shown")));
    for (ShortcutRow *row : tab.rows()) {
        QVERIFY(row->copyCommandButton());
        QVERIFY(!row->triggerLabel());
    }
}

void TestPortalGlobalShortcuts::refusalIsReportedAndLeavesTheCommands_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("sessionMade");
    // Designated initializers leave every other field at its default, so each row changes one
    // answer.
    QTest::newRow("CreateSession error") << Answers{.createError = "not for you"} << "CreateSession failed: not for you"
                                         << false;
    QTest::newRow("CreateSession failed") << Answers{.createCode = 2} << "CreateSession ended with response 2" << false;
    QTest::newRow("CreateSession without a session")
        << Answers{.createGivesSession = false} << "CreateSession gave no session" << false;
    QTest::newRow("BindShortcuts error") << Answers{.bindError = "broken"} << "BindShortcuts failed: broken" << true;
    QTest::newRow("BindShortcuts cancelled by the user")
        << Answers{.bindCode = 1} << "BindShortcuts was cancelled" << true;
}

void TestPortalGlobalShortcuts::refusalIsReportedAndLeavesTheCommands()
{
    QFETCH(Answers, answers);
    QFETCH(QString, logged);
    QFETCH(bool, sessionMade);
    const auto portal = globalShortcutsPortal(answers);
    LogCapture log;
    ShortcutsFixture f;
    f.start();
    QSignalSpy failed(f.shortcuts.get(), &GlobalShortcuts::registrationFailed);
    // The first report shows the refusal arrived; QTRY then waits for the rest.
    QVERIFY(failed.wait());

    // One report per action, 12 in all.
    QTRY_COMPARE(failed.size(), 12);
    QStringList names;
    for (const QList<QVariant> &report : std::as_const(failed)) {
        // Each report carries the action name, then the message that was logged.
        names << report.at(0).toString();
        QCOMPARE(report.at(1).toString(), logged);
    }
    QCOMPARE(names, ShortcutTypes::all());
    QVERIFY2(log.contains(QStringLiteral("PortalGlobalShortcuts: ") + logged), qPrintable(log.lines().join(u'\n')));
    // A session made for shortcuts the desktop would not take is ended.
    if (sessionMade)
        QTRY_COMPARE(portal->portal()->closedSessions().size(), 1);

    // Nothing is bound, so the keys are left to the desktop's keyboard settings.
    QCOMPARE(f.desktop.desktopShortcutTriggers(), nullptr);
    const ColorPickerLogic logic;
    ShortcutSettingsTab tab(f.settings, logic, f.desktop);
    // The first row offers the command, as when no portal is there.
    QVERIFY(tab.rows().constFirst()->copyCommandButton());
}

// QTEST_MAIN gives the widget application that ShortcutSettingsTab needs.
QTEST_MAIN(TestPortalGlobalShortcuts)
#include "tst_portalglobalshortcuts.moc"
