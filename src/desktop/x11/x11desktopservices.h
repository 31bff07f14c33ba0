#pragma once

#include "desktop/qtdesktopservices.h"
#include "desktop/shortcutconflicts.h"

#include <memory>

class MagnifierWindowPool;

// An X11 session: the screen may always be read, keys are grabbed by us.
class X11DesktopServices : public QtDesktopServices
{
public:
    X11DesktopServices();
    ~X11DesktopServices() override;

    bool canCaptureScreen() const override { return true; }
    std::unique_ptr<ScreenSampler> createSampler() override;
    void prepareSampler() override;
    const ShortcutConflicts *shortcutConflicts() const override { return &m_shortcutConflicts; }
    std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutStore &store) override;
    void keepAboveOnEveryWorkspace(QWindow *window) override;
    void bringForward(QWidget *window, const QByteArray &launchToken) override;
    bool drawsTranslucentWindows() const override;

private:
    ShortcutConflicts m_shortcutConflicts;
    // Shared with the samplers, which may outlive these services.
    std::shared_ptr<MagnifierWindowPool> m_magnifiers;
};
