/*
 * Runs the account transfers. Each public save or load picks its data, its log lines and either
 * the keys that could not be read or none, then goes through upload or download. Those check for a
 * session first and report one Outcome to the callback. Uploads pass the palettes or the
 * configuration to AuthManager, with the other left empty. Downloads fetch the row and ask an
 * applier what to run. Refusals made before any request are reported on a later event-loop turn,
 * and failures are reported from inside AuthManager's completion.
 */
#include "cloudsync.h"

#include "authmanager.h"
#include "platform/log.h"
#include "settings/settingsmanager.h"

#include <QTimer>

namespace {

// Calls done straight away, and only when one was given, since every public callback defaults to
// empty.
void finish(const CloudSync::Callback &done, CloudSync::Outcome outcome)
{
    if (done)
        done(outcome);
}

} // namespace

CloudSync::CloudSync(SettingsManager &settings, AuthManager &auth, QObject *parent)
    : QObject(parent), m_settings(settings), m_auth(auth)
{ }

// A zero-length timer bound to this lets the caller's call return first, and it drops the outcome
// if the CloudSync is destroyed before then.
void CloudSync::finishLater(const Callback &done, Outcome outcome)
{
    if (done)
        QTimer::singleShot(0, this, [done, outcome] { done(outcome); });
}

// Without a session it reports notSignedIn itself, so a caller that gets false only returns.
bool CloudSync::isSignedIn(const Callback &done)
{
    if (m_auth.session())
        return true;
    finishLater(done, Outcome::notSignedIn);
    return false;
}

QStringList CloudSync::unreadableLibraryKeys() const { return m_settings.unreadableLibraryKeys(); }

QStringList CloudSync::unreadableSettingsKeys() const { return m_settings.unreadableConfigurationKeys(); }

// With one key "x" this reads "x could not be read here, and an upload would replace the account's
// value with a default."; with "x" and "y" it becomes "x, y … values with defaults."
QString CloudSync::unreadableReason(const QStringList &keys)
{
    return QStringLiteral("%1 could not be read here, and an upload would replace the account's %2 with %3.")
        .arg(keys.join(QStringLiteral(", ")), keys.size() == 1 ? QStringLiteral("value") : QStringLiteral("values"),
             keys.size() == 1 ? QStringLiteral("a default") : QStringLiteral("defaults"));
}

void CloudSync::upload(const std::optional<QList<LibraryPalette>> &palettes,
                       const std::optional<AppConfiguration> &config, const QStringList &unreadableKeys,
                       const QString &successLine, const QString &failurePrefix, const Callback &done)
{
    if (!isSignedIn(done))
        return;
    // Nothing is sent, so nothing failed: the caller says why.
    if (!unreadableKeys.isEmpty())
        return finishLater(done, Outcome::unreadableHere);
    // The lambda copies done and both log texts, since it runs after this call has returned.
    m_auth.saveUserSettingsToCloud(palettes, config, [=](const Result<Done> &result) {
        if (!result.ok()) {
            Log::failure(failurePrefix + result.error().description);
            return finish(done, Outcome::failed);
        }
        Log::info(successLine);
        finish(done, Outcome::succeeded);
    });
}

void CloudSync::download(const DownloadApplier &applier, const QString &successLine, const QString &failurePrefix,
                         const Callback &done)
{
    if (!isSignedIn(done))
        return;
    // this is captured only as the context of the deferred apply, which is dropped if the
    // CloudSync is gone.
    m_auth.fetchUserSettings(
        [this, applier, successLine, failurePrefix, done](const Result<std::optional<CloudSettings>> &result) {
            if (!result.ok()) {
                Log::failure(failurePrefix + result.error().description);
                return finish(done, Outcome::failed);
            }
            // A missing row (empty optional) and an applier that returns nothing both end as
            // nothingStored, with no log line.
            const std::function<void()> apply = result.value() ? applier(*result.value()) : std::function<void()>();
            if (!apply)
                return finish(done, Outcome::nothingStored);
            Log::info(successLine);
            // The change runs on a later event-loop turn after the success line is logged, and
            // done hears succeeded only once apply has run.
            QTimer::singleShot(0, this, [apply, done] {
                apply();
                finish(done, Outcome::succeeded);
            });
        });
}

void CloudSync::uploadLibrary(const QStringList &unreadableKeys, const Callback &done)
{
    // The library is passed with no configuration, so this upload carries only palettes.
    upload(m_settings.libraryPalettes(), std::nullopt, unreadableKeys,
           QStringLiteral("Library saved to cloud successfully"), QStringLiteral("Failed to save library to cloud: "),
           done);
}

void CloudSync::uploadSettings(const QStringList &unreadableKeys, const Callback &done)
{
    upload(std::nullopt, m_settings.exportConfiguration(), unreadableKeys,
           QStringLiteral("Settings saved to cloud successfully"), QStringLiteral("Failed to save settings to cloud: "),
           done);
}

void CloudSync::saveLibraryToCloud(const Callback &done) { uploadLibrary(unreadableLibraryKeys(), done); }

void CloudSync::saveSettingsToCloud(const Callback &done) { uploadSettings(unreadableSettingsKeys(), done); }

// Forced uploads pass an empty key list, so upload never refuses them as unreadableHere.
void CloudSync::saveLibraryToCloudAnyway(const Callback &done) { uploadLibrary({}, done); }

void CloudSync::saveSettingsToCloudAnyway(const Callback &done) { uploadSettings({}, done); }

void CloudSync::loadLibraryFromCloud(const Callback &done)
{
    // A row without a library gives an empty one, which replaces the local library.
    download(
        [this](const CloudSettings &cloud) {
            // The palettes are copied into the closure, because it runs after the fetch callback
            // has returned.
            return std::function<void()>([this, palettes = cloud.palettes] { m_settings.replaceLibrary(palettes); });
        },
        QStringLiteral("Library loaded from cloud successfully"), QStringLiteral("Failed to load library from cloud: "),
        done);
}

void CloudSync::loadSettingsFromCloud(const Callback &done)
{
    download(
        [this](const CloudSettings &cloud) {
            // Unlike the library, a row without settings gives nothing to apply, so the local
            // settings stay and the caller hears nothingStored.
            if (!cloud.config)
                return std::function<void()>();
            return std::function<void()>([this, config = *cloud.config] { m_settings.importConfiguration(config); });
        },
        QStringLiteral("Settings loaded from cloud successfully"),
        QStringLiteral("Failed to load settings from cloud: "), done);
}
