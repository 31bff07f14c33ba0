#pragma once

#include "desktoptools.h"

#include <QProcess>
#include <QRect>
#include <QUrl>

// The bystander program, running: another program's window the user works
// in, with a count of the keys and clicks it got and the texts dropped on it.
// Given `dragText`, a press on it drags that text out.
class BystanderProcess
{
public:
    explicit BystanderProcess(const QRect &geometry, const QString &dragText = {}) : m_geometry(geometry)
    {
        QStringList arguments{QString::number(geometry.x()), QString::number(geometry.y()),
                              QString::number(geometry.width()), QString::number(geometry.height())};
        if (!dragText.isNull())
            arguments << QString::fromLatin1(QUrl::toPercentEncoding(dragText));
        m_process.start(QStringLiteral(TINTORA_BYSTANDER), arguments);
    }
    ~BystanderProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Waits until the window is on screen; its X window id, or nothing.
    QString waitUntilShown()
    {
        return QTest::qWaitFor([this] { return read(), !m_window.isEmpty(); }, 10000) ? m_window : QString();
    }
    int keys() { return read(), m_keys; }
    int clicks() { return read(), m_clicks; }
    QStringList drops() { return read(), m_drops; }
    QPoint centre() const { return m_geometry.center(); }

private:
    void read()
    {
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line == "key")
                ++m_keys;
            else if (line == "click")
                ++m_clicks;
            else if (line.startsWith("drop "))
                m_drops << QUrl::fromPercentEncoding(line.mid(5));
            else if (line.startsWith("ready "))
                m_window = QString::fromLatin1(line.mid(6));
        }
    }

    QRect m_geometry;
    QProcess m_process;
    QString m_window;
    int m_keys = 0;
    int m_clicks = 0;
    QStringList m_drops;
};
