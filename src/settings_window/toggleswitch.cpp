/*
 * Paints a checkable button as a rounded track with a round knob, redrawn on each paint from the
 * checked and pressed states and the accent. The track is a fixed 34 by 20. It sits 2 pixels from
 * the left and is centred vertically. The size hint's extra 2 pixels on each side hold the focus
 * ring drawn 2 pixels outside it.
 */
#include "toggleswitch.h"

#include "style/focusring.h"

#include <QPainter>

namespace {

constexpr QSize trackSize(34, 20);
constexpr qreal knobInset = 2;

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // Tab reaches it; a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

QSize ToggleSwitch::sizeHint() const { return trackSize + QSize(4, 4); }

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(QPointF(2, (height() - trackSize.height()) / 2.0), QSizeF(trackSize));
    const qreal radius = track.height() / 2;
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.18);
    painter.setPen(Qt::NoPen);
    // Checked fills with the accent, or with the palette's highlight while no valid accent has
    // been set.
    painter.setBrush(isChecked() ? (m_accent.isValid() ? m_accent : palette().color(QPalette::Highlight)) : off);
    painter.drawRoundedRect(track, radius, radius);

    // A 20 px track gives a 16 px knob, its left edge at 4 when off and at 36 - 2 - 16 = 18 when
    // on.
    const qreal knob = track.height() - 2 * knobInset;
    const qreal x = isChecked() ? track.right() - knobInset - knob : track.left() + knobInset;
    const QRectF knobRect(x, track.top() + knobInset, knob, knob);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 0.75));
    painter.setBrush(isDown() ? QColor(0xE9, 0xEC, 0xEF) : QColor(Qt::white));
    painter.drawEllipse(knobRect);
    paintFocusRing(painter, *this, track.adjusted(-2, -2, 2, 2), radius + 2);
}
