/*
 * Draws a rounded swatch and switches its face text with the pointer. Enter and leave set
 * m_hovering and repaint, faceText picks the hex digits or the shortcut from that flag, and
 * paintEvent draws the text in complementaryColor of the chip's colour. setColor and setShortcut
 * repaint only when the value actually changes.
 */
#include "colorchipview.h"

#include "shortcutdescription.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include "style/focusring.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal chipRadius = 8;

} // namespace

ColorChipView::ColorChipView(QWidget *parent) : DragButton(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ColorValue ColorChipView::complementaryColor(const ColorValue &color)
{
    const HSB hsb = color.toHSB();
    // Below 0.05 saturation the hue says little about the colour, so greys get black or white
    // instead.
    if (hsb.saturation >= 0.05) {
        // Hue runs from 0 to 1, so half a turn is +0.5 with a wrap: a hue of 0.8 becomes 1.3,
        // which wraps to 0.3.
        double hue = hsb.hue + 0.5;
        if (hue > 1)
            hue -= 1;
        return ColorValue::fromHSB(hue, hsb.saturation, hsb.brightness, hsb.alpha);
    }
    // A grey of brightness 0.5 gets black text; one of brightness 0.2 gets white.
    return hsb.brightness > 0.3 ? ColorValue::black() : ColorValue::white();
}

void ColorChipView::setColor(const ColorValue &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

QString ColorChipView::hexDigits() const { return hexText(m_color.toHex(), LeadingHash::without); }

void ColorChipView::setShortcut(const QString &shortcut)
{
    if (m_shortcut == shortcut)
        return;
    m_shortcut = shortcut;
    // The shortcut is also described for screen readers, since it is otherwise only painted.
    setAccessibleDescription(shortcutDescription(shortcut));
    update();
}

QString ColorChipView::faceText() const { return m_hovering ? hexDigits() : m_shortcut; }

QSize ColorChipView::sizeHint() const { return {44, chipHeight}; }

QSize ColorChipView::minimumSizeHint() const { return {24, chipHeight}; }

void ColorChipView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on whole pixels inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor outline = palette().color(QPalette::WindowText);
    // The outline is the palette's text colour at a tenth, so it follows the theme.
    outline.setAlphaF(0.1);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(toQColor(m_color));
    painter.drawRoundedRect(shape, chipRadius, chipRadius);

    const QString text = faceText();
    if (!text.isEmpty()) {
        painter.setPen(toQColor(complementaryColor(m_color)));
        if (m_hovering) {
            painter.setFont(TextStyles::monospaced(12, QFont::Bold));
        } else {
            painter.setFont(TextStyles::system(10, QFont::Bold));
            // Only the shortcut is faded; opacity is restored below so the focus ring is drawn
            // fully opaque.
            painter.setOpacity(0.8);
        }
        painter.drawText(rect(), Qt::AlignCenter, text);
        painter.setOpacity(1);
    }
    // The focus ring is painted last, over the face and its text.
    paintFocusRing(painter, *this, rect(), chipRadius);
}

void ColorChipView::enterEvent(QEnterEvent *event)
{
    // The base class handles the event first; then the face switches to the hex digits.
    DragButton::enterEvent(event);
    m_hovering = true;
    update();
}

void ColorChipView::leaveEvent(QEvent *event)
{
    DragButton::leaveEvent(event);
    m_hovering = false;
    update();
}
