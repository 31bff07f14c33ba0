#pragma once

#include "account/authmanager.h"
#include "localbackend.h"
#include "platform/preferencesstore.h"
#include "platform/singleinstance.h"
#include "support/await.h"
#include "support/tempconfig.h"
#include "support/tintoraprocess.h"

#include <QJsonDocument>
#include <memory>

// One user of the local backend: a preferences file of their own and an
// account manager over it.
struct AccountUser {
    AccountUser(const LocalBackend &backend, const QString &name)
        : email(name + QStringLiteral("@example.com")),
          password(QStringLiteral("secret-") + name),
          config{backend.url(), QString::fromUtf8(backend.anonKey())}
    {
        preferences = std::make_unique<PreferencesStore>(dir.path() + QStringLiteral("/") + name
                                                         + QStringLiteral(".conf"));
        auth = std::make_unique<AuthManager>(config, *preferences);
    }

    Result<Done> signUp()
    {
        return await<Done>([this](const auto &done) { auth->signUp(email, password, done); });
    }
    Result<Done> signIn()
    {
        return await<Done>([this](const auto &done) { auth->signIn(email, password, done); });
    }

    // Simulates a restart: a new account manager over the same preferences.
    void restart() { auth = std::make_unique<AuthManager>(config, *preferences); }

    QTemporaryDir dir;
    QString email;
    QString password;
    BackendConfig config;
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<AuthManager> auth;
};

// The session stored in a preferences file, as another process reads it.
inline std::optional<Session> storedSession(const QString &file, const QString &key)
{
    const auto bytes = PreferencesStore(file).bytes(key);
    return bytes ? Session::fromJson(QJsonDocument::fromJson(*bytes).object()) : std::nullopt;
}

// A running Tintora as far as the account goes: an account manager over the
// preferences of a home of its own, and, once listening, the socket the
// command line announces its changes on, which reads the file again as the
// app does.
struct AccountApp {
    explicit AccountApp(const LocalBackend &backend)
        : config{backend.url(), QString::fromUtf8(backend.anonKey())},
          preferences(home.path() + QStringLiteral("/Tintora/Tintora.conf")),
          auth(config, preferences),
          instance(runtime.path() + QStringLiteral("/tintora.socket"))
    {
        QObject::connect(&instance, &SingleInstance::preferencesChanged, &preferences,
                         [this] { preferences.reload(); });
    }

    bool listen() { return instance.listen(); }
    Result<Done> signIn(const QString &email, const QString &password)
    {
        return await<Done>([&](const auto &done) { auth.signIn(email, password, done); });
    }
    std::optional<Session> stored() { return storedSession(preferences.filePath(), auth.client().storageKey()); }

    // The command line of the same user, beside the app.
    TintoraRun tintora(const QStringList &arguments, const QByteArray &input = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("TINTORA_BACKEND_URL"), config.url.toString());
        environment.insert(QStringLiteral("TINTORA_BACKEND_KEY"), config.anonKey);
        return runTintora(arguments, input, environment);
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    BackendConfig config;
    PreferencesStore preferences;
    AuthManager auth;
    SingleInstance instance;
};
