/*
 * Presses the cloud buttons of the settings and library windows with QTest clicks against a local
 * backend. One account, signed up in initTestCase, is shared by every test. Each test builds one
 * or two Computer values, each with its own temporary preferences, settings, auth manager and
 * windows, then waits for the status label or the library capsule to show the outcome. What one
 * Computer uploads is checked on a second, both in its live settings and in its store reopened
 * from the file. Other tests cover the question asked before uploading values that could not be
 * read, and transfers while the backend is stopped.
 */
#include "account/authmanager.h"
#include "localbackend.h"
#include "picking/colorpickerlogic.h"
#include "platform/keycombination.h"
#include "settings/settingsmanager.h"
#include "settings_window/cloudsyncbox.h"
#include "settings_window/generalsettingstab.h"
#include "settings_window/settingsview.h"
#include "support/await.h"
#include "support/fakedesktop.h"
#include "support/temppreferences.h"
#include "windows/libraryview.h"
#include "windows/statuscapsule.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// One computer of a user: its own preferences, the settings window over
// them, and an account on the local backend.
struct Computer {
    // auth is built from preferences.store(), which works only because preferences is declared
    // before auth and so is constructed first.
    explicit Computer(const LocalBackend &backend)
        : auth(BackendConfig{backend.url(), QString::fromUtf8(backend.anonKey())}, preferences.store())
    { }

    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    AuthManager auth;
    FakeDesktopServices desktop;
    ColorPickerLogic logic;
    // The windows are declared last, because they take references to settings, auth, logic and
    // desktop, which must already exist.
    SettingsView view{settings, auth, logic, desktop};
    LibraryView library{settings, auth, desktop};

    CloudSyncBox *cloud() const { return view.generalTab()->cloudSyncBox(); }
    bool signIn(const QString &email, const QString &password)
    {
        // Blocks until the sign-in callback reports, and gives whether it succeeded.
        return await<Done>([&](const auto &done) { auth.signIn(email, password, done); }).ok();
    }
    // Clicks the button, then waits up to 15 seconds for the status text to differ from the text
    // it showed just after the click. On timeout the unchanged text is returned, so the caller's
    // comparison fails and shows the stale status.
    QString statusAfter(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        const QString waiting = cloud()->status()->text();
        if (!QTest::qWaitFor([&] { return cloud()->status()->text() != waiting; }, 15000))
            return waiting;
        return cloud()->status()->text();
    }
};

// Presses a library cloud button and waits for the capsule's message.
QString libraryStatusAfter(LibraryView &library, QPushButton *button)
{
    // Returns an empty string if no message shows within 15 seconds. A capsule still showing from
    // an earlier press would count as shown, which is why one test waits for it to hide first.
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return library.status()->isShowing(); }, 15000))
        return {};
    return library.status()->message();
}

// The question asked before an upload over values that could not be read,
// once it is open.
QMessageBox *question(QWidget *window)
{
    // Polls for up to 15 seconds until the first QMessageBox child of the window is visible, and
    // returns null otherwise.
    QMessageBox *box = nullptr;
    const bool asked = QTest::qWaitFor(
        [&] {
            box = window->findChild<QMessageBox *>();
            return box && box->isVisible();
        },
        15000);
    return asked ? box : nullptr;
}

// Answers the question with the button of that text.
void answer(QMessageBox *box, const QString &text)
{
    // Buttons are matched by their shown text, so custom buttons such as "Upload Anyway" can be
    // found as well as standard ones.
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return QTest::mouseClick(button, Qt::LeftButton);
    }
    // QFAIL outside a test function returns only from this helper; the calling test goes on with
    // the failure recorded.
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
}

bool sameSettings(const SettingsManager &a, const SettingsManager &b)
{
    // Shortcuts are compared separately because the configuration export does not cover them here.
    return a.exportConfiguration() == b.exportConfiguration() && a.exportShortcuts() == b.exportShortcuts();
}

// Builds the failure message for sameSettings: the configuration JSON, with the exported shortcut
// bytes read as UTF-8 strings under "exportedShortcuts", as compact JSON.
QByteArray describe(const SettingsManager &settings)
{
    QJsonObject all = settings.exportConfiguration().toJson();
    QJsonObject shortcuts;
    const QMap<QString, QByteArray> stored = settings.exportShortcuts();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        shortcuts.insert(it.key(), QString::fromUtf8(it.value()));
    all.insert(QStringLiteral("exportedShortcuts"), shortcuts);
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

} // namespace

// The cloud buttons of the settings and library windows against the local
// backend: what one computer uploads another downloads whole, and a failed
// transfer leaves every setting and the library as they were.
class TestCloudButtons : public QObject
{
    Q_OBJECT

