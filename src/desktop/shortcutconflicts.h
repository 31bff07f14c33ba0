#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

// The shortcut names whose recorded keys another program holds, so that they
// start nothing here (on X11 the program that grabbed them first keeps them).
// A name leaves the set as soon as its keys are taken after all: recorded
// again, or at the next start, once the other program let go.
class ShortcutConflicts : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool contains(const QString &name) const { return m_names.contains(name); }
    // Those of the twelve actions, in their order.
    QStringList names() const;
    void set(const QSet<QString> &names);

signals:
    void changed();

private:
    QSet<QString> m_names;
};
