#pragma once

#include "settings/apptheme.h"
#include "style/paintedtext.h"

#include <QAbstractButton>

// One theme to choose: a small swatch of the theme with its name under it,
// a white check on the swatch while it is the chosen one.
class ThemePreviewButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ThemePreviewButton(AppTheme theme, QWidget *parent = nullptr);

    AppTheme theme() const { return m_theme; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    QSize sizeHint() const override;
    // The theme's name under the swatch, as painted.
    PaintedText paintedName() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The check follows the chosen theme only: pressing the chosen swatch
    // again chooses it again instead of taking its check away.
    void nextCheckState() override { }

private:
    QRectF swatchRect() const;

    AppTheme m_theme;
};
