#pragma once

#include "color/passingcolor.h"
#include "dragbutton.h"
#include "style/paintedtext.h"

// One suggested foreground for a WCAG level ("AA", "AAA"): a rounded chip of
// the colour with its hex. A click asks to use it, a drag carries the hex, a
// right click asks to copy it. Where no lightness reaches the level it is a
// dimmed "None" whose tool tip says why, and does nothing.
class SuggestionChip : public DragButton
{
    Q_OBJECT

public:
    SuggestionChip(const QString &level, double requiredRatio, QWidget *parent = nullptr);

    void setSuggestion(const PassingColor &suggestion);
    std::optional<ColorValue> color() const { return m_color; }
    // "#RRGGBB", or empty for none.
    QString hex() const;
    QString level() const { return m_level; }
    // The hex (or "None") as painted, on the chip's face.
    PaintedText paintedText() const;

    QSize sizeHint() const override;

signals:
    void useRequested(const ColorValue &color);
    void copyRequested(const QString &hex);

protected:
    QString dragText() const override { return hex(); }
    ColorValue dragColor() const override { return m_color.value_or(ColorValue::white()); }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_level;
    double m_requiredRatio;
    std::optional<ColorValue> m_color;
};
