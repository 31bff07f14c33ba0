/*
 * A row button that paints an accent fill only while hovered and recolours its title and
 * registered labels to match. Enter, leave, enable and palette changes all pass through
 * setHovering or applyTextColors, which restyle every label from the current hover state. A
 * TrailingHint places the shortcut hint at the row's end or on the line below.
 */
#include "hoverrow.h"

#include "shortcutdescription.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/trailinghint.h"
#include "style/wrappinglabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

HoverRow::HoverRow(QWidget *parent)
    : QAbstractButton(parent),
      m_accent(palette().color(QPalette::Highlight)),
      m_row(new QHBoxLayout),
      m_title(new WrappingLabel(this))
{
    setFocusPolicy(Qt::NoFocus);
    // As high as its lines need at its width: a long title takes more.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_title->setFont(TextStyles::system(13));
    auto *shortcut = new QLabel(this);
    shortcut->setFont(TextStyles::font(TextStyles::Style::caption));
    // The title lets mouse events through, so presses and hover reach the button itself.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(10, 4, 10, 4);
    lines->setSpacing(0);
    m_row->setSpacing(6);
    m_row->addWidget(m_title);
    m_row->addStretch();
    lines->addLayout(m_row);
    auto *below = new QHBoxLayout;
    lines->addLayout(below);
    // Created only after both layouts exist, because the hint is given the row and the line
    // beneath it to choose between.
    m_shortcut = new TrailingHint(this, m_row, shortcut, below);
    // The shortcut is tinted like any other extra, in the placeholder colour at full resting
    // opacity.
    addTintedLabel(shortcut, QPalette::PlaceholderText, 1.0);
}

void HoverRow::setAccentColors(const QColor &fill, const QColor &ink)
{
    m_accent = fill;
    m_onAccent = ink;
    applyTextColors();
    update();
}

QLabel *HoverRow::titleLabel() const { return m_title; }

QString HoverRow::title() const { return m_title->text(); }

void HoverRow::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

void HoverRow::setShortcut(const QString &shortcut)
{
    m_shortcut->setText(shortcut);
    setAccessibleDescription(shortcutDescription(shortcut));
}

QString HoverRow::shortcutHint() const { return m_shortcut->text(); }

void HoverRow::addTintedLabel(QLabel *label, QPalette::ColorRole role, qreal restingOpacity)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A registered label is restyled at once, and again on every later hover or palette change.
    m_tinted.append({label, role, restingOpacity});
    applyTextColors();
}

void HoverRow::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    // A disabled row does not light up under the pointer.
    setHovering(isEnabled());
}

void HoverRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    setHovering(false);
}

void HoverRow::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    // Resting colours come from the palette, so a palette change recomputes them; disabling a row
    // while it is hovered clears the fill.
    if (event->type() == QEvent::PaletteChange)
        applyTextColors();
    else if (event->type() == QEvent::EnabledChange && !isEnabled())
        setHovering(false);
}

void HoverRow::setHovering(bool hovering)
{
    // Returns when nothing changes, which skips restyling every label on repeated events.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    applyTextColors();
    update();
}

QColor HoverRow::hoverFill() const
{
    QColor fill = m_accent;
    fill.setAlphaF(0.8);
    return fill;
}

void HoverRow::applyTextColors()
{
    // On the hover fill, which lets a fifth of the panel through.
    const QColor onFill = readableInk(m_onAccent, compositedOver(hoverFill(), palette().color(QPalette::Window)),
                                      textContrast);
    // At rest the title takes the palette's plain window text colour.
    const QColor primary = m_hovering ? onFill : palette().color(QPalette::WindowText);
    applyStyleSheet(m_title, textColorRule(primary));
    for (const auto &[label, role, opacity] : m_tinted) {
        // Resting, a tinted label recedes only as far as it still reads.
        const QColor color = m_hovering
            ? onFill
            : readableFade(palette().color(role), opacity, palette().color(QPalette::Window));
        applyStyleSheet(label, textColorRule(color));
    }
}

void HoverRow::paintEvent(QPaintEvent *)
{
    // At rest the row paints nothing, so the panel shows through.
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(shape, hoverFill());
}
