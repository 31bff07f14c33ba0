/*
 * Makes an auto-raised tool button that takes no focus, with help as both its tool tip and
 * accessible name.
 */
#include "symbolbutton.h"

#include <QToolButton>

QToolButton *symbolButton(QWidget *parent, const QString &help, int iconSize)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
