#pragma once

#include <QWidget>

class AccountBox;
class AuthManager;
class CloudSyncBox;
class DesktopServices;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class SettingsCard;
class SettingsManager;
class SettingsPermissionRow;
class ThemeGrid;
class ToggleRow;
struct ThemeColors;

// The General tab: the account, the screen permission, the switches of the
// application, the tray icon, theme and opacity, the cloud copy of the
// settings, and the version with links, updates and the issue report. Every
// control writes to the settings at once.
class GeneralSettingsTab : public QWidget
{
    Q_OBJECT

public:
    GeneralSettingsTab(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop,
                       QWidget *parent = nullptr);

    AccountBox *accountBox() const { return m_account; }
    SettingsPermissionRow *permissionRow() const { return m_permission; }
    // In the order shown: Always on Top, Auto Copy Hex, Show Contrast Checker,
    // Auto Apply Complementary Color, Launch at Login, Hide Main Window on Launch.
    QList<ToggleRow *> toggleRows() const { return m_toggles; }
    QComboBox *trayIconStylePicker() const { return m_trayStyle; }
    ThemeGrid *themeGrid() const { return m_themes; }
    QSlider *opacitySlider() const { return m_opacity; }
    QLabel *opacityText() const { return m_opacityText; }
    QLabel *opacityReason() const { return m_opacityReason; }
    CloudSyncBox *cloudSyncBox() const { return m_cloud; }
    QPushButton *reportIssueButton() const { return m_report; }
    QLabel *reportProblem() const { return m_reportProblem; }

    // Composes the issue report in the user's mail program.
    void reportIssue();

signals:
    // "Sign In": the main window shows the sign-in form.
    void mainWindowRequested();
    void checkForUpdatesRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildApplicationCard();
    QWidget *buildAppearanceCard();
    QWidget *buildFooter();
    void refreshSettings();
    // The permission and the login item can change outside the app.
    void recheck();
    void applyTheme(const ThemeColors &colors);

    SettingsManager &m_settings;
    AuthManager &m_auth;
    DesktopServices &m_desktop;
    QTimer *m_timer;
    AccountBox *m_account;
    SettingsCard *m_permissionsCard;
    SettingsPermissionRow *m_permission;
    SettingsCard *m_applicationCard = nullptr;
    QList<ToggleRow *> m_toggles;
    QLabel *m_trayTitle = nullptr;
    QLabel *m_traySubtitle = nullptr;
    QComboBox *m_trayStyle = nullptr;
    SettingsCard *m_appearanceCard = nullptr;
    QLabel *m_themeTitle = nullptr;
    ThemeGrid *m_themes = nullptr;
    QLabel *m_opacityTitle = nullptr;
    QLabel *m_opacityText = nullptr;
    // Where the desktop decides the opacity: why the slider is off.
    QLabel *m_opacityReason = nullptr;
    QSlider *m_opacity = nullptr;
    CloudSyncBox *m_cloud;
    QLabel *m_version = nullptr;
    QList<QPushButton *> m_footerLinks;
    QPushButton *m_report = nullptr;
    QLabel *m_reportProblem = nullptr;
};
