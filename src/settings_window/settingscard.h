#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;
class RoundedPanel;
struct ThemeColors;

// A titled group of settings: the title above a raised panel of the theme's
// section colour that holds the group's controls.
class SettingsCard : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsCard(const QString &title, QWidget *parent = nullptr);

    QVBoxLayout *content() const;
    void applyTheme(const ThemeColors &colors);

private:
    QLabel *m_title;
    RoundedPanel *m_panel;
};
