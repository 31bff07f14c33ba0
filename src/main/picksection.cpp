/*
 * Lays out the Pick button and the history strip in one row on the section colour, and passes the
 * button's click on as pickRequested. A theme change recolours the section background and hands
 * the colours to both children. A shortcut change updates the button tooltip from the
 * foreground-colour shortcut.
 */
#include "picksection.h"

#include "desktop/shortcuthints.h"
#include "historystrip.h"
#include "pickbutton.h"
#include "settings/settingsmanager.h"
#include "style/themefollower.h"

#include <QHBoxLayout>

PickSection::PickSection(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic,
                         DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this)),
      m_pick(new PickButton(this)),
      m_strip(new HistoryStrip(history, logic, this))
{
    // Auto-fill paints the Window role, which applyTheme sets to the section background.
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    row->addWidget(m_pick);
    // Stretch factor 1 gives the strip all the spare width, while the button keeps its own size.
    row->addWidget(m_strip, 1);

    connect(m_pick, &PickButton::clicked, this, &PickSection::pickRequested);
    connect(m_shortcutHints, &ShortcutHints::changed, this, &PickSection::updateShortcut);
    // Called once here so the tooltip is right before the first change signal.
    updateShortcut();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void PickSection::applyTheme(const ThemeColors &colors)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.sectionBackground);
    setPalette(p);
    m_pick->applyTheme(colors);
    m_strip->applyTheme(colors);
}

void PickSection::updateShortcut() { m_pick->setShortcut(m_shortcutHints->text(ShortcutType::foregroundColor)); }
