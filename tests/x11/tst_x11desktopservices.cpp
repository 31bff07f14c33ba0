/*
 * Checks the desktop services created for an X11 session against the running X server. It covers
 * text other clients read from the clipboard, the pointer position after xdotool moves it, the
 * concrete sampler and shortcut types, the rules that tell an X11 session apart, and bringing a
 * window forward with a startup id. One DesktopServices object is made in initTestCase and shared
 * by every test. External tools are run through the helpers runTool, xdotool and activeWindow.
 */
#include "desktop/desktopservices.h"
#include "desktop/globalshortcuts.h"
#include "desktop/screensampler.h"
#include "desktop/x11/x11globalshortcuts.h"
#include "desktop/x11/x11screensampler.h"
#include "desktoptools.h"
#include "platform/sessionkind.h"
#include "platform/shortcutstore.h"
#include "startupmessages.h"
#include "support/temppreferences.h"

#include <QApplication>
#include <QWidget>

class TestX11DesktopServices : public QObject
{
    Q_OBJECT

private slots:
    // Created once and kept for the whole run.
    void initTestCase() { m_services = createDesktopServices(); }

    void clipboardIsReadableByOthers_data();
    void clipboardIsReadableByOthers();
    void pointerPosition();
    void x11Pieces();
    void sessionKind_data();
    void sessionKind();
    void bringForwardEndsTheLaunchFeedback_data();
    void bringForwardEndsTheLaunchFeedback();

private:
    std::unique_ptr<DesktopServices> m_services;
};

void TestX11DesktopServices::clipboardIsReadableByOthers_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("hex") << "1A2B3C";
    QTest::newRow("notation") << "rgb(26, 43, 60)";
    QTest::newRow("several lines") << "Foreground: #1A2B3C\nBackground: #FFFFFF";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("Hex #1A2B3C · Grün");
}

void TestX11DesktopServices::clipboardIsReadableByOthers()
{
    QFETCH(QString, text);
    // Setting an earlier text first makes each row replace text the services already hold; a read
    // returning the older text fails.
    m_services->setClipboardText(QStringLiteral("an earlier text"));
    m_services->setClipboardText(text);
    // xclip is a separate client, so the text must be served over the X clipboard selection, and
    // it is compared after decoding as UTF-8, which the "beyond ASCII" row depends on.
    const auto read = runTool(QStringLiteral("xclip"),
                              {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    QVERIFY(read);
    QCOMPARE(QString::fromUtf8(*read), text);
}

void TestX11DesktopServices::pointerPosition()
{
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("321"), QStringLiteral("123")}));
    // Polled, since the new position may reach the services only after some events.
    QTRY_COMPARE(m_services->pointerPosition(), QPoint(321, 123));
}

void TestX11DesktopServices::x11Pieces()
{
    QVERIFY(m_services->canCaptureScreen());
    // The temporary pointer lives to the end of the full expression, long enough for the cast to
    // be checked.
    QVERIFY(dynamic_cast<X11ScreenSampler *>(m_services->createSampler().get()));
    // createGlobalShortcuts needs a ShortcutStore, which in turn needs a preferences store.
    TempPreferences preferences;
    ShortcutStore store(preferences.store());
    QVERIFY(dynamic_cast<X11GlobalShortcuts *>(m_services->createGlobalShortcuts(store).get()));
}

// X11 only for the xcb platform with session type x11 or empty and no Wayland display; a "wayland"
// session type or a Wayland socket marks XWayland, and other platforms are never X11.
void TestX11DesktopServices::sessionKind_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<bool>("waylandDisplay");
    QTest::addColumn<bool>("x11");
    QTest::newRow("X11 desktop") << "xcb"
                                 << "x11" << false << true;
    QTest::newRow("X server without a session type") << "xcb"
                                                     << "" << false << true;
    QTest::newRow("XWayland: session type") << "xcb"
                                            << "wayland" << false << false;
    QTest::newRow("XWayland: compositor socket") << "xcb"
                                                 << "" << true << false;
    QTest::newRow("Wayland") << "wayland"
                             << "wayland" << true << false;
    QTest::newRow("offscreen") << "offscreen"
                               << "x11" << false << false;
}

void TestX11DesktopServices::sessionKind()
{
    QFETCH(QString, platform);
    QFETCH(QString, sessionType);
    QFETCH(bool, waylandDisplay);
    QFETCH(bool, x11);
    // The inputs are passed directly, so no row changes the process environment.
    QCOMPARE(isX11Session(platform, sessionType, waylandDisplay), x11);
}

// messages are what the launcher must receive; no token means none, and quotes and backslashes are
// escaped inside ID="...": a"b\c becomes a\"b\\c.
void TestX11DesktopServices::bringForwardEndsTheLaunchFeedback_data()
{
    QTest::addColumn<QByteArray>("launchToken");
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::newRow("no token") << QByteArray() << QList<QByteArray>();
    QTest::newRow("startup id") << QByteArray("launcher-1234-host-tintora-7_TIME0")
                                << QList<QByteArray>{"remove: ID=\"launcher-1234-host-tintora-7_TIME0\""};
    QTest::newRow("quote and backslash") << QByteArray("a\"b\\c") << QList<QByteArray>{"remove: ID=\"a\\\"b\\\\c\""};
}

// A second start hands its startup id to the running Tintora, whose window
// comes forward with the keyboard and ends the launcher's busy pointer.
void TestX11DesktopServices::bringForwardEndsTheLaunchFeedback()
{
    QFETCH(QByteArray, launchToken);
    QFETCH(QList<QByteArray>, messages);
    // Created before bringForward so it is already receiving when the message is sent.
    StartupMessages launcher;
    QWidget window;
    window.setWindowTitle(QStringLiteral("brought forward"));
    window.resize(200, 100);
    m_services->bringForward(&window, launchToken);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // activeWindow gives the window id as a decimal string.
    QTRY_COMPARE(activeWindow(), QString::number(window.winId()));
    // Waits only when a message is expected; the no-token row has nothing to wait for.
    if (!messages.isEmpty())
        QTRY_COMPARE(launcher.received(), messages);
    // After the pause the list must still match exactly, so an extra message, or any message in
    // the no-token row, fails.
    QTest::qWait(200);
    QCOMPARE(launcher.received(), messages);
}

QTEST_MAIN(TestX11DesktopServices)
#include "tst_x11desktopservices.moc"
