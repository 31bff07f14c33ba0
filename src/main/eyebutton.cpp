/*
 * Makes the Color Vision eye button and repaints its eye icon in a given tint, both at the same
 * 14-point symbol size.
 */
#include "eyebutton.h"

#include "style/icons.h"
#include "style/symbolbutton.h"

#include <QToolButton>

namespace {

constexpr int eyeSymbol = 14;

} // namespace

QToolButton *eyeButton(QWidget *parent)
{
    QToolButton *button = symbolButton(parent, QStringLiteral("Color Vision"), eyeSymbol);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void tintEyeButton(QToolButton *button, const QColor &tint)
{
    button->setIcon(Icons::icon(QStringLiteral("eye"), tint, QSize(eyeSymbol, eyeSymbol)));
}
