#pragma once

#include "color/colorvalue.h"

#include <QWidget>

class QLabel;
class SettingsManager;
struct ThemeColors;

// The APCA contrast of the foreground as text on the background: "APCA", the
// signed value ("Lc 63.1") and what it is good for ("Content text"). The
// value is green from |Lc| 75 (body text), in the accent ink from 45
// (headlines), red below, each deepened until it reads. Shown while the APCA
// setting is on.
class ApcaLine : public QWidget
{
    Q_OBJECT

public:
    // |Lc| from which the value is green, and from which it is in the accent.
    static constexpr double bodyTextLc = 75;
    static constexpr double headlineLc = 45;

    ApcaLine(const SettingsManager &settings, int textPixels, QWidget *parent = nullptr);

    void setColors(const ColorValue &foreground, const ColorValue &background);

    double lc() const { return m_lc; }
    QString valueText() const;
    QString levelText() const;
    QColor valueColor() const { return m_valueColor; }

private:
    void applyTheme(const ThemeColors &colors);
    void applyValueColor();

    const SettingsManager &m_settings;
    double m_lc = 0;
    QColor m_ground;
    QColor m_accentInk;
    QColor m_valueColor;
    QLabel *m_title;
    QLabel *m_level;
    QLabel *m_value;
};
