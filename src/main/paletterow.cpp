/*
 * Shows one stored palette as a hover row: a 12-pixel colour dot, the title "Palette N", and the
 * hex text in a muted label. setItem rebuilds the dot, the text and the accessible name from the
 * item each time it is called. An item with no colour is disabled and drawn at half opacity
 * through the opacity effect installed in the constructor.
 */
#include "paletterow.h"

#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

PaletteRow::PaletteRow(QWidget *parent) : HoverRow(parent), m_dot(new QLabel(this)), m_hex(new QLabel(this))
{
    m_dot->setFixedSize(12, 12);
    m_dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A slot keeps whatever text was dropped on it.
    m_hex->setTextFormat(Qt::PlainText);
    m_hex->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_hex->setContentsMargins(0, 0, 4, 0);
    row()->insertWidget(0, m_dot);
    // After the title and the stretch, before the shortcut.
    row()->insertWidget(3, m_hex);
    addTintedLabel(m_hex, QPalette::WindowText, 0.6);
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

void PaletteRow::setItem(const MyPaletteColor &item)
{
    m_item = item;
    setTitle(QStringLiteral("Palette %1").arg(item.id));
    const bool hasColor = item.hex.has_value();
    // Text that cannot be parsed still gives a filled dot, because fromHexOrBlack is used. The dot
    // is transparent only when there is no text at all.
    const QString fill = hasColor ? toQColor(ColorValue::fromHexOrBlack(*item.hex)).name()
                                  : QStringLiteral("transparent");
    QColor outline = palette().color(QPalette::PlaceholderText);
    outline.setAlphaF(0.2);
    applyStyleSheet(m_dot,
                    QStringLiteral("background: %1; border: 1px solid %2; border-radius: 6px;")
                        .arg(fill, outline.name(QColor::HexArgb)));
    m_hex->setText(item.hex.value_or(QString()));
    // The row reads as it shows: its title and its colour.
    setAccessibleName(QStringLiteral("Palette %1 %2").arg(item.id).arg(item.hex.value_or(QString())).trimmed());
    m_hex->setVisible(hasColor);
    setEnabled(hasColor);
    // This cast depends on the opacity effect set in the constructor. Installing a different
    // graphics effect on the row would break it.
    static_cast<QGraphicsOpacityEffect *>(graphicsEffect())->setOpacity(hasColor ? 1.0 : 0.5);
}
