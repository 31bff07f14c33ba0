#pragma once

#include "color/colorvalue.h"

#include <QWidget>

class ElidedLabel;
class FittingLabel;
class QLabel;
class QLineEdit;
class TileButton;
class TrailingHint;

// One colour of the tray panel: the colour as the card's face with its title,
// the shortcut that picks it, its hex and its name. The pencil turns the hex
// into a field; the checkmark or Return hands the typed text on unchanged.
// Its texts stay whole: a shortcut without room beside the title goes under
// it (the card grows where it needs two lines), the hex is set smaller where
// it must be, and a long name ends in "…" with the whole name as tool tip.
class ColorCard : public QWidget
{
    Q_OBJECT

public:
    explicit ColorCard(const QString &title, QWidget *parent = nullptr);

    void setColor(const ColorValue &color);
    // The hex as the picker state holds it; shown with one "#".
    void setHex(const QString &hex);
    void setName(const QString &name);
    // A shortcut's display text; empty hides the hint.
    void setShortcut(const QString &shortcut);

    bool isEditing() const { return m_editing; }
    QString shownHex() const;
    QString shortcutHint() const;
    // The face is 85 high, more where the shortcut needs the room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    TileButton *editButton() const { return m_editButton; }
    // The pencil's action: start editing, or confirm the edit.
    void toggleEditing();
    // Back to showing the hex, dropping what was typed.
    void cancelEditing();
    // Keeps the card's texts, field and button this far from one edge, where
    // something lies over the card (the tray panel's swap button).
    void setClearance(Qt::Edge edge, int pixels);

signals:
    void editingStarted();
    void saved(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setEditing(bool editing);
    void placeEditButton();
    void applyColors();
    // The texts' colour: black on a light card, white on a dark one.
    QColor ink() const;

    ColorValue m_color;
    QString m_hex;
    bool m_editing = false;
    QLabel *m_title;
    TrailingHint *m_shortcut;
    FittingLabel *m_hexLabel;
    QLineEdit *m_hexField;
    ElidedLabel *m_name;
    TileButton *m_editButton;
};
