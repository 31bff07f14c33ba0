/*
 * Builds the header row and keeps it in step with the settings in both directions. Control actions
 * write to SettingsManager or AuthManager, and those objects' change signals call the update
 * methods that redraw the slider, the pin and palette icons, and the Sign In button. The theme
 * follower restyles Sign In and the slider, then redraws the icons. Controls whose effect the
 * desktop decides are marked through DesktopDecides once, at construction.
 */
#include "headerbar.h"

#include "account/authmanager.h"
#include "desktop/desktoplimits.h"
#include "desktop/desktopservices.h"
#include "desktopdecides.h"
#include "settings/settingsmanager.h"
#include "settings/windowopacity.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace {

constexpr int symbolSize = 16;

// The slider works in hundredths of the window opacity.
constexpr int sliderScale = 100;

} // namespace

HeaderBar::HeaderBar(SettingsManager &settings, AuthManager &auth, const DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_auth(auth),
      m_signIn(new QPushButton(QStringLiteral("Sign In"), this)),
      m_opacity(new QSlider(Qt::Horizontal, this)),
      m_pin(symbolButton(this, QStringLiteral("Always on Top"), symbolSize)),
      m_floatingPalette(symbolButton(this, QStringLiteral("Floating Palette"), symbolSize)),
      m_settingsButton(symbolButton(this, QStringLiteral("Settings"), symbolSize))
{
    // A fixed vertical policy keeps the header at its hint height whatever space the window's
    // column offers.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::appIcon(QSize(32, 32), devicePixelRatioF()));
    icon->setFixedSize(32, 32);

    m_signIn->setFont(TextStyles::system(10, QFont::Bold));
    // Tab reaches every control of the header; a click leaves the keyboard
    // with whatever had it.
    m_signIn->setFocusPolicy(Qt::TabFocus);
    m_signIn->setCursor(Qt::PointingHandCursor);

    // The slider's ends are the opacity limits in hundredths, rounded to whole steps; a limit of
    // 0.25 would become 25.
    m_opacity->setRange(int(std::lround(WindowOpacity::minimum * sliderScale)),
                        int(std::lround(WindowOpacity::maximum * sliderScale)));
    m_opacity->setFixedWidth(80);
    m_opacity->setFocusPolicy(Qt::TabFocus);
    m_opacity->setToolTip(QStringLiteral("Window Opacity"));
    m_opacity->setAccessibleName(QStringLiteral("Window Opacity"));

    for (QToolButton *button : {m_pin, m_floatingPalette, m_settingsButton})
        button->setFocusPolicy(Qt::TabFocus);
    m_pin->setCheckable(true);
    // Only the controls the desktop overrides are marked, with the desktop's reason. updateIcons
    // treats a disabled pin as unpinned.
    if (desktop.decidesWindowStacking())
        DesktopDecides::markDecided(m_pin, DesktopLimits::stackingReason());
    if (!desktop.setsWindowOpacity())
        DesktopDecides::markDecided(m_opacity, DesktopLimits::opacityReason());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(0);
    row->addWidget(icon);
    row->addSpacing(10);
    row->addWidget(m_signIn);
    row->addStretch();
    row->addWidget(m_opacity);
    row->addSpacing(12);
    row->addWidget(m_pin);
    row->addSpacing(8);
    row->addWidget(m_floatingPalette);
    row->addSpacing(8);
    row->addWidget(m_settingsButton);

    // Sign In only sets the request on AuthManager; whatever watches shouldShowLoginChanged
    // switches to the login page.
    connect(m_signIn, &QPushButton::clicked, this, [this] { m_auth.setShouldShowLogin(true); });
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        const double opacity = double(value) / sliderScale;
        // Writes only when the rounded stored value differs. With 0.504 stored, lround(50.4) is
        // 50, so a slider at 50 writes nothing and the finer stored value survives.
        if (std::lround(m_settings.windowOpacity() * sliderScale) != value)
            m_settings.setWindowOpacity(opacity);
    });
    // The pin flips the stored flag instead of reading its own checked state; updateIcons then
    // sets the checked state from the setting.
    connect(m_pin, &QToolButton::clicked, this, [this] { m_settings.setIsAlwaysOnTop(!m_settings.isAlwaysOnTop()); });
    connect(m_floatingPalette, &QToolButton::clicked, this, &HeaderBar::floatingPaletteRequested);
    connect(m_settingsButton, &QToolButton::clicked, this, &HeaderBar::settingsRequested);
    connect(&m_settings, &SettingsManager::windowOpacityChanged, this, &HeaderBar::updateOpacity);
    connect(&m_settings, &SettingsManager::isAlwaysOnTopChanged, this, &HeaderBar::updateIcons);
    connect(&m_settings, &SettingsManager::isFloatingPaletteVisibleChanged, this, &HeaderBar::updateIcons);
    connect(&m_auth, &AuthManager::sessionChanged, this, &HeaderBar::updateSignIn);
    // Run once here because the signals report only later changes; the theme follower's first call
    // supplies the icons.
    updateSignIn();
    updateOpacity();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void HeaderBar::applyTheme(const ThemeColors &colors)
{
    const QColor accent = colors.accent;
    QColor wash = accent;
    wash.setAlphaF(accentWashOpacity);
    // The text is the accent ink on a translucent wash of the accent. The ARGB hex form carries
    // the wash's alpha into the style sheet.
    applyStyleSheet(m_signIn,
                    QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                   " padding: 4px 8px; }")
                        .arg(colors.accentInk.name(), wash.name(QColor::HexArgb)));
    // The slider takes the accent through its palette's highlight role, not through a style sheet.
    QPalette p = m_opacity->palette();
    p.setColor(QPalette::Highlight, accent);
    m_opacity->setPalette(p);
    updateIcons();
}

// Shown only while there is no session; sessionChanged calls this again.
void HeaderBar::updateSignIn() { m_signIn->setVisible(!m_auth.session().has_value()); }

void HeaderBar::updateOpacity()
{
    // Blocks valueChanged, so putting the stored value on the slider does not pass through the
    // slider's write-back handler.
    const QSignalBlocker blocker(m_opacity);
    m_opacity->setValue(int(std::lround(m_settings.windowOpacity() * sliderScale)));
}

void HeaderBar::updateIcons()
{
    // Reads the theme from the settings itself, because the setting signals that also call this
    // carry no colours.
    const ThemeColors colors = ThemeColors::of(m_settings.appTheme());
    const QColor secondary = colors.secondaryText;
    // Where the desktop decides, the window is not pinned, whatever is stored.
    const bool onTop = m_settings.isAlwaysOnTop() && m_pin->isEnabled();
    m_pin->setChecked(onTop);
    m_pin->setIcon(Icons::icon(onTop ? QStringLiteral("pin-fill") : QStringLiteral("pin"),
                               onTop ? colors.accentInk : secondary, QSize(16, 16)));
    const bool floating = m_settings.isFloatingPaletteVisible();
    // While the floating palette is shown, the icon is the filled copy symbol in accent ink;
    // otherwise it is the outline in secondary text.
    m_floatingPalette->setIcon(Icons::icon(floating ? QStringLiteral("copy-fill") : QStringLiteral("copy"),
                                           floating ? colors.accentInk : secondary, QSize(16, 16)));
    m_settingsButton->setIcon(Icons::icon(QStringLiteral("gear"), secondary, QSize(16, 16)));
}
