/*
 * Paints one colour as a button that stretches sideways at a fixed 60 pixels tall. setColor stores
 * the colour, hex and name, refreshes the tooltip and accessible name, and schedules a repaint.
 * paintEvent fills the whole rect and writes the hex above the name, in black or white depending
 * on how bright the colour is.
 */
#include "floatingcolorhalf.h"

#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QPainter>

FloatingColorHalf::FloatingColorHalf(const QString &title, QWidget *parent) : QAbstractButton(parent), m_title(title)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(60);
}

void FloatingColorHalf::setColor(const ColorValue &color, const QString &hex, const QString &name)
{
    m_color = color;
    m_hex = hex;
    m_name = name;
    // trimmed() drops the trailing space when the name is empty. For example, title "Foreground",
    // hex "#FF0000" and an empty name give "Copy Foreground #FF0000 ", which becomes "Copy
    // Foreground #FF0000".
    setAccessibleName(QStringLiteral("Copy %1 %2 %3").arg(m_title, shownHex(), m_name).trimmed());
    setToolTip(QStringLiteral("Copy %1").arg(shownHex()));
    update();
}

QString FloatingColorHalf::shownHex() const { return hexText(m_hex, LeadingHash::with); }

void FloatingColorHalf::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_color));
    const QColor ink = m_color.isBright() ? QColor(Qt::black) : QColor(Qt::white);
    const QRect inside = rect().adjusted(12, 12, -12, -4);
    const QFont hexFont = TextStyles::monospaced(16, QFont::Black);
    const QFontMetrics hexMetrics(hexFont);
    painter.setPen(ink);
    painter.setFont(hexFont);
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, shownHex());
    const QFont nameFont = TextStyles::system(11, QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setOpacity(isDown() ? 0.6 : 0.9);
    // The name starts 4 pixels below the hex's line height and is elided on the right to the inner
    // width, so a long name never runs past the padding.
    painter.drawText(inside.adjusted(0, hexMetrics.height() + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, inside.width()));
}
