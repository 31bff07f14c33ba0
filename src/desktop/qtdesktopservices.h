#pragma once

#include "desktopservices.h"

class DesktopNotifications;

// What every desktop does the same: clipboard, pointer and addresses through
// Qt, the preferred colour scheme through the desktop portal, messages through
// the notification server.
class QtDesktopServices : public DesktopServices
{
public:
    QtDesktopServices();
    ~QtDesktopServices() override;

    void setClipboardText(const QString &text) override;
    QPoint pointerPosition() const override;
    bool openUrl(const QUrl &url) override;
    std::unique_ptr<DesktopAppearance> createAppearance() override;
    void notify(const QString &text, const QColor &color) override;

private:
    std::unique_ptr<DesktopNotifications> m_notifications;
};
