/*
 * Drives the main window's sign-in view with QTest clicks and key presses against a local backend
 * started once for the test. Each test builds its own Window over fresh temporary preferences, but
 * accounts stay on the backend between tests, so each sign-up uses an email of its own. Tests
 * cover several paths: signing up, which returns the view to sign-in mode with the email kept;
 * signing in; a wrong password; and continuing as a guest. Others check that a new showing of the
 * view, after sign-out or through setShouldShowLogin, begins empty in sign-in mode.
 */
#include "account/authmanager.h"
#include "account/gui/loginview.h"
#include "localbackend.h"
#include "main/headerbar.h"
#include "main/mainwindow.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/screenpick.h"
#include "picking/historymanager.h"
#include "settings/settingsmanager.h"
#include "support/await.h"
#include "support/fakedesktop.h"
#include "support/temppreferences.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A main window whose account is on the local backend.
struct Window {
    // auth uses preferences.store(), so preferences must stay declared before auth.
    explicit Window(const LocalBackend &backend)
        : auth(BackendConfig{backend.url(), QString::fromUtf8(backend.anonKey())}, preferences.store())
    {
        // The picking logic is default-constructed and given the settings only once they exist.
        logic.setSettings(&settings);
    }

    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    HistoryManager history{preferences.store()};
    ColorPickerLogic logic;
    AuthManager auth;
    FakeDesktopServices desktop;
    // screenPick and window are declared after everything they take by reference, so these are
    // built first.
    ScreenPick screenPick{logic, history, settings, desktop};
    MainWindow window{settings, history, logic, auth, screenPick, desktop};

    LoginView *view() { return window.loginView(); }
    void type(const QString &email, const QString &password)
    {
        view()->emailField()->setText(email);
        view()->passwordField()->setText(password);
    }
    // "Sign In" in the header, as the settings window's button does too.
    bool openSignIn()
    {
        // Returns false when the header button is hidden, such as while signed in, so the caller's
        // check fails instead of clicking a hidden button.
        if (!window.headerBar()->signInButton()->isVisible())
            return false;
        QTest::mouseClick(window.headerBar()->signInButton(), Qt::LeftButton);
        return window.isShowingLogin();
    }
};

// Nothing of an earlier showing: empty fields, sign-in mode, no message.
void verifyStartsEmpty(LoginView *view)
{
    QCOMPARE(view->emailField()->text(), QString());
    QCOMPARE(view->passwordField()->text(), QString());
    QVERIFY(!view->isSignUp());
    QCOMPARE(view->title(), QStringLiteral("Sign In"));
    QCOMPARE(view->message(), QString());
    // With both fields empty, the main button cannot be pressed.
    QVERIFY(!view->mainButton()->isEnabled());
}

} // namespace

// Signing up and in through the sign-in view of the main window, against the
// local backend.
class TestLoginAccount : public QObject
{
    Q_OBJECT

