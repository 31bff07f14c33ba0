#pragma once

#include <QAbstractButton>

// A small icon button on a rounded tile of its own colour, as the colour
// cards' pencils are: the tile and the symbol follow the card's colours, so
// they are painted rather than styled (a style sheet per colour change costs
// milliseconds). Pressed it dims; with the keyboard focus it shows a ring.
class TileButton : public QAbstractButton
{
    Q_OBJECT

public:
    // `symbolSize` is the icon's side, `padding` the tile's margin around it.
    TileButton(int symbolSize, int padding, QWidget *parent = nullptr);

    // `symbol` is an icon name; `tile` invalid draws no tile.
    void setLook(const QString &symbol, const QColor &ink, const QColor &tile);
    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_symbolSize;
    int m_padding;
    QString m_symbol;
    QColor m_ink;
    QColor m_tile;
};
