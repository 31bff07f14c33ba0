/*
 * Builds a titled group: a headline label over a rounded panel whose layout takes the group's
 * controls through content(). applyTheme colours the title and gives the panel the section
 * background; until then both keep default looks.
 */
#include "settingscard.h"

#include "style/roundedpanel.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QLabel>
#include <QVBoxLayout>

SettingsCard::SettingsCard(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_panel(new RoundedPanel(10, this))
{
    m_title->setFont(TextStyles::font(TextStyles::Style::headline));
    m_title->setContentsMargins(4, 0, 4, 0);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addWidget(m_panel);
    // Assistive tools read the card by the same text as its title.
    setAccessibleName(title);
}

QVBoxLayout *SettingsCard::content() const { return m_panel->content(); }

void SettingsCard::applyTheme(const ThemeColors &colors)
{
    applyStyleSheet(m_title, textColorRule(colors.secondaryText));
    m_panel->setLook({colors.sectionBackground, QColor(), 12, true});
}
