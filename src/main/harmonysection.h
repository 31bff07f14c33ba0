#pragma once

#include "color/colorvalue.h"

#include <QList>
#include <QWidget>

class ColorChipView;
class DesktopServices;
class QHBoxLayout;
class QLabel;
class SettingsManager;

// One row of harmony chips under its header ("Tone on Tone", "Tone and
// Tone"): a chip per colour sharing the width; a click copies the six
// digits with the toast, a drag carries them.
class HarmonySection : public QWidget
{
    Q_OBJECT

public:
    HarmonySection(const QString &title, const SettingsManager &settings, DesktopServices &desktop,
                   QWidget *parent = nullptr);

    void setColors(const QList<ColorValue> &colors);
    QList<ColorChipView *> chips() const { return m_chips; }

private:
    DesktopServices &m_desktop;
    QString m_title;
    QLabel *m_header;
    QHBoxLayout *m_row;
    QList<ColorChipView *> m_chips;
};
