#pragma once

#include <QWidget>

class ColorPickerLogic;
class CompliancePill;
class QLabel;
class SettingsManager;
struct ThemeColors;

// The main window's contrast section: the WCAG ratio of the foreground and
// the background, green (as deep as the theme needs to read it) from the AA
// level for normal text up, and the four pass/fail pills for normal and large
// text. It follows the picker state.
class ContrastSection : public QWidget
{
    Q_OBJECT

public:
    ContrastSection(const SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent = nullptr);

    // Shows a ratio as the two colours would give it.
    void showRatio(double ratio);

    QString ratioText() const;
    QColor ratioColor() const { return m_ratioColor; }
    // "Normal" or "Large", "AA" or "AAA".
    CompliancePill *pill(const QString &group, const QString &level) const;

private:
    void applyTheme(const ThemeColors &colors);
    void applyRatioColor();

    const ColorPickerLogic &m_logic;
    double m_ratio = 1;
    QColor m_text;
    QColor m_ground;
    QColor m_ratioColor;
    QLabel *m_title;
    QLabel *m_ratioLabel;
    QLabel *m_compliance;
    QList<QLabel *> m_groupLabels;
    CompliancePill *m_normalAA;
    CompliancePill *m_normalAAA;
    CompliancePill *m_largeAA;
    CompliancePill *m_largeAAA;
};
