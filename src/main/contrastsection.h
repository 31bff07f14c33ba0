#pragma once

#include <QWidget>

#include "color/colorvalue.h"

class ApcaLine;
class ColorPickerLogic;
class CompliancePill;
class DesktopServices;
class NearestPassingRow;
class QLabel;
class QToolButton;
class SettingsManager;
struct ThemeColors;

// The main window's contrast section: the WCAG ratio of the foreground and
// the background, green (as deep as the theme needs to read it) from the AA
// level for normal text up, the APCA line under it while that setting is on,
// the four pass/fail pills for normal and large text, and under them, while
// the pair fails AA for normal text, the nearest passing foregrounds. The eye
// button in its title row asks for the colour vision sheet. It follows the
// picker state.
class ContrastSection : public QWidget
{
    Q_OBJECT

public:
    ContrastSection(const SettingsManager &settings, const ColorPickerLogic &logic, DesktopServices &desktop,
                    QWidget *parent = nullptr);

    // Shows a ratio as the two colours would give it.
    void showRatio(double ratio);

    QString ratioText() const;
    QColor ratioColor() const { return m_ratioColor; }
    // "Normal" or "Large", "AA" or "AAA".
    CompliancePill *pill(const QString &group, const QString &level) const;
    ApcaLine *apcaLine() const { return m_apca; }
    NearestPassingRow *nearestPassingRow() const { return m_nearest; }
    QToolButton *colorVisionButton() const { return m_colorVision; }
    // What the APCA line and the suggestions add to the section's height,
    // as far as they are shown now.
    int extraHeight() const;

signals:
    void colorVisionRequested();
    // A suggested foreground was clicked.
    void foregroundChosen(const ColorValue &color);
    // The suggestions came or went (the APCA line follows its setting).
    void extraHeightChanged();

private:
    void updateColors();
    void applyTheme(const ThemeColors &colors);
    void applyRatioColor();

    const ColorPickerLogic &m_logic;
    double m_ratio = 1;
    QColor m_text;
    QColor m_ground;
    QColor m_ratioColor;
    QLabel *m_title;
    QLabel *m_ratioLabel;
    QToolButton *m_colorVision;
    ApcaLine *m_apca;
    NearestPassingRow *m_nearest;
    QLabel *m_compliance;
    QList<QLabel *> m_groupLabels;
    CompliancePill *m_normalAA;
    CompliancePill *m_normalAAA;
    CompliancePill *m_largeAA;
    CompliancePill *m_largeAAA;
};
