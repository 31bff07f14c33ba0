#pragma once

#include "color/colorvalue.h"
#include "color/visionsimulation.h"

#include <QDialog>

class ColorPickerLogic;
class CompliancePill;
class QLabel;
class SettingsManager;
struct ThemeColors;

// The sheet over the main window that shows the foreground on the background
// as people with each colour-vision deficiency see them: per deficiency a
// sample "Aa" in the simulated colours, their WCAG ratio and the AA pill for
// normal text. Worked out when it opens and on each change of colour while it
// is open. Escape or a click outside it closes it.
class ColorVisionSheet : public QDialog
{
    Q_OBJECT

public:
    ColorVisionSheet(const SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent);

    // Shows the sheet over its parent window.
    void open() override;

    // "12.43:1", in the order of allVisionDeficiencies.
    QStringList ratioTexts() const;
    CompliancePill *pill(VisionDeficiency deficiency) const;
    // The simulated foreground and background of a row's sample.
    std::pair<ColorValue, ColorValue> sampleColors(VisionDeficiency deficiency) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Row {
        VisionDeficiency deficiency;
        QWidget *sample;
        QLabel *name;
        QLabel *cause;
        QLabel *ratio;
        CompliancePill *pill;
    };

    void followColors();
    void recompute();
    void applyTheme(const ThemeColors &colors);

    const ColorPickerLogic &m_logic;
    QLabel *m_title;
    QList<Row> m_rows;
};
