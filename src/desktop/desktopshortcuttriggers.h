#pragma once

#include <QHash>
#include <QObject>
#include <QString>

// The keys a desktop that keeps the global shortcuts itself reports for each
// shortcut name, written the desktop's way ("Ctrl+Shift+P"). Tintora only
// names the actions and suggests keys there; the desktop's settings decide.
class DesktopShortcutTriggers : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Empty when the desktop set no keys for `name`.
    QString description(const QString &name) const { return m_descriptions.value(name); }

    // Every name's description anew: names left out have none.
    void replace(const QHash<QString, QString> &descriptions);
    // Only the names given.
    void update(const QHash<QString, QString> &descriptions);

signals:
    void changed();

private:
    void set(QHash<QString, QString> descriptions);

    QHash<QString, QString> m_descriptions;
};
