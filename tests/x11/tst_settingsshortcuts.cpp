#include "app/tintoraapp.h"
#include "desktop/desktopservices.h"
#include "desktop/shortcutrecorder.h"
#include "desktoptools.h"
#include "keyholder.h"
#include "picking/gui/inputmanager.h"
#include "platform/singleinstance.h"
#include "settings/settingsmanager.h"
#include "settings_window/settingsview.h"
#include "settings_window/settingswindowcontroller.h"
#include "settings_window/shortcutrow.h"
#include "settings_window/shortcutsettingstab.h"
#include "support/tempconfig.h"
#include "support/tintoraprocess.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#define XK_LATIN1
#include <X11/keysymdef.h>

namespace {

QList<QWidget *> magnifiers()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("MagnifierWindow") && window->isVisible())
            shown << window;
    }
    return shown;
}

// The line `tintora shortcuts` prints for `name`, asking the running app.
QString listedLine(const QString &name)
{
    const QStringList lines = runTintora({QStringLiteral("shortcuts")}).out.split(u'\n');
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString &line) { return line.startsWith(name + u' '); });
    return found == lines.end() ? QString() : *found;
}

} // namespace

// The application with the session's real desktop services: a combination
// recorded in the Shortcuts tab with the keyboard is grabbed system-wide at
// once, and pressing it starts a pick; a reset lets go of it. Keys another
// program holds are marked in the tab and in the command line's listing.
class TestSettingsShortcuts : public QObject
{
    Q_OBJECT

    TempConfig m_config;
    std::unique_ptr<TintoraApp> m_app;
    SingleInstance m_instance;

    // Records `keys` (in xdotool's words) in the tab's row of `type` with the
    // keyboard, as the user would; the row, or nothing when that failed.
    ShortcutRow *record(ShortcutType type, const QString &keys)
    {
        m_app->settings().setSelectedSettingsTab(1);
        m_app->showSettings();
        QWidget *window = m_app->settingsWindow().window();
        if (!QTest::qWaitForWindowExposed(window)
            || !xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())})
            || !QTest::qWaitFor([&] { return window->isActiveWindow(); }))
            return nullptr;
        ShortcutRow *row = m_app->settingsWindow().view()->shortcutsTab()->rows()[int(type)];
        ShortcutRecorder *recorder = row->recorder();
        auto *button = recorder->findChild<QPushButton *>();
        if (!clickAt(button->mapToGlobal(button->rect().center()))
            || !QTest::qWaitFor([&] { return recorder->isRecording(); }) || !xdotool({QStringLiteral("key"), keys})
            || !QTest::qWaitFor([&] { return !recorder->isRecording(); }))
            return nullptr;
        return row;
    }

private slots:
    void initTestCase()
    {
        m_app = std::make_unique<TintoraApp>(createDesktopServices());
        m_app->start();
        QVERIFY(m_instance.listen());
        m_app->serve(m_instance);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->inputManager(), 10000);
    }

    void recordedInTheTabAndPicksAtOnce()
    {
        ShortcutRow *row = record(ShortcutType::foregroundColor, QStringLiteral("ctrl+alt+k"));
        QVERIFY(row);
        QCOMPARE(m_app->settings().shortcuts().displayText(QStringLiteral("foregroundColor")),
                 QStringLiteral("Ctrl+Alt+K"));
        QCOMPARE(row->recorder()->findChild<QPushButton *>()->text(), QStringLiteral("Ctrl+Alt+K"));
        QVERIFY(!row->conflictLabel()->isVisibleTo(row));
        QCOMPARE(listedLine(QStringLiteral("foregroundColor")), QStringLiteral("foregroundColor  Ctrl+Alt+K"));
        QWidget *window = m_app->settingsWindow().window();
        // Recording took the keys; nothing was picked yet.
        QVERIFY(magnifiers().isEmpty());

        // With the keyboard in another window, the keys pick.
        window->close();
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
        QTRY_COMPARE_WITH_TIMEOUT(magnifiers().size(), 1, 15000);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(magnifiers().isEmpty(), 15000);
    }

    void resetLetsGoOfTheKeys()
    {
        m_app->showSettings();
        ShortcutSettingsTab *tab = m_app->settingsWindow().view()->shortcutsTab();
        QTest::mouseClick(tab->resetButton(), Qt::LeftButton);
        QCOMPARE(m_app->settings().shortcuts().combination(QStringLiteral("foregroundColor")), std::nullopt);
        m_app->settingsWindow().window()->close();
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
        QTest::qWait(1000);
        QVERIFY(magnifiers().isEmpty());
    }

    void keysAnotherProgramHoldsAreMarked()
    {
        auto other = std::make_unique<KeyHolder>(XK_j, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        QVERIFY(other->holds());
        ShortcutRow *row = record(ShortcutType::backgroundColor, QStringLiteral("ctrl+alt+j"));
        QVERIFY(row);
        QCOMPARE(m_app->settings().shortcuts().displayText(QStringLiteral("backgroundColor")),
                 QStringLiteral("Ctrl+Alt+J"));
        QVERIFY(row->conflictLabel()->isVisibleTo(row));
        QCOMPARE(row->conflictLabel()->text(), QStringLiteral("In use by another program"));
        QCOMPARE(listedLine(QStringLiteral("backgroundColor")),
                 QStringLiteral("backgroundColor  Ctrl+Alt+J  (in use by another program)"));

        // Once the other program lets go, recording the keys again takes them.
        other.reset();
        row = record(ShortcutType::backgroundColor, QStringLiteral("ctrl+alt+j"));
        QVERIFY(row);
        QVERIFY(!row->conflictLabel()->isVisibleTo(row));
        QCOMPARE(listedLine(QStringLiteral("backgroundColor")), QStringLiteral("backgroundColor  Ctrl+Alt+J"));
        m_app->settingsWindow().window()->close();
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+j")}));
        QTRY_COMPARE_WITH_TIMEOUT(magnifiers().size(), 1, 15000);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(magnifiers().isEmpty(), 15000);
    }

    void cleanupTestCase() { m_app.reset(); }
};

QTEST_MAIN(TestSettingsShortcuts)
#include "tst_settingsshortcuts.moc"
