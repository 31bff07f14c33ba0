#pragma once

#include <QWidget>

class AuthManager;
class ContrastSection;
class ColorPickerLogic;
class HeaderBar;
class HistoryManager;
class LoginView;
class PickSection;
class ScreenPick;
class QStackedLayout;
class SettingsManager;

// The main window: a fixed column 340 wide, taller with the contrast checker,
// holding the header and the pick section, or the sign-in form while the
// account asks for it. It follows the stored opacity and always-on-top
// whenever it appears and whenever either changes.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int windowWidth = 340;
    static constexpr int heightWithContrast = 770;
    static constexpr int heightWithoutContrast = 680;

    MainWindow(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic, AuthManager &auth,
               ScreenPick &screenPick, QWidget *parent = nullptr);

    HeaderBar *headerBar() const { return m_header; }
    PickSection *pickSection() const { return m_pick; }
    ContrastSection *contrastSection() const { return m_contrast; }
    LoginView *loginView() const { return m_login; }
    bool isShowingLogin() const;

signals:
    // The first time the window's content is shown.
    void contentFirstShown();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applySize();
    void applyOpacity();
    void applyAlwaysOnTop();
    void updatePage();

    SettingsManager &m_settings;
    AuthManager &m_auth;
    ScreenPick &m_screenPick;
    QStackedLayout *m_pages;
    QWidget *m_layoutPage;
    HeaderBar *m_header;
    PickSection *m_pick;
    ContrastSection *m_contrast;
    LoginView *m_login;
    bool m_shownOnce = false;
};
