#pragma once

#include <QColor>
#include <QObject>
#include <QString>

// Brief messages through the desktop's notification server
// (org.freedesktop.Notifications on the session bus): low urgency, kept out
// of the server's history, and each replacing the one before, so that a
// quick run of copies leaves one bubble.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // How long a message stays, as long as the copy toast.
    static constexpr int expireMs = 2600;

    // `color`, when valid, is drawn as the message's image (the toast's dot).
    void show(const QString &text, const QColor &color);

signals:
    // The server took the message (with its id), or none answered.
    void shown(uint id);
    void refused(const QString &error);

private:
    uint m_lastId = 0;
    bool m_toldMissing = false;
};
