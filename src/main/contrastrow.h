#pragma once

#include "color/colorvalue.h"

#include <QWidget>

class ApcaLine;
class ComplianceBadge;
class QLabel;
class QToolButton;
class SettingsManager;

// The contrast ratio of two colours, the APCA line under it while that
// setting is on, and the four WCAG verdicts: normal and large text, each at
// AA and AAA. The eye button beside the title asks for the colour vision sheet.
class ContrastRow : public QWidget
{
    Q_OBJECT

public:
    explicit ContrastRow(const SettingsManager &settings, QWidget *parent = nullptr);

    void setColors(const ColorValue &foreground, const ColorValue &background);

    QString ratioText() const;
    // "Normal AA", "Normal AAA", "Large AA", "Large AAA".
    bool passes(const QString &group, const QString &level) const;
    ApcaLine *apcaLine() const { return m_apca; }
    QToolButton *colorVisionButton() const { return m_colorVision; }

signals:
    void colorVisionRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyRatioColor();
    void applySymbolColor();

    double m_ratio = 1;
    QLabel *m_ratioLabel;
    QToolButton *m_colorVision;
    ApcaLine *m_apca;
    ComplianceBadge *m_normalAA;
    ComplianceBadge *m_normalAAA;
    ComplianceBadge *m_largeAA;
    ComplianceBadge *m_largeAAA;
};
