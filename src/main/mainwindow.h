#pragma once

#include <QWidget>

#include "picking/colorinput.h"

#include <optional>

class AuthManager;
class ColorInputSheet;
class ColorVisionSheet;
class ContrastSection;
class ColorPickerLogic;
class DesktopServices;
class DetailsSection;
class HarmonySection;
class HeaderBar;
class HistoryManager;
class LoginView;
class MyPaletteSection;
class PickSection;
class PreviewSection;
class ScreenPick;
class QStackedLayout;
class SettingsManager;
class TutorialView;

// The main window: a fixed column 340 wide, taller with the contrast checker
// and again by its APCA line and its suggestions while they show,
// holding from the top the header, the pick section, the preview, the
// contrast section (while the checker is on), the details, the two harmony
// rows and My Palette; or the sign-in form while the account asks for it. It follows the stored opacity and
// always-on-top whenever it appears and whenever either changes, where the desktop lets it.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int windowWidth = 340;
    static constexpr int heightWithContrast = 770;
    static constexpr int heightWithoutContrast = 680;

    MainWindow(SettingsManager &settings, HistoryManager &history, ColorPickerLogic &logic, AuthManager &auth,
               ScreenPick &screenPick, DesktopServices &desktop, QWidget *parent = nullptr);

    HeaderBar *headerBar() const { return m_header; }
    PickSection *pickSection() const { return m_pick; }
    PreviewSection *previewSection() const { return m_preview; }
    ContrastSection *contrastSection() const { return m_contrast; }
    DetailsSection *detailsSection() const { return m_details; }
    HarmonySection *toneOnToneSection() const { return m_toneOnTone; }
    HarmonySection *toneAndToneSection() const { return m_toneAndTone; }
    MyPaletteSection *myPaletteSection() const { return m_myPalette; }
    // The sign-in view, made when it is asked for (most starts never show it)
    // and discarded when the layout returns, so each showing starts empty.
    LoginView *loginView();
    bool isShowingLogin() const;

    // Opens the colour-input sheet for `target`, starting from `hex`.
    void showColorInput(const std::optional<InputTarget> &target, const QString &hex);
    // The sheet, while it is open.
    ColorInputSheet *colorInputSheet() const;
    // The onboarding sheet, while it is open.
    TutorialView *tutorialView() const;
    // Opens the colour vision sheet (made the first time it is asked for).
    void showColorVision();
    // The sheet, while it is open.
    ColorVisionSheet *colorVisionSheet() const;

signals:
    // The header's floating palette button.
    void floatingPaletteRequested();
    // The header's gear.
    void settingsRequested();
    // My Palette's "Library".
    void libraryRequested();
    // The window's first frame has been drawn: what it did not need can
    // start now without holding it up.
    void firstFramePainted();
    // The user closed the window (it is only hidden).
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applySize();
    void applyOpacity();
    void applyAlwaysOnTop();
    void updatePage();
    void updateContrastVisibility();
    void updateTabOrder();
    void showTutorialIfNeeded();

    SettingsManager &m_settings;
    AuthManager &m_auth;
    ScreenPick &m_screenPick;
    DesktopServices &m_desktop;
    QStackedLayout *m_pages;
    QWidget *m_layoutPage;
    HeaderBar *m_header;
    PickSection *m_pick;
    PreviewSection *m_preview;
    QWidget *m_contrastDivider;
    ContrastSection *m_contrast;
    DetailsSection *m_details;
    HarmonySection *m_toneOnTone;
    HarmonySection *m_toneAndTone;
    MyPaletteSection *m_myPalette;
    ColorInputSheet *m_input;
    ColorVisionSheet *m_colorVision = nullptr;
    ColorPickerLogic &m_logic;
    TutorialView *m_tutorial = nullptr;
    LoginView *m_login = nullptr;
    bool m_painted = false;
};