    LocalBackend m_backend;
    // The one account that every test signs in to, so each test starts from whatever the previous
    // one left uploaded.
    const QString m_email = QStringLiteral("grace@example.com");
    const QString m_password = QStringLiteral("secret-grace");

private slots:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // This Computer exists only to sign up the account and is destroyed when initTestCase
        // ends.
        Computer first(m_backend);
        QVERIFY(await<Done>([&](const auto &done) { first.auth.signUp(m_email, m_password, done); }).ok());
    }

    void uploadThenDownloadOnAFreshComputer()
    {
        Computer first(m_backend);
        QVERIFY(first.signIn(m_email, m_password));
        first.settings.saveAppTheme(AppTheme::peachFuzz);
        first.settings.setWindowOpacity(0.65);
        first.settings.setAutoCopyHex(true);
        first.settings.saveShowContrastChecker(false);
        first.settings.saveAutoApplyComplementary(true);
        first.settings.saveSlotFormat(3, CopyFormat::opengl);
        first.settings.saveTrayIconStyle(TrayIconStyle::icon);
        // A copy format of one's own, over slot 2's notation.
        QCOMPARE(first.settings.saveCopyTemplate({QString(), QStringLiteral("Sass"), QStringLiteral("${name-slug}: #{hex};")}),
                 std::nullopt);
        first.settings.saveSlotTemplate(2, first.settings.copyTemplates().first().id);
        first.settings.shortcuts().setCombination(QStringLiteral("foregroundColor"),
                                                  KeyCombination::fromDisplayText(QStringLiteral("Ctrl+Alt+P")));
        QVERIFY(first.cloud()->uploadButton()->isEnabled());
        QCOMPARE(first.statusAfter(first.cloud()->uploadButton()), QStringLiteral("Settings saved to the cloud."));

        Computer second(m_backend);
        // Makes sure the values set above differ from a fresh computer's, so that matching after
        // the download proves something.
        QVERIFY(!sameSettings(first.settings, second.settings));
        // Before signing in there is nothing to press.
        QVERIFY(!second.cloud()->downloadButton()->isEnabled());
        QVERIFY(second.signIn(m_email, m_password));
        QVERIFY(second.cloud()->downloadButton()->isEnabled());
        QCOMPARE(second.statusAfter(second.cloud()->downloadButton()),
                 QStringLiteral("Settings loaded from the cloud."));
        // QTRY because the downloaded values may be applied after the status text changes.
        QTRY_VERIFY(sameSettings(first.settings, second.settings));
        QCOMPARE(second.settings.appTheme(), AppTheme::peachFuzz);
        QCOMPARE(second.settings.slot3Format(), CopyFormat::opengl);
        QCOMPARE(second.settings.slotChoice(2).label(), QStringLiteral("Sass"));
        QCOMPARE(second.settings.copyTemplates(), first.settings.copyTemplates());
        QCOMPARE(second.settings.shortcuts().displayText(QStringLiteral("foregroundColor")),
                 QStringLiteral("Ctrl+Alt+P"));
        // And stored on that computer, as the next start reads them.
        const auto stored = second.preferences.reopened();
        SettingsManager reread(*stored);
        QVERIFY2(sameSettings(first.settings, reread), describe(first.settings) + "\n" + describe(reread));
    }

    void libraryUploadThenDownloadOnAFreshComputer()
    {
        Computer first(m_backend);
        QVERIFY(first.signIn(m_email, m_password));
        first.settings.saveMyPaletteColor(0, QStringLiteral("F97316"));
        // A three-digit hex, which must make the round trip as it was written.
        first.settings.saveMyPaletteColor(4, QStringLiteral("ABC"));
        first.settings.addToLibrary(QStringLiteral("Sunset"), first.settings.myPalette());
        // A name with non-ASCII letters, an ampersand and spaces, which must survive the upload
        // and download.
        first.settings.addToLibrary(QStringLiteral("Ünïcode & spaces"), Palettes::defaultMyPalette());
        QVERIFY(first.library.uploadButton()->isEnabled());
        QCOMPARE(libraryStatusAfter(first.library, first.library.uploadButton()),
                 QStringLiteral("Library synced to cloud"));

        Computer second(m_backend);
        // A palette only on the second computer, which the download must remove: the whole list is
        // compared and exactly two rows remain.
        second.settings.addToLibrary(QStringLiteral("Only here"), Palettes::defaultMyPalette());
        QVERIFY(second.signIn(m_email, m_password));
        QCOMPARE(libraryStatusAfter(second.library, second.library.downloadButton()),
                 QStringLiteral("Library synced from cloud"));
        // The download replaces the library here, ids and all.
        QTRY_COMPARE(second.settings.libraryPalettes(), first.settings.libraryPalettes());
        QCOMPARE(second.library.rows().size(), 2);
        QCOMPARE(SettingsManager(*second.preferences.reopened()).libraryPalettes(), first.settings.libraryPalettes());
    }

    void uploadOverUnreadableValuesAsksFirst()
    {
        Computer first(m_backend);
        QVERIFY(first.signIn(m_email, m_password));
        first.settings.saveMyPaletteColor(0, QStringLiteral("ABCDEF"));
        QCOMPARE(first.statusAfter(first.cloud()->uploadButton()), QStringLiteral("Settings saved to the cloud."));
        // This version cannot read what is stored here now.
        first.preferences.store().setString(SettingsManager::myPaletteKey, QStringLiteral("garbage"));
        first.preferences.store().setString(QStringLiteral("Shortcut_slot2"), QStringLiteral("garbage"));

        // The refusal lists the unreadable keys, comma-separated, in the order given here.
        const QString refused = QStringLiteral("Not uploaded: MyPaletteColors, Shortcut_slot2 could not be read "
                                               "here, and an upload would replace the account's values with "
                                               "defaults.");
        QCOMPARE(first.statusAfter(first.cloud()->uploadButton()), refused);
        QMessageBox *box = question(&first.view);
        QVERIFY(box);
        QVERIFY(box->text().contains(QStringLiteral("MyPaletteColors, Shortcut_slot2")));
        // Cancel is the default, so pressing Enter does not upload defaults.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
        answer(box, QStringLiteral("Cancel"));
        // Time for any late status update to arrive; the status still reading as refused shows
        // Cancel sent nothing.
        QTest::qWait(200);
        QCOMPARE(first.cloud()->status()->text(), refused);

        Computer second(m_backend);
        QVERIFY(second.signIn(m_email, m_password));
        QCOMPARE(second.statusAfter(second.cloud()->downloadButton()),
                 QStringLiteral("Settings loaded from the cloud."));
        // The account still has the palette uploaded before the garbage was written.
        QTRY_COMPARE(second.settings.myPalette().value(0).hex.value_or(QString()), QStringLiteral("ABCDEF"));

        // Going ahead puts the defaults there.
        QTest::mouseClick(first.cloud()->uploadButton(), Qt::LeftButton);
        box = question(&first.view);
        QVERIFY(box);
        answer(box, QStringLiteral("Upload Anyway"));
        QTRY_COMPARE_WITH_TIMEOUT(first.cloud()->status()->text(), QStringLiteral("Settings saved to the cloud."),
                                  15000);
        QCOMPARE(second.statusAfter(second.cloud()->downloadButton()),
                 QStringLiteral("Settings loaded from the cloud."));
        QTRY_COMPARE(second.settings.myPalette(), Palettes::defaultMyPalette());
    }

    void libraryUploadOverAnUnreadableLibraryAsksFirst()
    {
        Computer first(m_backend);
        QVERIFY(first.signIn(m_email, m_password));
        first.settings.addToLibrary(QStringLiteral("Kept"), Palettes::defaultMyPalette());
        QCOMPARE(libraryStatusAfter(first.library, first.library.uploadButton()),
                 QStringLiteral("Library synced to cloud"));
        first.preferences.store().setString(SettingsManager::libraryKey, QStringLiteral("garbage"));
        // The capsule from the previous upload must hide first, or the next press would see it as
        // already shown.
        QTRY_VERIFY(!first.library.status()->isShowing());

        QCOMPARE(libraryStatusAfter(first.library, first.library.uploadButton()),
                 QStringLiteral("Library not uploaded"));
        QMessageBox *box = question(&first.library);
        QVERIFY(box);
        QVERIFY(box->text().startsWith(QStringLiteral("PaletteLibrary could not be read here")));
        answer(box, QStringLiteral("Cancel"));

        Computer second(m_backend);
        QVERIFY(second.signIn(m_email, m_password));
        QCOMPARE(libraryStatusAfter(second.library, second.library.downloadButton()),
                 QStringLiteral("Library synced from cloud"));
        // The cancelled upload left the account's library as "Kept".
        QTRY_COMPARE(second.settings.libraryPalettes().value(0).name, QStringLiteral("Kept"));
    }

    // Last: it stops the backend.
    void failedDownloadKeepsEverySetting()
    {
        Computer computer(m_backend);
        QVERIFY(computer.signIn(m_email, m_password));
        computer.settings.saveAppTheme(AppTheme::matchaLatte);
        computer.settings.setWindowOpacity(0.4);
        computer.settings.saveSlotFormat(1, CopyFormat::cmyk);
        // Taken before the backend stops; the configuration and the stored bytes are compared
        // against these after each failed transfer.
        const AppConfiguration before = computer.settings.exportConfiguration();
        const QByteArray storedBefore = computer.preferences.contents();

        m_backend.stop();
        QCOMPARE(computer.statusAfter(computer.cloud()->downloadButton()),
                 QStringLiteral("Could not load from the cloud; the settings here are unchanged."));
        // Time for any late change to land before the settings and file are checked.
        QTest::qWait(200);
        QVERIFY(computer.settings.exportConfiguration() == before);
        QCOMPARE(computer.preferences.contents(), storedBefore);
        QCOMPARE(computer.statusAfter(computer.cloud()->uploadButton()),
                 QStringLiteral("Could not save to the cloud. Check the connection and try again."));
        QVERIFY(computer.settings.exportConfiguration() == before);
        // The library window says so too, and keeps the library.
        computer.settings.addToLibrary(QStringLiteral("Kept"), Palettes::defaultMyPalette());
        const QList<LibraryPalette> library = computer.settings.libraryPalettes();
        QCOMPARE(libraryStatusAfter(computer.library, computer.library.downloadButton()),
                 QStringLiteral("Sync failed; the library here is unchanged"));
        QCOMPARE(computer.settings.libraryPalettes(), library);
    }
};

QTEST_MAIN(TestCloudButtons)
#include "tst_cloudbuttons.moc"
