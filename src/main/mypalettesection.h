#pragma once

#include <QList>
#include <QWidget>

class DesktopServices;
class PaletteSlot;
class QPushButton;
class QLabel;
class SettingsManager;
class ShortcutHints;

// The five My Palette slots on a soft panel, with the button that opens the
// palette library. Slots store through the settings' palette operation.
class MyPaletteSection : public QWidget
{
    Q_OBJECT

public:
    MyPaletteSection(SettingsManager &settings, DesktopServices &desktop, QWidget *parent = nullptr);

    QList<PaletteSlot *> paletteSlots() const { return m_slots; }
    QPushButton *libraryButton() const { return m_library; }

signals:
    // An empty slot asks for a colour to be typed.
    void inputRequested(int position);
    void libraryRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateSlots();
    void updateShortcuts();

    SettingsManager &m_settings;
    DesktopServices &m_desktop;
    ShortcutHints *m_shortcutHints;
    QLabel *m_header;
    QPushButton *m_library;
    QList<PaletteSlot *> m_slots;
};
