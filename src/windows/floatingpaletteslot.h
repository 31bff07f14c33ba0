#pragma once

#include <QAbstractButton>
#include <optional>

// One My Palette slot of the floating palette, 32 × 32 with its number: a
// filled slot in its colour (a click copies it), an empty one a dashed outline.
class FloatingPaletteSlot : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FloatingPaletteSlot(int position, QWidget *parent = nullptr);

    void setHex(const std::optional<QString> &hex);
    std::optional<QString> hex() const { return m_hex; }
    bool isFilled() const { return m_hex && !m_hex->isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_position;
    std::optional<QString> m_hex;
};
