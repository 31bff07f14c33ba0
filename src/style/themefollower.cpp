/*
 * Builds a follower that calls the view's apply function with the current theme's colours once at
 * creation, again on either settings signal, and again on each palette change the view receives,
 * except changes its own apply call causes.
 */
#include "themefollower.h"

#include "settings/settingsmanager.h"

#include <QEvent>
#include <QWidget>

void ThemeFollower::follow(QWidget *view, const SettingsManager &settings, Apply apply)
{
    new ThemeFollower(view, settings, std::move(apply));
}

ThemeFollower::ThemeFollower(QWidget *view, const SettingsManager &settings, Apply apply)
    : QObject(view), m_settings(settings), m_apply(std::move(apply))
{
    view->installEventFilter(this);
    connect(&settings, &SettingsManager::appThemeChanged, this, &ThemeFollower::reapply);
    connect(&settings, &SettingsManager::changed, this, &ThemeFollower::reapply);
    reapply();
}

bool ThemeFollower::eventFilter(QObject *watched, QEvent *event)
{
    // Without the flag, an apply that sets the view's palette would send PaletteChange back here
    // and re-enter reapply without end.
    if (event->type() == QEvent::PaletteChange && !m_applying)
        reapply();
    return QObject::eventFilter(watched, event);
}

void ThemeFollower::reapply()
{
    m_applying = true;
    m_apply(ThemeColors::of(m_settings.appTheme()));
    m_applying = false;
}
