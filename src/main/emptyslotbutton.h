#pragma once

#include <QAbstractButton>

// An empty My Palette slot: a dashed rounded outline with a plus in the
// middle, asking for a colour.
class EmptySlotButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit EmptySlotButton(QWidget *parent = nullptr);

    void setSymbolColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_symbolColor = Qt::gray;
};
