/*
 * Forwards each storage call to a PreferencesStore that it points to but does not own, so the
 * store must outlive this object.
 */
#include "userdefaultsstorage.h"

#include "platform/preferencesstore.h"

void UserDefaultsStorage::store(const QString &key, const QByteArray &value) { m_preferences->setBytes(key, value); }

std::optional<QByteArray> UserDefaultsStorage::retrieve(const QString &key) const { return m_preferences->bytes(key); }

void UserDefaultsStorage::remove(const QString &key) { m_preferences->remove(key); }

void UserDefaultsStorage::reload() { m_preferences->reload(); }

void UserDefaultsStorage::watch(const QString &key, QObject *context, const std::function<void()> &changed)
{
    // Each valueChanged is filtered down to the one key; the connection lasts until context is
    // destroyed, so each watch call adds another listener.
    QObject::connect(m_preferences, &PreferencesStore::valueChanged, context,
                     [key, changed](const QString &changedKey) {
                         if (changedKey == key)
                             changed();
                     });
}
