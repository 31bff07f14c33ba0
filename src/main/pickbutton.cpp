/*
 * Draws the Pick button as a rounded, style-sheeted push button. Its fill, border and text come
 * from the last theme applied, and its fill lightens under the pointer. applyTheme and setHovering
 * both end in applyStyle, which rebuilds the whole style sheet from the stored values. Until a
 * theme arrives, the invalid colours fall back to the widget palette.
 */
#include "pickbutton.h"

#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

PickButton::PickButton(QWidget *parent) : QPushButton(QStringLiteral("Pick"), parent)
{
    // Reached with Tab; a click leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(TextStyles::system(13, QFont::Medium));
    setIconSize(QSize(14, 14));
    // This resolves to the class's own setShortcut taking display text, so the tooltip reads
    // "Shortcut: Not set" until a shortcut is given.
    setShortcut(QString());
}

void PickButton::applyTheme(const ThemeColors &colors)
{
    m_section = colors.sectionBackground;
    m_border = colors.border;
    m_text = colors.text;
    m_borderWidth = colors.borderWidth;
    setIcon(Icons::icon(QStringLiteral("eyedropper"), m_text, QSize(14, 14)));
    applyStyle();
}

void PickButton::setShortcut(const QString &displayText)
{
    setToolTip(QStringLiteral("Shortcut: ") + (displayText.isEmpty() ? QStringLiteral("Not set") : displayText));
}

void PickButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // Hover is tracked through enter and leave, so that applyStyle, rather than a :hover rule,
    // produces the brightened fill.
    setHovering(true);
}

void PickButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    setHovering(false);
}

void PickButton::setHovering(bool hovering)
{
    // Returning on an unchanged state avoids rebuilding the style sheet on repeated enter or leave
    // events.
    if (m_hovering == hovering)
        return;
    m_hovering = hovering;
    applyStyle();
}

void PickButton::applyStyle()
{
    // Under the pointer: the section colour at 0.8, a tenth brighter (added,
    // so that it shows on the dark themes' near-black sections too).
    QColor fill = m_section.isValid() ? m_section : palette().color(QPalette::Button);
    if (m_hovering) {
        fill = brightened(fill, 0.1);
        // The alpha is set after brightening, so the hover fill is the brightened colour at 0.8
        // alpha.
        fill.setAlphaF(0.8);
    }
    const QColor border = m_border.isValid() ? m_border : palette().color(QPalette::Mid);
    const QColor text = m_text.isValid() ? m_text : palette().color(QPalette::ButtonText);
    // %2 is the theme's border width, and the pressed state fills the background with the border
    // colour %3.
    applyStyleSheet(this,
                    QStringLiteral("PickButton { background: %1; border: %2px solid %3; border-radius: 8px;"
                                   " padding: 10px 16px; color: %4; }"
                                   "PickButton:pressed { background: %3; }")
                        .arg(fill.name(QColor::HexArgb))
                        .arg(m_borderWidth)
                        .arg(border.name(QColor::HexArgb), text.name(QColor::HexArgb)));
}
