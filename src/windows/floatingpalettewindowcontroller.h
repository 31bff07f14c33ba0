#pragma once

#include <QObject>
#include <QPointer>

class ColorPickerLogic;
class DesktopServices;
class FloatingPalettePanel;
class FloatingPaletteView;
class QPropertyAnimation;
class SettingsManager;

// Owns the floating palette: made on first use, shown and hidden but never
// destroyed while the application runs, so it stays where the user left it.
// Each showing starts with a fresh view (the shortcut list closed).
class FloatingPaletteWindowController : public QObject
{
    Q_OBJECT

public:
    explicit FloatingPaletteWindowController(DesktopServices &desktop, QObject *parent = nullptr);
    ~FloatingPaletteWindowController() override;

    void show(ColorPickerLogic &logic, SettingsManager &settings);
    // The main window's header button: hides the panel when shown, else shows it.
    void toggle(ColorPickerLogic &logic, SettingsManager &settings);
    bool isVisible() const;
    // Fades the panel while the pointer is over it (where the desktop lets a
    // window set its opacity).
    void setHover(bool hovering);
    bool isHovering() const { return m_hovering; }

    FloatingPalettePanel *panel() const { return m_panel; }
    FloatingPaletteView *view() const;

private:
    FloatingPalettePanel *ensurePanel();

    DesktopServices &m_desktop;
    QPointer<SettingsManager> m_settings;
    FloatingPalettePanel *m_panel = nullptr;
    QPointer<FloatingPaletteView> m_view;
    // None where the desktop sets the opacity.
    QPropertyAnimation *m_fade = nullptr;
    bool m_hovering = false;
    bool m_placed = false;
};
