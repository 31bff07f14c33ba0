#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPushButton;
class QWidget;

// A button drawn as coloured words only ("Sign Out", "Terms"): Tab reaches
// it, Space or Return presses it, a click leaves the keyboard where it was.
QPushButton *linkButton(const QString &text, const QFont &font, QWidget *parent);
// Its words' colour; underlined while it has the keyboard.
void setLinkColor(QPushButton *button, const QColor &color);
