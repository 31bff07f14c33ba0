/*
 * Draws one My Palette slot as a 32-pixel square. setHex stores an optional hex and updates the
 * cursor, the accessible name and the painting. paintEvent draws either a dashed outline with the
 * number, or the colour with the number over it. A slot counts as filled only when the hex is
 * present and non-empty, so an empty string shows as an empty slot.
 */
#include "floatingpaletteslot.h"

#include "color/colorvalue.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QPainter>

namespace {

constexpr qreal radius = 6;

} // namespace

FloatingPaletteSlot::FloatingPaletteSlot(int position, QWidget *parent) : QAbstractButton(parent), m_position(position)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(32, 32);
    // Called here so that a new slot starts with the arrow cursor and the "empty" accessible name.
    setHex(std::nullopt);
}

void FloatingPaletteSlot::setHex(const std::optional<QString> &hex)
{
    m_hex = hex;
    setCursor(isFilled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Position is zero-based, so slot 0 is announced as "My Palette 1".
    setAccessibleName(isFilled() ? QStringLiteral("Copy My Palette %1: %2").arg(m_position + 1).arg(*m_hex)
                                 : QStringLiteral("My Palette %1: empty").arg(m_position + 1));
    update();
}

void FloatingPaletteSlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QString number = QString::number(m_position + 1);
    if (!isFilled()) {
        QColor dash = palette().color(QPalette::PlaceholderText);
        dash.setAlphaF(0.3);
        QPen pen(dash, 1);
        pen.setDashPattern({3, 3});
        painter.setPen(pen);
        painter.drawRoundedRect(shape, radius, radius);
        QColor text = palette().color(QPalette::PlaceholderText);
        text.setAlphaF(0.5);
        painter.setPen(text);
        painter.setFont(TextStyles::system(12, QFont::Medium));
        painter.drawText(rect(), Qt::AlignCenter, number);
        return;
    }
    const ColorValue color = ColorValue::fromHexOrBlack(*m_hex);
    painter.setPen(QPen(QColor(255, 255, 255, 51), 1));
    painter.setBrush(toQColor(color));
    painter.drawRoundedRect(shape, radius, radius);
    painter.setFont(TextStyles::system(14, QFont::Bold));
    // The number over a soft shadow, so it reads on any colour.
    painter.setPen(QColor(0, 0, 0, 77));
    // The shadow is the same number drawn one pixel lower. It is drawn first so the black or white
    // ink lands on top of it.
    painter.drawText(rect().translated(0, 1), Qt::AlignCenter, number);
    QColor ink = color.isBright() ? QColor(Qt::black) : QColor(Qt::white);
    ink.setAlphaF(isDown() ? 0.6 : 0.9);
    painter.setPen(ink);
    painter.drawText(rect(), Qt::AlignCenter, number);
}
