#pragma once

class QColor;
class QToolButton;
class QWidget;

// The eye beside a contrast title that asks for the colour vision sheet:
// named and tipped "Color Vision", reached by Tab.
QToolButton *eyeButton(QWidget *parent);
// Draws its eye in `tint`.
void tintEyeButton(QToolButton *button, const QColor &tint);
