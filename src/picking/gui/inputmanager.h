#pragma once

#include "platform/shortcuttype.h"

#include <QObject>
#include <memory>

class ColorPickerLogic;
class DesktopServices;
class GlobalShortcuts;
class ScreenPick;
class SettingsManager;

// Connects the twelve global shortcuts to the picker state: screen picks into
// the foreground or background (through the app's one screen pick), copies of the
// foreground in a quick-copy notation or of a My Palette colour, and the
// always-on-top switch (not offered where the desktop stacks the windows).
// The command line's actions arrive here too.
class InputManager : public QObject
{
    Q_OBJECT

public:
    InputManager(ColorPickerLogic &logic, SettingsManager &settings, DesktopServices &desktop, ScreenPick &screenPick,
                 QObject *parent = nullptr);
    ~InputManager() override;

    // Registers the shortcut handlers; once, right after construction.
    void setupMonitors();

    // What a press of the shortcut does.
    void handleShortcut(ShortcutType type);
    // The same by shortcut name; false for a name that is none.
    bool handleAction(const QString &name);

private:
    void copySlotValue(int index);
    void copyPaletteColor(int index);

    ColorPickerLogic &m_logic;
    SettingsManager &m_settings;
    DesktopServices &m_desktop;
    ScreenPick &m_screenPick;
    std::unique_ptr<GlobalShortcuts> m_shortcuts;
};
