#pragma once

#include "picking/pickertarget.h"

#include <QObject>
#include <QPoint>
#include <memory>

class ColorPickerLogic;
class PickFailureNotice;
class DesktopServices;
class HistoryManager;
class ScreenSampler;
class SettingsManager;
struct ColorValue;

// Screen picks for the whole app, one at a time: the global shortcuts, the
// main window and the floating palette all start theirs here, so a second
// request while the magnifier is open changes nothing. A picked colour becomes
// the foreground or background (with the complementary rule), enters the
// history, is copied without "#" when automatic copying is on, and is
// confirmed with the toast where the pointer is, copied or not. A pick the
// desktop failed (not the user's cancel) is explained in a message.
class ScreenPick : public QObject
{
    Q_OBJECT

public:
    ScreenPick(ColorPickerLogic &logic, HistoryManager &history, SettingsManager &settings, DesktopServices &desktop,
               QObject *parent = nullptr);
    ~ScreenPick() override;

    // Starts a pick unless one is open already.
    void pickColor(PickerTarget target);
    bool isSampling() const { return m_currentSampler != nullptr; }
    PickFailureNotice &failureNotice() const { return *m_failureNotice; }

private:
    void finish(PickerTarget target, const ColorValue &color, const QPoint &at);

    ColorPickerLogic &m_logic;
    HistoryManager &m_history;
    SettingsManager &m_settings;
    DesktopServices &m_desktop;
    std::unique_ptr<ScreenSampler> m_currentSampler;
    PickFailureNotice *m_failureNotice;
};
