#pragma once

#include "themecolors.h"

#include <QObject>
#include <functional>

class QWidget;
class SettingsManager;

// Keeps one view in its theme: calls `apply` with the theme's colours at once
// and again whenever they may differ (another theme chosen, the desktop
// switching between light and dark, the palette the view inherits changing).
// Every view follows the theme itself, so no window pushes colours into its
// sections. Lives as a child of the view.
class ThemeFollower : public QObject
{
    Q_OBJECT

public:
    using Apply = std::function<void(const ThemeColors &)>;

    static void follow(QWidget *view, const SettingsManager &settings, Apply apply);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ThemeFollower(QWidget *view, const SettingsManager &settings, Apply apply);
    void reapply();

    const SettingsManager &m_settings;
    Apply m_apply;
    // A view that sets its own palette hears of that change too.
    bool m_applying = false;
};
