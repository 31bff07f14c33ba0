/*
 * Records key combinations typed through the X server into a ShortcutRecorder, while
 * X11GlobalShortcuts serves the same ShortcutStore. init runs before each test and builds a fresh
 * store with foregroundColor on Ctrl+Shift+P and slot1 on Alt+F2. It then starts the global
 * shortcuts with a handler that counts picks, and shows a window with a recorder for slot1.
 * records clicks the recorder and sends keys with xdotool, then checks what was stored, whether
 * recording continues, and that the global shortcut fires only after recording ends. cleanup tears
 * everything down in reverse order.
 */
#include "desktop/shortcutconflicts.h"
#include "desktop/shortcutrecorder.h"
#include "desktop/x11/x11globalshortcuts.h"
#include "desktoptools.h"
#include "platform/shortcutstore.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// After the store shows the expected text, it is checked again this long later, so a late change
// is caught.
constexpr int quietMs = 200;
}

// Recording with real keys, while the global shortcuts are live on the same
// store, as in the settings window.
class TestShortcutRecorder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void records_data();
    void records();
    void clearButton();

private:
    QString buttonText() const { return m_window->findChild<QPushButton *>()->text(); }

    std::unique_ptr<TempPreferences> m_preferences;
    std::unique_ptr<ShortcutStore> m_store;
    ShortcutConflicts m_conflicts;
    std::unique_ptr<X11GlobalShortcuts> m_shortcuts;
    std::unique_ptr<QWidget> m_window;
    ShortcutRecorder *m_recorder = nullptr;
    // Calls of the foregroundColor handler; a press during recording must leave this at 0.
    int m_picks = 0;
};

void TestShortcutRecorder::init()
{
    m_preferences = std::make_unique<TempPreferences>();
    m_store = std::make_unique<ShortcutStore>(m_preferences->store());
    m_store->setCombination(QStringLiteral("foregroundColor"),
                            KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Shift+P")));
    // Every records row begins by expecting this text on the button.
    m_store->setCombination(QStringLiteral("slot1"), KeyCombination::fromDisplayText(QStringLiteral("Alt+F2")));
    m_shortcuts = std::make_unique<X11GlobalShortcuts>(*m_store, m_conflicts);
    m_picks = 0;
    // Reset here because init runs before every test and data row.
    m_shortcuts->setHandler(QStringLiteral("foregroundColor"), [this] { ++m_picks; });

    m_window = std::make_unique<QWidget>();
    // The layout hands the recorder to the window, so this pointer is valid until m_window is
    // reset.
    m_recorder = new ShortcutRecorder(*m_store, QStringLiteral("slot1"));
    (new QVBoxLayout(m_window.get()))->addWidget(m_recorder);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    // The window must be active for xdotool's keys to reach the recorder.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestShortcutRecorder::cleanup()
{
    // Reverse order of construction, so nothing outlives the store or preferences it was built on.
    m_window.reset();
    m_shortcuts.reset();
    m_store.reset();
    m_preferences.reset();
}

void TestShortcutRecorder::records_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("recording");
    // Columns: keys sent one xdotool call each, the slot1 text expected afterwards, and whether
    // recording is still running.
    QTest::newRow("new combination") << QStringList{"ctrl+alt+k"} << "Ctrl+Alt+K" << false;
    QTest::newRow("one in use is recorded, not run") << QStringList{"ctrl+shift+p"} << "Ctrl+Shift+P" << false;
    QTest::newRow("escape cancels") << QStringList{"Escape"} << "Alt+F2" << false;
    // Modifiers alone change nothing and keep recording.
    QTest::newRow("modifiers alone wait") << QStringList{"ctrl", "shift"} << "Alt+F2" << true;
    QTest::newRow("typing key refused") << QStringList{"shift+k"} << "Alt+F2" << true;
    // A plain k is refused and recording goes on, so the following super+k is stored.
    QTest::newRow("refused, then a good one") << QStringList{"k", "super+k"} << "Super+K" << false;
    QTest::newRow("function key alone") << QStringList{"F7"} << "F7" << false;
}

void TestShortcutRecorder::records()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, stored);
    QFETCH(bool, recording);

    QCOMPARE(buttonText(), QStringLiteral("Alt+F2"));
    // A point 10 px in and 5 px down, inside the button.
    const QPoint button = m_window->findChild<QPushButton *>()->mapToGlobal(QPoint(10, 5));
    QVERIFY(clickAt(button));
    QTRY_VERIFY(m_recorder->isRecording());
    QCOMPARE(buttonText(), QStringLiteral("Type Shortcut…"));

    for (const QString &key : keys)
        QVERIFY(xdotool({QStringLiteral("key"), key}));
    // Retried until the events are processed, then checked again after a quiet wait.
    QTRY_COMPARE(m_store->displayText(QStringLiteral("slot1")), stored);
    QTest::qWait(quietMs);
    QCOMPARE(m_store->displayText(QStringLiteral("slot1")), stored);
    QCOMPARE(m_recorder->isRecording(), recording);
    if (!recording)
        QCOMPARE(buttonText(), stored);
    // Even Ctrl+Shift+P, which is bound to foregroundColor, must not pick while recording.
    QCOMPARE(m_picks, 0);

    // Once recording ends the global shortcuts work again.
    if (recording)
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!m_recorder->isRecording());
    // Skipped when slot1 now holds Ctrl+Shift+P as well, since the combination then belongs to two
    // entries.
    if (stored != u"Ctrl+Shift+P") {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+p")}));
        QTRY_COMPARE(m_picks, 1);
    }
}

void TestShortcutRecorder::clearButton()
{
    auto *clear = m_window->findChild<QToolButton *>();
    QVERIFY(clear->isVisible());
    const QPoint at = clear->mapToGlobal(clear->rect().center());
    QVERIFY(clickAt(at));
    // Clearing removes the combination; the button falls back to its placeholder and the clear
    // button hides.
    QTRY_COMPARE(m_store->combination(QStringLiteral("slot1")), std::nullopt);
    QCOMPARE(buttonText(), QStringLiteral("Record Shortcut"));
    QVERIFY(!clear->isVisible());
}

QTEST_MAIN(TestShortcutRecorder)
#include "tst_shortcutrecorder.moc"
