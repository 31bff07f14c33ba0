#pragma once

#include "desktop/screensampler.h"

#include <QDBusConnection>

// Picks through the desktop portal (org.freedesktop.portal.Screenshot,
// PickColor), which draws its own magnifier: the way on Wayland.
class PortalScreenSampler : public ScreenSampler
{
    Q_OBJECT

public:
    explicit PortalScreenSampler(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    void show(std::function<void(std::optional<ColorValue>)> done) override;

private:
    QDBusConnection m_bus;
};
