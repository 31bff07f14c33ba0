#pragma once

#include <QString>

class QToolButton;
class QWidget;

// A borderless icon button that keeps the keyboard where it is: `help` is
// its tool tip and the name a screen reader gives it.
QToolButton *symbolButton(QWidget *parent, const QString &help, int iconSize);