    LocalBackend m_backend;

private slots:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    void signUpThenSignInReturnsToTheLayout()
    {
        Window w(m_backend);
        w.window.show();
        QTest::mouseClick(w.window.headerBar()->signInButton(), Qt::LeftButton);
        QVERIFY(w.window.isShowingLogin());
        // Taken while the sign-in view shows, to check that signing in does not resize the window.
        const QSize size = w.window.size();

        // Switches the view from signing in to creating an account.
        QTest::mouseClick(w.view()->modeButton(), Qt::LeftButton);
        w.type(QStringLiteral("dora@example.com"), QStringLiteral("secret-dora"));
        QTest::mouseClick(w.view()->mainButton(), Qt::LeftButton);
        // The request is asynchronous, so the view shows as loading right after the click.
        QVERIFY(w.view()->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!w.view()->isLoading(), 15000);
        QCOMPARE(w.view()->message(), QStringLiteral("Check your email for confirmation link."));
        // After a sign-up the view is back in sign-in mode with the email kept. The password stays
        // too, since Return in its field then signs in.
        QVERIFY(!w.view()->isSignUp());
        QCOMPARE(w.view()->emailField()->text(), QStringLiteral("dora@example.com"));

        QTest::keyClick(w.view()->passwordField(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isShowingLogin(), 15000);
        QVERIFY(w.auth.session());
        QCOMPARE(w.window.size(), size);
        QVERIFY(!w.window.headerBar()->signInButton()->isVisible());
    }

    void wrongPasswordShowsTheMessage()
    {
        Window w(m_backend);
        w.window.show();
        // Shows the sign-in view without the header button.
        w.auth.setShouldShowLogin(true);
        w.type(QStringLiteral("dora@example.com"), QStringLiteral("not-her-password"));
        QTest::mouseClick(w.view()->mainButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.view()->isLoading(), 15000);
        QCOMPARE(w.view()->message(), QStringLiteral("Invalid email or password. Please try again."));
        // After the failure, the main button can be pressed again to retry.
        QVERIFY(w.view()->mainButton()->isEnabled());
        QVERIFY(w.window.isShowingLogin());
    }

    void signInAfterSignOutStartsEmpty()
    {
        Window w(m_backend);
        w.window.show();
        QVERIFY(w.openSignIn());
        QTest::mouseClick(w.view()->modeButton(), Qt::LeftButton);
        w.type(QStringLiteral("erin@example.com"), QStringLiteral("secret-erin"));
        QTest::mouseClick(w.view()->mainButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.view()->isLoading(), 15000);
        // A second press, now in sign-in mode, signs in with the same fields that created the
        // account.
        QTest::mouseClick(w.view()->mainButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.window.isShowingLogin(), 15000);
        QVERIFY(w.auth.session());

        // Sign Out in the settings window, then Sign In again: the next
        // person at this computer sees neither the address nor the password.
        QVERIFY(await<Done>([&](const auto &done) { w.auth.signOut(QStringLiteral("manual"), done); }).ok());
        // QTRY because the session may be cleared after the sign-out callback reports.
        QTRY_VERIFY(!w.auth.session());
        QVERIFY(w.openSignIn());
        verifyStartsEmpty(w.view());
    }

    void everyShowingStartsEmpty()
    {
        // Left in create-account mode, with text typed and a message shown.
        Window w(m_backend);
        w.window.show();
        QVERIFY(w.openSignIn());
        QTest::mouseClick(w.view()->modeButton(), Qt::LeftButton);
        w.type(QStringLiteral("frank@example.com"), QStringLiteral("secret-frank"));
        QTest::mouseClick(w.view()->mainButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w.view()->isLoading(), 15000);
        QCOMPARE(w.view()->message(), QStringLiteral("Check your email for confirmation link."));
        // Back into create-account mode before leaving, so that the later check for sign-in mode
        // shows the view was reset.
        QTest::mouseClick(w.view()->modeButton(), Qt::LeftButton);
        QVERIFY(w.view()->isSignUp());
        QTest::mouseClick(w.view()->guestButton(), Qt::LeftButton);
        QVERIFY(!w.window.isShowingLogin());

        // As the settings window's Sign In asks for it.
        w.auth.setShouldShowLogin(true);
        QVERIFY(w.window.isShowingLogin());
        verifyStartsEmpty(w.view());
    }

    void guestReturnsToTheLayout()
    {
        Window w(m_backend);
        w.window.show();
        w.auth.setShouldShowLogin(true);
        QTest::mouseClick(w.view()->guestButton(), Qt::LeftButton);
        QVERIFY(!w.window.isShowingLogin());
        // A guest has no session, so the header keeps offering Sign In.
        QVERIFY(w.window.headerBar()->signInButton()->isVisible());
    }
};

QTEST_MAIN(TestLoginAccount)
#include "tst_loginaccount.moc"
