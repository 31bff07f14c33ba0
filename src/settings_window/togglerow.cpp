/*
 * Builds an on/off row from a title, a subtitle and a ToggleSwitch, and passes on the switch's
 * toggled signal as the row's own. setOn changes the switch without a signal. setAvailable
 * disables the whole row and dims it through an opacity effect that stays installed and is only
 * switched on or off. setUnavailable rewrites the subtitle and marks only the switch.
 */
#include "togglerow.h"

#include "main/desktopdecides.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "toggleswitch.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

ToggleRow::ToggleRow(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent),
      m_title(new QLabel(title, this)),
      m_subtitle(new QLabel(subtitle, this)),
      m_switch(new ToggleSwitch(this)),
      m_dim(new QGraphicsOpacityEffect(this))
{
    m_title->setFont(TextStyles::system(11, QFont::Medium));
    m_subtitle->setFont(TextStyles::font(TextStyles::Style::caption));
    m_subtitle->setWordWrap(true);
    m_switch->setAccessibleName(title);
    m_switch->setAccessibleDescription(subtitle);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(texts, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);

    m_dim->setOpacity(0.5);
    // The effect is made and installed once at 0.5 opacity; setAvailable only enables or disables
    // it.
    m_dim->setEnabled(false);
    setGraphicsEffect(m_dim);
    connect(m_switch, &ToggleSwitch::toggled, this, &ToggleRow::toggled);
}

bool ToggleRow::isOn() const { return m_switch->isChecked(); }

void ToggleRow::setOn(bool on)
{
    // The blocker keeps toggled silent during this change, so the row's signal comes only from the
    // user; update repaints the switch at once.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(on);
    m_switch->update();
}

void ToggleRow::setAvailable(bool available)
{
    // The whole row: its words are of a control not in use (so neither read
    // out as active nor held to the contrast of one).
    setEnabled(available);
    m_dim->setEnabled(!available);
}

void ToggleRow::setUnavailable(const QString &reason)
{
    m_subtitle->setText(reason);
    // The row stays enabled and undimmed, so the reason in the subtitle reads at full strength.
    DesktopDecides::markDecided(m_switch, reason);
}

void ToggleRow::applyTheme(const ThemeColors &colors)
{
    applyStyleSheet(m_title, textColorRule(colors.text));
    applyStyleSheet(m_subtitle, textColorRule(colors.secondaryText));
    m_switch->setAccent(colors.accent);
}
