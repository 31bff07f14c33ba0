/*
 * Builds a flat push button shown as coloured words, and sets its colours through a style sheet
 * given to applyStyleSheet.
 */
#include "linkbutton.h"

#include "stylesheet.h"

#include <QPushButton>

QPushButton *linkButton(const QString &text, const QFont &font, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(font);
    button->setFlat(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void setLinkColor(QPushButton *button, const QColor &color)
{
    QColor pressed = color;
    // Pressed and disabled both use the colour at 60% of its own alpha, so opaque becomes 0.6;
    // HexArgb carries that alpha into the sheet.
    pressed.setAlphaF(color.alphaF() * 0.6);
    applyStyleSheet(button,
                    QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                   " padding: 0; }"
                                   "QPushButton:focus { text-decoration: underline; }"
                                   "QPushButton:pressed { color: %2; }"
                                   "QPushButton:disabled { color: %2; }")
                        .arg(color.name(QColor::HexArgb), pressed.name(QColor::HexArgb)));
}
