#pragma once

#include "settings/apptheme.h"

#include <QWidget>

class ThemePreviewButton;

// Every theme as a preview button, in the themes' order. Tab enters the grid
// at the chosen theme; the arrow keys move between the themes and Space
// chooses the one with the keyboard.
class ThemeGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeGrid(QWidget *parent = nullptr);

    void setSelected(AppTheme theme);
    QList<ThemePreviewButton *> buttons() const { return m_buttons; }

signals:
    void themeChosen(AppTheme theme);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<ThemePreviewButton *> m_buttons;
    int m_columns = 1;
};
