#pragma once

#include "account/authmanager.h"
#include "fakedesktop.h"
#include "main/mainwindow.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/screenpick.h"
#include "picking/historymanager.h"
#include "settings/settingsmanager.h"
#include "temppreferences.h"

// A main window over fresh preferences and fake desktop services, with the
// shared state objects it reads.
struct MainWindowFixture {
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    HistoryManager history{preferences.store()};
    ColorPickerLogic logic;
    AuthManager auth{BackendConfig{}, preferences.store()};
    FakeDesktopServices desktop;
    ScreenPick screenPick{logic, history, settings, desktop};
    MainWindow window{settings, history, logic, auth, screenPick, desktop};

    MainWindowFixture() { logic.setSettings(&settings); }
    // Where the compositor stacks the windows and sets their opacity.
    explicit MainWindowFixture(WaylandLimits limits) : desktop(limits) { logic.setSettings(&settings); }
    // Where the desktop keeps the shortcuts and reports these keys for them.
    explicit MainWindowFixture(const QHash<QString, QString> &reportedKeys) : desktop(reportedKeys)
    {
        logic.setSettings(&settings);
    }
    // As the next start finds a preferences file with these contents.
    explicit MainWindowFixture(const QByteArray &preferencesContents) : preferences(preferencesContents)
    {
        logic.setSettings(&settings);
    }
};
