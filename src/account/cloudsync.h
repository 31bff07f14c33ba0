#pragma once

#include "settings/appconfiguration.h"
#include "settings/palettes.h"

#include <QObject>
#include <functional>
#include <optional>

class AuthManager;
class SettingsManager;
struct CloudSettings;

// The four transfers between the settings store and the signed-in account:
// an upload packs the settings or the library into the user's row, a
// download replaces the local ones with the row's. Each starts only with a
// session, logs how it ended, and applies downloaded data on the main thread
// after logging. An upload refuses, unless forced, while a value it would
// carry could not be read here: it would put a fallback the user never had
// over the account's value.
class CloudSync : public QObject
{
    Q_OBJECT

public:
    CloudSync(SettingsManager &settings, AuthManager &auth, QObject *parent = nullptr);

    // How a transfer ended.
    enum class Outcome { succeeded, nothingStored, failed, notSignedIn, unreadableHere };
    using Callback = std::function<void(Outcome)>;

    // Without a session they do nothing. Each returns at once; `done` is told
    // how it ended.
    void saveLibraryToCloud(const Callback &done = {});
    void loadLibraryFromCloud(const Callback &done = {});
    void saveSettingsToCloud(const Callback &done = {});
    void loadSettingsFromCloud(const Callback &done = {});
    // The uploads going ahead over values here that could not be read: their
    // fallbacks replace the account's values.
    void saveLibraryToCloudAnyway(const Callback &done = {});
    void saveSettingsToCloudAnyway(const Callback &done = {});

    // The keys whose stored values an upload of the library or of the
    // settings would carry as fallbacks.
    QStringList unreadableLibraryKeys() const;
    QStringList unreadableSettingsKeys() const;
    // Why an upload was refused, naming those keys.
    static QString unreadableReason(const QStringList &keys);

private:
    bool isSignedIn(const Callback &done);
    void finishLater(const Callback &done, Outcome outcome);
    // Refuses while `unreadableKeys` names any value.
    void upload(const std::optional<QList<LibraryPalette>> &palettes, const std::optional<AppConfiguration> &config,
                const QStringList &unreadableKeys, const QString &successLine, const QString &failurePrefix,
                const Callback &done);
    void uploadLibrary(const QStringList &unreadableKeys, const Callback &done);
    void uploadSettings(const QStringList &unreadableKeys, const Callback &done);
    // What a download applies, from the row's contents; empty when the row
    // holds nothing for this transfer.
    using DownloadApplier = std::function<std::function<void()>(const CloudSettings &)>;
    void download(const DownloadApplier &applier, const QString &successLine, const QString &failurePrefix,
                  const Callback &done);

    SettingsManager &m_settings;
    AuthManager &m_auth;
};
