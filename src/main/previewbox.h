#pragma once

#include "color/colorvalue.h"
#include "dragbutton.h"

class TileButton;
class QVariantAnimation;

// One half of the main window's preview: a box of its own colour with its
// title, hex text, name and shortcut hint written in the other colour, so
// the pair reads as a contrast sample. A click copies the colour (the owner
// says in which notation), a drag carries the hex text, the pencil asks for
// a colour to be typed.
class PreviewBox : public DragButton
{
    Q_OBJECT

public:
    static constexpr int boxHeight = 100;

    // `roundedEdge`: the side whose corners follow the section's rounding.
    PreviewBox(const QString &title, Qt::Edge roundedEdge, QWidget *parent = nullptr);

    // `animated`: blend from the colours shown now, as after a swap.
    void setColors(const ColorValue &own, const ColorValue &other, bool animated = false);
    // The hex text as the picker state holds it, drawn as it is.
    void setHex(const QString &hex);
    void setName(const QString &name);
    // A shortcut's display text; empty hides the hint.
    void setShortcut(const QString &shortcut);

    QString title() const { return m_title; }
    QString hex() const { return m_hex; }
    QString name() const { return m_name; }
    QString shortcutHint() const { return m_shortcut; }
    // Where the hint is written (its top right corner), and in what font:
    // smaller than its 11 points where the box is short of room for it.
    QRect shortcutArea() const;
    QFont shortcutFont() const;
    ColorValue ownColor() const { return m_own; }
    ColorValue otherColor() const { return m_other; }
    TileButton *editButton() const { return m_edit; }

    QSize sizeHint() const override;

signals:
    void editRequested();

protected:
    QString dragText() const override { return m_hex; }
    ColorValue dragColor() const override { return m_own; }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateEditButton();
    void updateAccessibleName();
    // The colours drawn now: part way from the previous ones while blending.
    QColor shownOwn() const;
    QColor shownOther() const;

    QString m_title;
    Qt::Edge m_roundedEdge;
    ColorValue m_own = ColorValue::white();
    ColorValue m_other = ColorValue::black();
    ColorValue m_previousOwn = ColorValue::white();
    ColorValue m_previousOther = ColorValue::black();
    QString m_hex;
    QString m_name;
    QString m_shortcut;
    TileButton *m_edit;
    QVariantAnimation *m_blend;
};
