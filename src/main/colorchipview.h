#pragma once

#include "dragbutton.h"

// One swatch of the harmony rows and of My Palette: a rounded chip of its
// colour showing, in a colour that reads on it, its six hex digits under the
// pointer and otherwise the shortcut that copies it. A click copies the
// digits; a drag carries `dragText`.
class ColorChipView : public DragButton
{
    Q_OBJECT

public:
    static constexpr int chipHeight = 36;

    explicit ColorChipView(QWidget *parent = nullptr);

    // The text drawn on a chip of `color`: the hue opposite for a coloured
    // chip, black or white for a grey (saturation under 0.05) by its brightness.
    static ColorValue complementaryColor(const ColorValue &color);

    void setColor(const ColorValue &color);
    ColorValue color() const { return m_color; }
    // Six upper-case digits, no "#".
    QString hexDigits() const;
    // A shortcut's display text; empty shows nothing.
    void setShortcut(const QString &shortcut);
    QString shortcut() const { return m_shortcut; }
    void setDragText(const QString &text) { m_dragText = text; }
    // What the chip shows on its face now.
    QString faceText() const;
    bool isHovering() const { return m_hovering; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString dragText() const override { return m_dragText; }
    ColorValue dragColor() const override { return m_color; }
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ColorValue m_color = ColorValue::white();
    QString m_shortcut;
    QString m_dragText;
    bool m_hovering = false;
};
