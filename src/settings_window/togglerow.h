#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class ToggleSwitch;
struct ThemeColors;

// One on/off setting: its title and a line saying what it does, and the
// switch at the far end. The switch carries the title for screen readers.
class ToggleRow : public QWidget
{
    Q_OBJECT

public:
    ToggleRow(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    ToggleSwitch *toggle() const { return m_switch; }
    bool isOn() const;
    // Without sending `toggled`.
    void setOn(bool on);
    // Off: the row cannot be switched and shows at half strength.
    void setAvailable(bool available);
    // For good: the switch cannot be used, and the line under the title says
    // why, at full strength so that it reads.
    void setUnavailable(const QString &reason);
    void applyTheme(const ThemeColors &colors);

signals:
    // The user flipped the switch.
    void toggled(bool on);

private:
    QLabel *m_title;
    QLabel *m_subtitle;
    ToggleSwitch *m_switch;
    QGraphicsOpacityEffect *m_dim;
};
