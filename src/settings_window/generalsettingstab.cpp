/*
 * Builds the General tab as a scrolling column: account box, permission card, Application card,
 * Appearance card, cloud sync box and footer. The toggle table pairs each switch with a settings
 * getter and setter through member pointers: a flip calls the setter at once, and every relevant
 * settings signal calls refreshSettings, which reads all controls back from the settings. The
 * build methods must run before refreshSettings, which uses the controls they make. While the tab
 * is shown, a one-second timer rechecks the screen permission and the login item.
 */
#include "generalsettingstab.h"

#include "account/authmanager.h"
#include "accountbox.h"
#include "cloudsyncbox.h"
#include "desktop/desktoplimits.h"
#include "desktop/desktopservices.h"
#include "desktop/screencaptureadvice.h"
#include "main/desktopdecides.h"
#include "main/separatorrule.h"
#include "platform/applinks.h"
#include "platform/issuereport.h"
#include "settings/settingsmanager.h"
#include "settings/windowopacity.h"
#include "settingscard.h"
#include "settingspermissionrow.h"
#include "style/linkbutton.h"
#include "style/pagescroll.h"

#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"
#include "themegrid.h"
#include "togglerow.h"
#include "toggleswitch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The slider works in thousandths of the window opacity, close to stepless.
constexpr int sliderScale = 1000;

// A settings getter and setter as member-function pointers: refreshSettings calls value to show
// the state and each row's toggled signal calls change.
struct Toggle {
    const char *title;
    const char *subtitle;
    bool (SettingsManager::*value)() const;
    void (SettingsManager::*change)(bool);
};

// The array order is the row order: index i is m_toggles[i], and complementaryRow and
// alwaysOnTopRow point into it, so inserting a row means moving those constants too.
const Toggle toggles[] = {
    {"Always on Top", "Keep window floating", &SettingsManager::isAlwaysOnTop, &SettingsManager::setIsAlwaysOnTop},
    {"Auto Copy Hex", "Copy Hex without '#'", &SettingsManager::autoCopyHex, &SettingsManager::setAutoCopyHex},
    {"Show Contrast Checker", "Show WCAG contrast ratio", &SettingsManager::showContrastChecker,
     &SettingsManager::saveShowContrastChecker},
    {"Auto Apply Complementary Color", "Auto-set complementary background", &SettingsManager::autoApplyComplementary,
     &SettingsManager::saveAutoApplyComplementary},
    {"Launch at Login", "Open at login", &SettingsManager::launchAtLogin, &SettingsManager::setLaunchAtLogin},
    {"Hide Main Window on Launch", "Start minimized", &SettingsManager::hideMainWindowOnLaunch,
     &SettingsManager::setHideMainWindowOnLaunch},
    {"APCA Contrast", "Show WCAG 3 draft contrast", &SettingsManager::showAPCAContrast,
     &SettingsManager::setShowAPCAContrast},
};
// The row that only works while the contrast checker is off.
constexpr int complementaryRow = 3;
// The row the desktop may decide instead.
constexpr int alwaysOnTopRow = 0;

} // namespace

