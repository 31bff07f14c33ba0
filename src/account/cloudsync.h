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
// after logging.
class CloudSync : public QObject
{
    Q_OBJECT

public:
    CloudSync(SettingsManager &settings, AuthManager &auth, QObject *parent = nullptr);

    // How a transfer ended.
    enum class Outcome { succeeded, nothingStored, failed, notSignedIn };
    using Callback = std::function<void(Outcome)>;

    // Without a session they do nothing. Each returns at once; `done` is told
    // how it ended.
    void saveLibraryToCloud(const Callback &done = {});
    void loadLibraryFromCloud(const Callback &done = {});
    void saveSettingsToCloud(const Callback &done = {});
    void loadSettingsFromCloud(const Callback &done = {});

private:
    bool isSignedIn(const Callback &done);
    void upload(const std::optional<QList<LibraryPalette>> &palettes, const std::optional<AppConfiguration> &config,
                const QString &successLine, const QString &failurePrefix, const Callback &done);
    // What a download applies, from the row's contents; empty when the row
    // holds nothing for this transfer.
    using DownloadApplier = std::function<std::function<void()>(const CloudSettings &)>;
    void download(const DownloadApplier &applier, const QString &successLine, const QString &failurePrefix,
                  const Callback &done);

    SettingsManager &m_settings;
    AuthManager &m_auth;
};
