/*
 * Checks the sign-in view offscreen: the ASCII filter on both fields, that every control has a
 * name, when the main button is enabled, the switch between signing in and creating an account,
 * text contrast and screenshots per theme, and the reset link. Most tests build a Login, whose
 * fake desktop records the links it is asked to open. The theme and picture tests use the whole
 * main window fixture, set to show the login view. Those tests change the application palette,
 * which the whole process shares, so cleanup puts the default back before the next test.
 */
#include "account/authmanager.h"
#include "account/gui/loginview.h"
#include "app/themecontroller.h"
#include "style/themecolors.h"
#include "support/accessibility.h"
#include "support/fakedesktop.h"
#include "support/mainwindowfixture.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/themerows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>


namespace {

// The view over an account manager that reaches no service.
struct Login {
    TempPreferences preferences;
    // Members are built in declaration order: auth needs the preferences' store, and the view
    // needs both auth and desktop, so moving a line would hand over an object not yet built.
    AuthManager auth{BackendConfig{}, preferences.store()};
    FakeDesktopServices desktop;
    LoginView view{auth, desktop};
};

} // namespace

// The sign-in view's own rules, offscreen; against the local backend in the
// account tests.
class TestLoginView : public QObject
{
    Q_OBJECT

private slots:
    // A test that chose a theme leaves the next the plain palette.
    void cleanup() { QApplication::setPalette(QPalette()); }

    void fieldsKeepAsciiOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Non-ASCII characters are dropped, not replaced: the é goes and the rest stays. The
        // emoji, two UTF-16 units, goes whole, which leaves "ab".
        QTest::newRow("accented letter") << QStringLiteral("caf\u00e9@example.com") << "caf@example.com";
        QTest::newRow("emoji") << QStringLiteral("a\U0001F600b") << "ab";
        QTest::newRow("ascii letters, digits, punctuation") << "Az09!#$%&'*+/=?^_`{|}~.-"
                                                            << "Az09!#$%&'*+/=?^_`{|}~.-";
    }

    void fieldsKeepAsciiOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // The static filter is checked first, then each field, which must apply the same rule to
        // text that arrives as a key event.
        QCOMPARE(LoginView::asciiOnly(typed), kept);
        Login l;
        for (QLineEdit *field : {l.view.emailField(), l.view.passwordField()}) {
            // Typed text as an input method hands it over (a paste, an
            // emoji picker): one event with the whole text.
            QKeyEvent input(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(field, &input);
            QCOMPARE(field->text(), kept);
        }
        // Carriage return and line feed are ASCII, so the filter itself keeps them; this is
        // checked on the function only.
        QCOMPARE(LoginView::asciiOnly(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    }

    void everyControlIsNamed()
    {
        Login l;
        const QStringList unnamed = unnamedControls(&l.view);
        // The failure message lists the controls that have no name, one per line.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    void mainButtonWaitsForBothFields()
    {
        Login l;
        l.view.show();
        QVERIFY(!l.view.mainButton()->isEnabled());
        QTest::keyClicks(l.view.emailField(), QStringLiteral("ann@example.com"));
        QVERIFY(!l.view.mainButton()->isEnabled());
        // Return with a field empty does nothing.
        QTest::keyClick(l.view.emailField(), Qt::Key_Return);
        QVERIFY(!l.view.isLoading());
        QCOMPARE(l.view.message(), QString());
        QTest::keyClicks(l.view.passwordField(), QStringLiteral("secret"));
        QVERIFY(l.view.mainButton()->isEnabled());
    }

    void twoModes()
    {
        Login l;
        l.view.show();
        QCOMPARE(l.view.title(), QStringLiteral("Sign In"));
        QCOMPARE(l.view.mainButton()->text(), QStringLiteral("Sign In"));
        // The reset button shows only in sign-in mode; after the switch below it is hidden.
        QVERIFY(l.view.resetButton()->isVisible());
        QCOMPARE(l.view.modeButton()->text(), QStringLiteral("Don't have an account? Sign Up"));
        QTest::keyClicks(l.view.emailField(), QStringLiteral("ann@example.com"));

        QTest::mouseClick(l.view.modeButton(), Qt::LeftButton);
        QVERIFY(l.view.isSignUp());
        QCOMPARE(l.view.title(), QStringLiteral("Create Account"));
        QCOMPARE(l.view.mainButton()->text(), QStringLiteral("Sign Up"));
        QVERIFY(!l.view.resetButton()->isVisible());
        QCOMPARE(l.view.modeButton()->text(), QStringLiteral("Already have an account? Sign In"));
        // Switching keeps what was typed.
        QCOMPARE(l.view.emailField()->text(), QStringLiteral("ann@example.com"));
    }

    void everyTextReads_data()
    {
        // Adds the rows of the theme column, which the test fetches as an AppTheme.
        addThemeRows();
    }

    // Every text of both forms against what it is drawn on.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        MainWindowFixture w;
        ThemeController controller(w.settings, std::make_unique<FakeDesktopAppearance>());
        w.settings.saveAppTheme(theme);
        w.auth.setShouldShowLogin(true);
        w.window.show();
        // The window must be exposed before contrast is measured on what it draws.
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        for (const bool signUp : {false, true}) {
            // One window serves both forms: the mode is flipped in place and each form is checked
            // in turn.
            w.window.loginView()->setSignUp(signUp);
            const QStringList unreadable = TextContrast::lowContrastTexts(&w.window);
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        }
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("signUp");
        QTest::newRow("light, sign in") << "light" << false;
        QTest::newRow("dark, create account") << "dark" << true;
    }

    void pictures()
    {
        QFETCH(QString, theme);
        QFETCH(bool, signUp);
        MainWindowFixture w;
        // The rows give raw theme names, turned into themes here; with no ThemeController in this
        // test, the palette is built by hand from the saved theme.
        w.settings.saveAppTheme(*AppThemes::fromRawValue(theme));
        QApplication::setPalette(themedPalette(w.settings.appTheme(), QApplication::palette()));
        w.auth.setShouldShowLogin(true);
        w.window.loginView()->setSignUp(signUp);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // TINTORA_SCREENSHOTS is a path given at build time, and mkpath creates it if it is
        // missing. The row "dark, create account" writes sign-in-dark-create.png.
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(w.window.grab().save(
            folder + QStringLiteral("/sign-in-%1-%2.png").arg(theme, signUp ? u"create" : u"sign-in")));
        QApplication::setPalette(QPalette());
    }

    void forgotPasswordOpensTheResetPage()
    {
        // The view is built after the variable is set, and the test expects exactly that one link
        // to be opened before unsetting it.
        qputenv("TINTORA_PASSWORD_RESET_URL", "https://example.org/reset");
        Login l;
        QTest::mouseClick(l.view.resetButton(), Qt::LeftButton);
        QCOMPARE(l.desktop.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/reset"))});
        qunsetenv("TINTORA_PASSWORD_RESET_URL");
    }
};

QTEST_MAIN(TestLoginView)
#include "tst_loginview.moc"
