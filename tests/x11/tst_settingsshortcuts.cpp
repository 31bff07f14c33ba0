#include "app/tintoraapp.h"
#include "desktoptools.h"
#include "picking/gui/inputmanager.h"
#include "platform/desktop/desktopservices.h"
#include "platform/desktop/shortcutrecorder.h"
#include "settings/settingsmanager.h"
#include "settings_window/settingsview.h"
#include "settings_window/settingswindowcontroller.h"
#include "settings_window/shortcutrow.h"
#include "settings_window/shortcutsettingstab.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QPushButton>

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

} // namespace

// The application with the session's real desktop services: a combination
// recorded in the Shortcuts tab with the keyboard is grabbed system-wide at
// once, and pressing it starts a pick; a reset lets go of it.
class TestSettingsShortcuts : public QObject
{
    Q_OBJECT

    TempConfig m_config;
    std::unique_ptr<TintoraApp> m_app;

private slots:
    void initTestCase()
    {
        m_app = std::make_unique<TintoraApp>(createDesktopServices());
        m_app->start();
        QTRY_VERIFY_WITH_TIMEOUT(m_app->inputManager(), 10000);
    }

    void recordedInTheTabAndPicksAtOnce()
    {
        m_app->settings().setSelectedSettingsTab(1);
        m_app->showSettings();
        QWidget *window = m_app->settingsWindow().window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window->winId())}));
        QTRY_VERIFY(window->isActiveWindow());

        ShortcutRecorder *recorder = m_app->settingsWindow().view()->shortcutsTab()->rows()[0]->recorder();
        auto *button = recorder->findChild<QPushButton *>();
        QVERIFY(clickAt(button->mapToGlobal(button->rect().center())));
        QTRY_VERIFY(recorder->isRecording());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
        QTRY_COMPARE(m_app->settings().shortcuts().displayText(QStringLiteral("foregroundColor")),
                     QStringLiteral("Ctrl+Alt+K"));
        QTRY_VERIFY(!recorder->isRecording());
        QCOMPARE(button->text(), QStringLiteral("Ctrl+Alt+K"));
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

    void cleanupTestCase() { m_app.reset(); }
};

QTEST_MAIN(TestSettingsShortcuts)
#include "tst_settingsshortcuts.moc"
