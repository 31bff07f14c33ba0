#pragma once

#include <QWidget>
#include <optional>

class ColorChipView;
class EmptySlotButton;

// One My Palette slot: a filled slot is a chip that copies and drags its
// colour and clears on a right click (or Delete); an empty one is a dashed
// outline with a plus that asks for a colour. Both take dropped text.
class PaletteSlot : public QWidget
{
    Q_OBJECT

public:
    explicit PaletteSlot(int position, QWidget *parent = nullptr);

    // The stored text, or none; the text shows as its colour when it parses
    // strictly and as grey otherwise.
    void setHex(const std::optional<QString> &hex);
    void setShortcut(const QString &shortcut);

    bool isFilled() const;
    ColorChipView *chip() const { return m_chip; }
    EmptySlotButton *emptyButton() const { return m_empty; }

    // The text a drop stores: trimmed, without one leading "#".
    static QString droppedHex(const QString &text);

signals:
    void copyRequested(const QString &digits);
    void inputRequested();
    // `hex` empty: clear the slot.
    void storeRequested(const std::optional<QString> &hex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_position;
    ColorChipView *m_chip;
    EmptySlotButton *m_empty;
};
