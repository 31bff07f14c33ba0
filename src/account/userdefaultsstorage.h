#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class PreferencesStore;
class QObject;

// Where the backend client keeps its session: byte values in the user's
// preferences (a file private to the user).
class UserDefaultsStorage
{
public:
    explicit UserDefaultsStorage(PreferencesStore &preferences) : m_preferences(&preferences) { }

    void store(const QString &key, const QByteArray &value);
    // Nothing when the key is absent or holds no byte value.
    std::optional<QByteArray> retrieve(const QString &key) const;
    void remove(const QString &key);
    // Takes in what another process (the command line) wrote to the file
    // since; `changed` below hears of each key that changed.
    void reload();
    // Calls `changed` whenever the value of `key` changes, by a write here or
    // found in the file, for as long as `context` lives.
    void watch(const QString &key, QObject *context, const std::function<void()> &changed);

private:
    PreferencesStore *m_preferences;
};
