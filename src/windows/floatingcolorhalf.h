#pragma once

#include "color/colorvalue.h"

#include <QAbstractButton>

// One half of the floating palette's colour row: the colour with "#" and its
// hex in heavy monospace over its name, black on a bright colour and white
// on a dark one. A click copies the hex.
class FloatingColorHalf : public QAbstractButton
{
    Q_OBJECT

public:
    explicit FloatingColorHalf(const QString &title, QWidget *parent = nullptr);

    void setColor(const ColorValue &color, const QString &hex, const QString &name);
    // "#" and the digits, whatever the held text starts with.
    QString shownHex() const;
    QString name() const { return m_name; }
    QString hex() const { return m_hex; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    ColorValue m_color = ColorValue::white();
    QString m_hex;
    QString m_name;
};
