#include "shortcutstore.h"

#include "log.h"
#include "preferencesstore.h"

ShortcutStore::ShortcutStore(PreferencesStore &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences)
{
    // Every store over the same preferences hears of every change, including
    // those made through another store or read back from another process.
    connect(&preferences, &PreferencesStore::valueChanged, this, [this](const QString &key) {
        static const QString prefix = preferencesKey(QString());
        if (key.startsWith(prefix))
            emit combinationChanged(key.mid(prefix.size()));
    });
}

QString ShortcutStore::preferencesKey(const QString &name) { return QStringLiteral("Shortcut_") + name; }

std::optional<KeyCombination> ShortcutStore::combination(const QString &name) const
{
    const auto json = m_preferences.string(preferencesKey(name));
    if (!json)
        return std::nullopt;
    return KeyCombination::fromJson(json->toUtf8());
}

bool ShortcutStore::isUnreadable(const QString &name) const
{
    return m_preferences.contains(preferencesKey(name)) && !combination(name);
}

void ShortcutStore::setCombination(const QString &name, const std::optional<KeyCombination> &combination)
{
    // A stored combination this version cannot read may be one that another
    // (later) version wrote: it is kept aside rather than overwritten.
    const QString key = preferencesKey(name);
    if (isUnreadable(name)) {
        if (const auto copy = m_preferences.keepUnreadable(key))
            Log::failure(QStringLiteral("ShortcutStore: Could not read %1; kept a copy under %2").arg(key, *copy));
    }
    if (combination)
        m_preferences.setString(key, QString::fromUtf8(combination->toJson()));
    else
        m_preferences.remove(key);
}

void ShortcutStore::reset(const QStringList &names)
{
    for (const QString &name : names)
        setCombination(name, std::nullopt);
}

QString ShortcutStore::displayText(const QString &name) const
{
    const auto keys = combination(name);
    return keys ? keys->displayText() : QString();
}
