#pragma once

#include <QAbstractButton>
#include <QColor>

// An on/off switch: a small track that fills with the accent colour when on,
// its knob sliding to the side. Space toggles it.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent = nullptr);

    void setAccent(const QColor &accent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
};
