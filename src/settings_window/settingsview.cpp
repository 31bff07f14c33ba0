/*
 * Builds the settings window's tab view and keeps the shown tab in step with the stored setting
 * both ways. A tab change writes the index to the settings, and a settings change moves the view.
 * The General tab's two requests are passed on as the view's own signals. Theme colours recolour
 * the tab icons and the background.
 */
#include "settingsview.h"

#include "generalsettingstab.h"
#include "settings/settingsmanager.h"
#include "shortcutsettingstab.h"
#include "style/icons.h"
#include "style/themefollower.h"

SettingsView::SettingsView(SettingsManager &settings, AuthManager &auth, const ColorPickerLogic &logic,
                           DesktopServices &desktop, QWidget *parent)
    : QTabWidget(parent),
      m_settings(settings),
      m_general(new GeneralSettingsTab(settings, auth, desktop)),
      m_shortcuts(new ShortcutSettingsTab(settings, logic, desktop))
{
    setDocumentMode(true);
    addTab(m_general, QStringLiteral("General"));
    addTab(m_shortcuts, QStringLiteral("Shortcuts"));
    setTabToolTip(0, QStringLiteral("General"));
    setTabToolTip(1, QStringLiteral("Shortcuts"));
    // The stored index is clamped to the tabs present: a stored 5 opens Shortcuts (index 1), and a
    // stored -1 opens General (index 0).
    setCurrentIndex(qBound(0, settings.selectedSettingsTab(), count() - 1));

    connect(this, &QTabWidget::currentChanged, this, [this](int index) { m_settings.setSelectedSettingsTab(index); });
    // A tab bar that is asked for the index it already shows does not emit currentChanged, so
    // these two connections settle instead of bouncing.
    connect(&m_settings, &SettingsManager::selectedSettingsTabChanged, this,
            [this] { setCurrentIndex(qBound(0, m_settings.selectedSettingsTab(), count() - 1)); });
    connect(m_general, &GeneralSettingsTab::mainWindowRequested, this, &SettingsView::mainWindowRequested);
    connect(m_general, &GeneralSettingsTab::checkForUpdatesRequested, this, &SettingsView::checkForUpdatesRequested);
    // The icons are drawn in the theme's text colour, so they are made again each time the
    // follower reports colours.
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) {
        setTabIcon(0, Icons::icon(QStringLiteral("gear"), colors.text, QSize(14, 14)));
        setTabIcon(1, Icons::icon(QStringLiteral("keyboard"), colors.text, QSize(14, 14)));
        QPalette own = palette();
        own.setColor(QPalette::Window, colors.mainBackground);
        setPalette(own);
    });
}
