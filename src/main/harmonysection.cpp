/*
 * Shows a titled row of colour chips. setColors grows or shrinks the chip list to the number of
 * colours, reusing chips already made, then sets each chip's colour, drag text and accessible
 * name. A click copies a chip's hex digits through the desktop with a toast, and the header
 * follows the theme's secondary text colour.
 */
#include "harmonysection.h"

#include "colorchipview.h"
#include "picking/gui/copytoast.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HarmonySection::HarmonySection(const QString &title, const SettingsManager &settings, DesktopServices &desktop,
                               QWidget *parent)
    : QWidget(parent), m_desktop(desktop), m_title(title), m_header(new QLabel(title, this)), m_row(new QHBoxLayout)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_header->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_header->setContentsMargins(0, 0, 0, 2);
    m_row->setSpacing(8);
    m_row->setContentsMargins(0, 0, 0, 0);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 12);
    column->setSpacing(2);
    column->addWidget(m_header);
    column->addLayout(m_row);

    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) {
        m_header->setStyleSheet(textColorRule(colors.secondaryText));
    });
}

void HarmonySection::setColors(const QList<ColorValue> &colors)
{
    // Surplus chips are deleted from the end, which also takes them out of the layout; an empty
    // list leaves no chips.
    while (m_chips.size() > colors.size())
        delete m_chips.takeLast();
    while (m_chips.size() < colors.size()) {
        auto *chip = new ColorChipView(this);
        // The chip itself is captured rather than an index, so a click copies whatever colour that
        // chip holds at the moment of the click.
        connect(chip, &ColorChipView::clicked, this, [this, chip] { copyWithToast(m_desktop, chip->hexDigits()); });
        m_row->addWidget(chip);
        m_chips << chip;
    }
    for (int i = 0; i < colors.size(); ++i) {
        ColorChipView *chip = m_chips[i];
        chip->setColor(colors[i]);
        chip->setDragText(chip->hexDigits());
        // For example, the third chip of "Tone on Tone" is named "Tone on Tone 3: " followed by
        // its digits.
        chip->setAccessibleName(QStringLiteral("%1 %2: %3").arg(m_title).arg(i + 1).arg(chip->hexDigits()));
    }
}
