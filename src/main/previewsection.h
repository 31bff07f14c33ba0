#pragma once

#include "picking/colorinput.h"

#include <QWidget>

class ColorPickerLogic;
class DesktopServices;
class PreviewBox;
class SettingsManager;
class ShortcutHints;
class SwapButton;
struct ThemeColors;

// The foreground and background side by side, each written in the other's
// colour, with the swap button over the seam. A click on a box copies it in
// its notation with the toast.
class PreviewSection : public QWidget
{
    Q_OBJECT

public:
    PreviewSection(SettingsManager &settings, ColorPickerLogic &logic, DesktopServices &desktop,
                   QWidget *parent = nullptr);

    PreviewBox *foregroundBox() const { return m_foreground; }
    PreviewBox *backgroundBox() const { return m_background; }
    SwapButton *swapButton() const { return m_swap; }

signals:
    // A box's pencil: the colour-input sheet for `target`, starting from `hex`.
    void editRequested(const InputTarget &target, const QString &hex);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateColors(bool animated = false);
    void updateTexts();
    void updateShortcuts();
    void applyTheme(const ThemeColors &colors);
    void copy(bool foreground);

    SettingsManager &m_settings;
    ColorPickerLogic &m_logic;
    DesktopServices &m_desktop;
    ShortcutHints *m_shortcutHints;
    PreviewBox *m_foreground;
    PreviewBox *m_background;
    QWidget *m_outline;
    SwapButton *m_swap;
    bool m_swapping = false;
};
