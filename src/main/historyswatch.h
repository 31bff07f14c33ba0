#pragma once

#include "dragbutton.h"
#include "picking/historymanager.h"

// One recent pick: a round swatch that makes its colour the foreground when
// clicked and carries its hex text when dragged.
class HistorySwatch : public DragButton
{
    Q_OBJECT

public:
    explicit HistorySwatch(const ColorHistoryItem &item, QWidget *parent = nullptr);

    ColorHistoryItem item() const { return m_item; }
    void setBorder(const QColor &color, qreal width);

signals:
    void picked(const QString &hex);

protected:
    QString dragText() const override { return m_item.hex; }
    ColorValue dragColor() const override { return ColorValue::fromHexOrBlack(m_item.hex); }
    void paintEvent(QPaintEvent *event) override;

private:
    ColorHistoryItem m_item;
    QColor m_border = Qt::gray;
    qreal m_borderWidth = 1;
};