GeneralSettingsTab::GeneralSettingsTab(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop,
                                       QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_auth(auth),
      m_desktop(desktop),
      m_timer(new QTimer(this)),
      m_account(new AccountBox(auth)),
      m_permissionsCard(new SettingsCard(QStringLiteral("Permissions"))),
      m_permission(new SettingsPermissionRow(ScreenCaptureAdvice::title(desktop.picksThroughPortal()),
                                             ScreenCaptureAdvice::description(desktop.picksThroughPortal(), false))),
      m_cloud(new CloudSyncBox(settings, auth))
{
    // The permission row sits on its own card, made in the initializer list.
    m_permissionsCard->content()->addWidget(m_permission);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    column->addWidget(m_account);
    column->addWidget(m_permissionsCard);
    column->addWidget(buildApplicationCard());
    column->addWidget(buildAppearanceCard());
    column->addWidget(m_cloud);
    column->addSpacing(4);
    column->addWidget(buildFooter());
    column->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pageScroll(content, this));
    // Lets the Window colour that applyTheme puts in the palette actually paint the tab.
    setAutoFillBackground(true);

    // Started in showEvent and stopped in hideEvent, so polling happens only while the tab is
    // visible.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &GeneralSettingsTab::recheck);
    connect(m_account, &AccountBox::signInRequested, this, &GeneralSettingsTab::mainWindowRequested);
    // Any one of these changes redraws every control, not only the one that changed.
    for (auto changed : {&SettingsManager::isAlwaysOnTopChanged, &SettingsManager::autoCopyHexChanged,
                         &SettingsManager::showContrastCheckerChanged, &SettingsManager::showAPCAContrastChanged,
                         &SettingsManager::autoApplyComplementaryChanged, &SettingsManager::launchAtLoginChanged,
                         &SettingsManager::hideMainWindowOnLaunchChanged, &SettingsManager::trayIconStyleChanged,
                         &SettingsManager::appThemeChanged, &SettingsManager::windowOpacityChanged})
        connect(&m_settings, changed, this, &GeneralSettingsTab::refreshSettings);
    // Needs the controls made by the build calls above.
    refreshSettings();
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

QWidget *GeneralSettingsTab::buildApplicationCard()
{
    m_applicationCard = new SettingsCard(QStringLiteral("Application"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    // Row index / 2, column index % 2: index 0 goes to (0,0), 1 to (0,1), 2 to (1,0); the seven
    // switches end at (3,0) and the tray picker, at index 7, takes (3,1).
    int index = 0;
    for (const Toggle &toggle : toggles) {
        auto *row = new ToggleRow(QString::fromLatin1(toggle.title), QString::fromLatin1(toggle.subtitle));
        // The setter pointer is captured by value, since the loop variable does not outlive the
        // loop.
        connect(row, &ToggleRow::toggled, this, [this, change = toggle.change](bool on) { (m_settings.*change)(on); });
        grid->addWidget(row, index / 2, index % 2);
        m_toggles << row;
        ++index;
    }

    m_trayTitle = new QLabel(QStringLiteral("Tray Icon Style"));
    m_trayTitle->setFont(TextStyles::system(11, QFont::Medium));
    m_traySubtitle = new QLabel(QStringLiteral("Choose tray icon appearance"));
    m_traySubtitle->setFont(TextStyles::font(TextStyles::Style::caption));
    m_trayStyle = new QComboBox;
    m_trayStyle->setFont(TextStyles::font(TextStyles::Style::subheadline));
    m_trayStyle->setFixedWidth(100);
    m_trayStyle->setFocusPolicy(Qt::TabFocus);
    m_trayStyle->setAccessibleName(QStringLiteral("Tray Icon Style"));
    // Each item carries the style's integer, so refreshSettings finds it with findData whatever
    // the item order.
    m_trayStyle->addItem(QStringLiteral("Hex Code"), QVariant::fromValue(int(TrayIconStyle::hex)));
    m_trayStyle->addItem(QStringLiteral("Icon"), QVariant::fromValue(int(TrayIconStyle::icon)));
    // activated is sent only for a user's choice, not for setCurrentIndex in refreshSettings, so
    // refreshing never writes the setting back.
    connect(m_trayStyle, &QComboBox::activated, this,
            [this](int index) { m_settings.saveTrayIconStyle(TrayIconStyle(m_trayStyle->itemData(index).toInt())); });
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_trayTitle);
    texts->addWidget(m_traySubtitle);
    auto *tray = new QHBoxLayout;
    tray->addLayout(texts, 1);
    tray->addWidget(m_trayStyle, 0, Qt::AlignVCenter);
    grid->addLayout(tray, index / 2, index % 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Where the desktop stacks windows itself, the switch stays shown but unavailable, with the
    // reason.
    if (m_desktop.decidesWindowStacking())
        m_toggles[alwaysOnTopRow]->setUnavailable(DesktopLimits::stackingReason());
    m_applicationCard->content()->addLayout(grid);
    return m_applicationCard;
}

QWidget *GeneralSettingsTab::buildAppearanceCard()
{
    m_appearanceCard = new SettingsCard(QStringLiteral("Appearance"));
    m_themeTitle = new QLabel(QStringLiteral("Theme"));
    m_themeTitle->setFont(TextStyles::font(TextStyles::Style::headline));
    m_themes = new ThemeGrid;
    connect(m_themes, &ThemeGrid::themeChosen, this, [this](AppTheme theme) { m_settings.saveAppTheme(theme); });

    m_opacityTitle = new QLabel(QStringLiteral("Window Opacity"));
    m_opacityTitle->setFont(TextStyles::font(TextStyles::Style::headline));
    m_opacityText = new QLabel;
    m_opacityText->setFont(TextStyles::monospaced(11));
    m_opacity = new QSlider(Qt::Horizontal);
    // The opacity bounds times 1000, rounded: a minimum of 0.25 would give 250.
    m_opacity->setRange(int(std::lround(WindowOpacity::minimum * sliderScale)),
                        int(std::lround(WindowOpacity::maximum * sliderScale)));
    // The arrow keys move one percent, Page Up and Down five.
    m_opacity->setSingleStep(sliderScale / 100);
    // With a scale of 1000, this is 50 steps, five percent, and the single step above is 10, one
    // percent.
    m_opacity->setPageStep(sliderScale / 20);
    m_opacity->setFocusPolicy(Qt::TabFocus);
    m_opacity->setAccessibleName(QStringLiteral("Window Opacity"));
    // Writes on every step of a drag; refreshSettings blocks this signal when it moves the slider,
    // so there is no loop back into the settings.
    connect(m_opacity, &QSlider::valueChanged, this,
            [this](int value) { m_settings.setWindowOpacity(double(value) / sliderScale); });
    m_opacityReason = new QLabel;
    m_opacityReason->setFont(TextStyles::font(TextStyles::Style::caption));
    m_opacityReason->setWordWrap(true);
    m_opacityReason->hide();
    // The slider is marked as decided by the desktop and the same reason is shown in words beneath
    // it.
    if (!m_desktop.setsWindowOpacity()) {
        DesktopDecides::markDecided(m_opacity, DesktopLimits::opacityReason());
        m_opacityReason->setText(DesktopLimits::opacityReason());
        m_opacityReason->show();
    }
    auto *opacityRow = new QHBoxLayout;
    opacityRow->addWidget(m_opacityTitle);
    opacityRow->addStretch();
    opacityRow->addWidget(m_opacityText);

    auto *stack = m_appearanceCard->content();
    stack->setSpacing(8);
    stack->addWidget(m_themeTitle);
    stack->addWidget(m_themes);
    stack->addWidget(new SeparatorRule);
    auto *opacity = new QVBoxLayout;
    opacity->setSpacing(4);
    opacity->addLayout(opacityRow);
    opacity->addWidget(m_opacity);
    opacity->addWidget(m_opacityReason);
    stack->addLayout(opacity);
    return m_appearanceCard;
}

QWidget *GeneralSettingsTab::buildFooter()
{
    auto *footer = new QWidget;
    const QFont caption = TextStyles::font(TextStyles::Style::caption);
    // The version comes from a build macro, not from the settings.
    m_version = new QLabel(QStringLiteral("Tintora v") + QStringLiteral(TINTORA_VERSION));
    m_version->setFont(caption);
    const AppLinks links = AppLinks::configured();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(20);
    row->addWidget(m_version);
    row->addStretch();
    const std::pair<QString, QUrl> pages[] = {{QStringLiteral("Terms"), links.termsOfService},
                                              {QStringLiteral("Privacy"), links.privacyPolicy}};
    for (const auto &[text, url] : pages) {
        QPushButton *link = linkButton(text, caption, footer);
        // A link with no configured address stays visible but cannot be clicked.
        link->setEnabled(!url.isEmpty());
        connect(link, &QPushButton::clicked, this, [this, url] { m_desktop.openUrl(url); });
        row->addWidget(link);
        m_footerLinks << link;
    }
    QPushButton *updates = linkButton(QStringLiteral("Check for Updates"), caption, footer);
    connect(updates, &QPushButton::clicked, this, &GeneralSettingsTab::checkForUpdatesRequested);
    row->addWidget(updates);
    m_footerLinks << updates;

    m_report = linkButton(QStringLiteral("Report Issue"), caption, footer);
    // Off when no support address is configured; reportIssue checks again, since it can be called
    // directly.
    m_report->setEnabled(!links.supportEmail.isEmpty());
    connect(m_report, &QPushButton::clicked, this, &GeneralSettingsTab::reportIssue);
    m_reportProblem = new QLabel;
    m_reportProblem->setFont(caption);
    m_reportProblem->setAlignment(Qt::AlignCenter);
    // Names the configured address as written.
    m_reportProblem->setTextFormat(Qt::PlainText);
    // Selectable, so the address in the message can be copied.
    m_reportProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reportProblem->hide();

    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(10);
    column->addLayout(row);
    column->addWidget(m_report, 0, Qt::AlignHCenter);
    column->addWidget(m_reportProblem);
    return footer;
}

void GeneralSettingsTab::reportIssue()
{
    // Reads the configured links at call time rather than the copy taken when the footer was
    // built.
    const QString recipient = AppLinks::configured().supportEmail;
    if (recipient.isEmpty())
        return;
    // The two optional fields stay empty unless someone is signed in.
    IssueReport report{QStringLiteral(TINTORA_VERSION), QStringLiteral(TINTORA_BUILD_NUMBER),
                       IssueReport::runningSystemVersion(), std::nullopt, std::nullopt};
    if (const auto &session = m_auth.session()) {
        report.userId = session->user.id;
        report.email = session->user.email;
    }
    // Without a mail program the address is all the user needs.
    const bool opened = m_desktop.openUrl(report.mailto(recipient));
    // Set every time but shown only when opening the mail link failed, so a later success hides an
    // earlier message.
    m_reportProblem->setText(QStringLiteral("No mail program is set up. Please write to %1.").arg(recipient));
    m_reportProblem->setVisible(!opened);
}

void GeneralSettingsTab::refreshSettings()
{
    for (int i = 0; i < m_toggles.size(); ++i)
        m_toggles[i]->setOn((m_settings.*toggles[i].value)());
    // The complementary switch only works while the contrast checker is off, so it is re-evaluated
    // on each refresh.
    m_toggles[complementaryRow]->setAvailable(!m_settings.showContrastChecker());
    m_trayStyle->setCurrentIndex(m_trayStyle->findData(int(m_settings.trayIconStyle())));
    m_themes->setSelected(m_settings.appTheme());
    // The stored opacity in thousandths, rounded: 0.8 gives 800.
    const int opacity = int(std::lround(m_settings.windowOpacity() * sliderScale));
    // Skipped when equal, so a drag in progress is not reset to a rounded value; the blocker keeps
    // setValue from writing back through valueChanged.
    if (m_opacity->value() != opacity) {
        const QSignalBlocker quiet(m_opacity);
        m_opacity->setValue(opacity);
    }
    // The text follows the stored value, not the slider position.
    m_opacityText->setText(WindowOpacity::percentText(m_settings.windowOpacity()));
}

void GeneralSettingsTab::recheck()
{
    const bool granted = m_desktop.canCaptureScreen();
    m_permission->setGranted(granted);
    m_permission->setDescription(ScreenCaptureAdvice::description(m_desktop.picksThroughPortal(), granted));
    // The login item is read again from the system, as the permission is above.
    m_settings.refreshLaunchAtLogin();
}

void GeneralSettingsTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Checked at once so the tab is not a second out of date when it appears, then every second.
    recheck();
    m_timer->start();
}

void GeneralSettingsTab::hideEvent(QHideEvent *event)
{
    // No polling while the tab is hidden.
    m_timer->stop();
    QWidget::hideEvent(event);
}

void GeneralSettingsTab::applyTheme(const ThemeColors &colors)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, colors.mainBackground);
    // Painted because autoFillBackground is on.
    setPalette(own);
    m_account->applyTheme(colors);
    for (SettingsCard *card : {m_permissionsCard, m_applicationCard, m_appearanceCard})
        card->applyTheme(colors);
    // On its card.
    m_permission->applyTheme(colors);
    for (ToggleRow *row : std::as_const(m_toggles))
        row->applyTheme(colors);
    for (QLabel *label : {m_trayTitle, m_themeTitle, m_opacityTitle})
        applyStyleSheet(label, textColorRule(colors.text));
    for (QLabel *label : {m_traySubtitle, m_opacityText, m_opacityReason, m_version, m_reportProblem})
        applyStyleSheet(label, textColorRule(colors.secondaryText));
    // Only Highlight is changed, so the rest of the slider keeps its palette.
    QPalette tint = m_opacity->palette();
    tint.setColor(QPalette::Highlight, colors.accent);
    m_opacity->setPalette(tint);
    m_cloud->applyTheme(colors);
    for (QPushButton *link : std::as_const(m_footerLinks))
        setLinkColor(link, colors.accentInk);
    // The report link is not in m_footerLinks and takes the quieter secondary colour.
    setLinkColor(m_report, colors.secondaryText);
}
