#pragma once

#include <QPointer>
#include <QWidget>

class ColorPickerLogic;
class DesktopServices;
class FloatingColorHalf;
class FloatingPaletteSlot;
class QToolButton;
class SettingsManager;
class ShortcutHelpView;

// The floating palette's content: both colours as halves that copy their hex
// with a click, and under them My Palette's five numbered slots, the button
// that lists the assigned shortcuts and the lock that pins the panel.
class FloatingPaletteView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int minimumWidth = 330;
    static constexpr int minimumHeight = 130;

    FloatingPaletteView(ColorPickerLogic &logic, SettingsManager &settings, DesktopServices &desktop,
                        QWidget *parent = nullptr);
    ~FloatingPaletteView() override;

    FloatingColorHalf *foregroundHalf() const { return m_foreground; }
    FloatingColorHalf *backgroundHalf() const { return m_background; }
    QList<FloatingPaletteSlot *> paletteSlots() const { return m_slots; }
    QToolButton *shortcutsButton() const { return m_shortcuts; }
    QToolButton *lockButton() const { return m_lock; }
    // The shortcut list, while it is open.
    ShortcutHelpView *shortcutList() const;
    void setShortcutListShown(bool shown);

signals:
    void lockToggled(bool locked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void copy(const QString &hex);
    void updateColors();
    void updateSlots();
    void updateLock();

    ColorPickerLogic &m_logic;
    SettingsManager &m_settings;
    DesktopServices &m_desktop;
    FloatingColorHalf *m_foreground;
    FloatingColorHalf *m_background;
    QList<FloatingPaletteSlot *> m_slots;
    QToolButton *m_shortcuts;
    QToolButton *m_lock;
    QPointer<ShortcutHelpView> m_list;
};
