/*
 * Lays out the tray panel's bottom row and turns the Show Window, Settings and Quit clicks into
 * signals. The pin's state is derived rather than kept: a click writes the inverse of the stored
 * always-on-top setting. applyIcons runs at construction, on a change of that setting and on a
 * palette change; it rebuilds every icon and sets the pin's checked state from the setting and
 * whether the pin is enabled.
 */
#include "traybottombar.h"

#include "desktop/desktoplimits.h"
#include "desktop/desktopservices.h"
#include "desktopdecides.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

constexpr int symbolSize = 14;

// Fixed colours for the checked pin and for Quit, which do not follow the palette.
const QColor pinBlue(0x0A, 0x84, 0xFF);
const QColor quitRed(0xFF, 0x3B, 0x30);

} // namespace

TrayBottomBar::TrayBottomBar(SettingsManager &settings, const DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_store(settings),
      m_showWindow(symbolButton(this, QStringLiteral("Show Window"), 12)),
      m_settings(symbolButton(this, QStringLiteral("Settings"), symbolSize)),
      m_pin(symbolButton(this, QStringLiteral("Always on Top"), symbolSize)),
      m_quit(symbolButton(this, QStringLiteral("Quit"), symbolSize))
{
    m_showWindow->setText(QStringLiteral("Show Window"));
    m_showWindow->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_showWindow->setFont(TextStyles::font(TextStyles::Style::caption));
    // Checked mirrors the setting; the click itself flips the setting.
    m_pin->setCheckable(true);
    // applyIcons treats a disabled pin as not pinned.
    if (desktop.decidesWindowStacking())
        DesktopDecides::markDecided(m_pin, DesktopLimits::stackingReason());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->addWidget(m_showWindow);
    row->addStretch();
    row->addWidget(m_settings);
    row->addWidget(m_pin);
    row->addWidget(m_quit);

    connect(m_showWindow, &QToolButton::clicked, this, &TrayBottomBar::showWindowRequested);
    connect(m_settings, &QToolButton::clicked, this, &TrayBottomBar::settingsRequested);
    connect(m_quit, &QToolButton::clicked, this, &TrayBottomBar::quitRequested);
    // The new value comes from the stored setting, not from the button's check state. applyIcons
    // then sets the check from the setting.
    connect(m_pin, &QToolButton::clicked, this, [this] { m_store.setIsAlwaysOnTop(!m_store.isAlwaysOnTop()); });
    connect(&m_store, &SettingsManager::isAlwaysOnTopChanged, this, &TrayBottomBar::applyIcons);
    applyIcons();
}

void TrayBottomBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The icons are drawn in WindowText, so a palette change has to redraw them.
    if (event->type() == QEvent::PaletteChange)
        applyIcons();
}

void TrayBottomBar::applyIcons()
{
    const QColor text = palette().color(QPalette::WindowText);
    m_showWindow->setIcon(Icons::icon(QStringLiteral("window"), text, QSize(12, 12)));
    m_settings->setIcon(Icons::icon(QStringLiteral("gear"), text, QSize(14, 14)));
    // Where the desktop decides, the window is not pinned, whatever is stored.
    const bool onTop = m_store.isAlwaysOnTop() && m_pin->isEnabled();
    m_pin->setChecked(onTop);
    m_pin->setIcon(
        Icons::icon(onTop ? QStringLiteral("pin-fill") : QStringLiteral("pin"), onTop ? pinBlue : text, QSize(14, 14)));
    m_quit->setIcon(Icons::icon(QStringLiteral("power"), quitRed, QSize(14, 14)));
}
